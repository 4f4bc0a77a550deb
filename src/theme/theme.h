// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// How one kind of text in the desk looks: its face, size, weight and spacing, and its colour.
class TextStyle
{
    Q_GADGET
    QML_VALUE_TYPE(textStyle)

    Q_PROPERTY(QFont font MEMBER font FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)

public:
    QFont font;
    QColor color;

    bool operator==(const TextStyle &other) const = default;
};

// The desk's palette, the Material colours the screens use, the fifteen text roles and the text
// styles built on them. Every view takes its colours and type from here, so the look is defined
// in one place.
class Theme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // Our own palette.
    Q_PROPERTY(QColor navy READ navy CONSTANT FINAL)
    Q_PROPERTY(QColor accentBlue READ accentBlue CONSTANT FINAL)
    Q_PROPERTY(QColor ink READ ink CONSTANT FINAL)
    Q_PROPERTY(QColor highlightGrey READ highlightGrey CONSTANT FINAL)
    Q_PROPERTY(QColor panelGrey READ panelGrey CONSTANT FINAL)

    // Standard Material colours.
    Q_PROPERTY(QColor white READ white CONSTANT FINAL)
    Q_PROPERTY(QColor transparent READ transparent CONSTANT FINAL)
    Q_PROPERTY(QColor black54 READ black54 CONSTANT FINAL)
    Q_PROPERTY(QColor black38 READ black38 CONSTANT FINAL)
    Q_PROPERTY(QColor black12 READ black12 CONSTANT FINAL)
    Q_PROPERTY(QColor white54 READ white54 CONSTANT FINAL)
    Q_PROPERTY(QColor white12 READ white12 CONSTANT FINAL)
    Q_PROPERTY(QColor white10 READ white10 CONSTANT FINAL)
    Q_PROPERTY(QColor red READ red CONSTANT FINAL)
    Q_PROPERTY(QColor blue READ blue CONSTANT FINAL)
    Q_PROPERTY(QColor green READ green CONSTANT FINAL)
    Q_PROPERTY(QColor blueAccent READ blueAccent CONSTANT FINAL)
    Q_PROPERTY(QColor grey READ grey CONSTANT FINAL)

    // Shared measures, in logical pixels.
    Q_PROPERTY(int inset READ inset CONSTANT FINAL)
    Q_PROPERTY(int iconSize READ iconSize CONSTANT FINAL)
    Q_PROPERTY(int drawerWidth READ drawerWidth CONSTANT FINAL)
    // Glyph sizes: the list header's and the side menu's small icons, and the detail icons.
    Q_PROPERTY(int listIconSize READ listIconSize CONSTANT FINAL)
    Q_PROPERTY(int detailIconSize READ detailIconSize CONSTANT FINAL)

    // The text roles the controls take their type from.
    Q_PROPERTY(QFont bodyMedium READ bodyMediumFont CONSTANT FINAL)
    Q_PROPERTY(QFont titleMedium READ titleMediumFont CONSTANT FINAL)
    Q_PROPERTY(QFont labelLarge READ labelLargeFont CONSTANT FINAL)

    // The desk's kinds of text, named for what they are. Plain text is navy body text.
    Q_PROPERTY(TextStyle body READ body CONSTANT FINAL)
    // Bold ink headings: the list header, the header bar's title and the detail panel's strips.
    Q_PROPERTY(TextStyle heading READ heading CONSTANT FINAL)
    // The header bar's booking number and its print label.
    Q_PROPERTY(TextStyle headerDetail READ headerDetail CONSTANT FINAL)
    // A booking card: the guest's name and "Moving Date: ", the number, the apartment, the date.
    Q_PROPERTY(TextStyle cardCaption READ cardCaption CONSTANT FINAL)
    Q_PROPERTY(TextStyle cardNumber READ cardNumber CONSTANT FINAL)
    Q_PROPERTY(TextStyle cardTitle READ cardTitle CONSTANT FINAL)
    Q_PROPERTY(TextStyle cardDetail READ cardDetail CONSTANT FINAL)
    // The detail panel's labels, their values, and the contact values in blue.
    Q_PROPERTY(TextStyle detailLabel READ detailLabel CONSTANT FINAL)
    Q_PROPERTY(TextStyle detailValue READ detailValue CONSTANT FINAL)
    Q_PROPERTY(TextStyle contactValue READ contactValue CONSTANT FINAL)
    // The action bar's "Notify guest" and its two answers.
    Q_PROPERTY(TextStyle actionBarLabel READ actionBarLabel CONSTANT FINAL)
    Q_PROPERTY(TextStyle confirmLabel READ confirmLabel CONSTANT FINAL)
    Q_PROPERTY(TextStyle rejectLabel READ rejectLabel CONSTANT FINAL)
    // A text button's label, and the "Paid" button's.
    Q_PROPERTY(TextStyle buttonLabel READ buttonLabel CONSTANT FINAL)
    Q_PROPERTY(TextStyle paidLabel READ paidLabel CONSTANT FINAL)
    // The e-mail: the avatar's letter and the message lines.
    Q_PROPERTY(TextStyle avatarLetter READ avatarLetter CONSTANT FINAL)
    Q_PROPERTY(TextStyle emailText READ emailText CONSTANT FINAL)
    // The reply bar: what is typed, the hint while it is empty, and "Send reply".
    Q_PROPERTY(TextStyle replyText READ replyText CONSTANT FINAL)
    Q_PROPERTY(TextStyle replyHint READ replyHint CONSTANT FINAL)
    Q_PROPERTY(TextStyle sendLabel READ sendLabel CONSTANT FINAL)
    // The side menu: the signed-in user, the company, an entry, and the current entry.
    Q_PROPERTY(TextStyle menuUserName READ menuUserName CONSTANT FINAL)
    Q_PROPERTY(TextStyle menuCompany READ menuCompany CONSTANT FINAL)
    Q_PROPERTY(TextStyle menuEntry READ menuEntry CONSTANT FINAL)
    Q_PROPERTY(TextStyle currentMenuEntry READ currentMenuEntry CONSTANT FINAL)
    // The access notice's text.
    Q_PROPERTY(TextStyle noticeText READ noticeText CONSTANT FINAL)

public:
    // The Material type scale, largest first.
    enum TextRole {
        DisplayLarge,
        DisplayMedium,
        DisplaySmall,
        HeadlineLarge,
        HeadlineMedium,
        HeadlineSmall,
        TitleLarge,
        TitleMedium,
        TitleSmall,
        BodyLarge,
        BodyMedium,
        BodySmall,
        LabelLarge,
        LabelMedium,
        LabelSmall,
    };
    Q_ENUM(TextRole)
    static constexpr int textRoleCount = LabelSmall + 1;

    using QObject::QObject;

    static constexpr QRgb navyRgb = 0xFF2A2D3E;

    static QColor navy() { return QColor::fromRgba(navyRgb); }
    static QColor accentBlue() { return QColor::fromRgba(0xFF2697FF); }
    static QColor ink() { return QColor::fromRgba(0xFF313131); }
    static QColor highlightGrey() { return QColor::fromRgba(0xFFF7F7F7); }
    static QColor panelGrey() { return QColor::fromRgba(0xFFF9F9F9); }

    static QColor white() { return QColor::fromRgba(0xFFFFFFFF); }
    static QColor transparent() { return QColor::fromRgba(0x00000000); }
    static QColor black54() { return QColor::fromRgba(0x8A000000); }
    static QColor black38() { return QColor::fromRgba(0x61000000); }
    static QColor black12() { return QColor::fromRgba(0x1F000000); }
    static QColor white54() { return QColor::fromRgba(0x8AFFFFFF); }
    static QColor white12() { return QColor::fromRgba(0x1FFFFFFF); }
    static QColor white10() { return QColor::fromRgba(0x1AFFFFFF); }
    static QColor red() { return QColor::fromRgba(0xFFF44336); }
    static QColor blue() { return QColor::fromRgba(0xFF2196F3); }
    static QColor green() { return QColor::fromRgba(0xFF4CAF50); }
    static QColor blueAccent() { return QColor::fromRgba(0xFF448AFF); }
    static QColor grey() { return QColor::fromRgba(0xFF9E9E9E); }

    static constexpr int inset() { return 16; }
    static constexpr int iconSize() { return 24; }
    static constexpr int drawerWidth() { return 304; }
    static constexpr int listIconSize() { return 13; }
    static constexpr int detailIconSize() { return 20; }

    static QString fontFamily();

    // The role's type (Poppins, size, weight, letter spacing) and its colour.
    static QFont fontFor(TextRole role);
    static QColor textColorFor(TextRole role);

    static QFont bodyMediumFont() { return fontFor(BodyMedium); }
    static QFont titleMediumFont() { return fontFor(TitleMedium); }
    static QFont labelLargeFont() { return fontFor(LabelLarge); }

    static TextStyle body();
    static TextStyle heading();
    static TextStyle headerDetail();
    static TextStyle cardCaption();
    static TextStyle cardNumber();
    static TextStyle cardTitle();
    static TextStyle cardDetail();
    static TextStyle detailLabel();
    static TextStyle detailValue();
    static TextStyle contactValue();
    static TextStyle actionBarLabel();
    static TextStyle confirmLabel();
    static TextStyle rejectLabel();
    static TextStyle buttonLabel();
    static TextStyle paidLabel();
    static TextStyle avatarLetter();
    static TextStyle emailText();
    static TextStyle replyText();
    static TextStyle replyHint();
    static TextStyle sendLabel();
    static TextStyle menuUserName();
    static TextStyle menuCompany();
    static TextStyle menuEntry();
    static TextStyle currentMenuEntry();
    static TextStyle noticeText();
};
