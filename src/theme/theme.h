// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The desk's palette, the Material colours the screens use and the fifteen text roles.
// Every view takes its colours and type from here, so the look is defined in one place.
class Theme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // Our own palette.
    Q_PROPERTY(QColor navy READ navy CONSTANT)
    Q_PROPERTY(QColor accentBlue READ accentBlue CONSTANT)
    Q_PROPERTY(QColor ink READ ink CONSTANT)
    Q_PROPERTY(QColor highlightGrey READ highlightGrey CONSTANT)
    Q_PROPERTY(QColor panelGrey READ panelGrey CONSTANT)

    // Standard Material colours.
    Q_PROPERTY(QColor white READ white CONSTANT)
    Q_PROPERTY(QColor transparent READ transparent CONSTANT)
    Q_PROPERTY(QColor black54 READ black54 CONSTANT)
    Q_PROPERTY(QColor black38 READ black38 CONSTANT)
    Q_PROPERTY(QColor black12 READ black12 CONSTANT)
    Q_PROPERTY(QColor white54 READ white54 CONSTANT)
    Q_PROPERTY(QColor white12 READ white12 CONSTANT)
    Q_PROPERTY(QColor white10 READ white10 CONSTANT)
    Q_PROPERTY(QColor red READ red CONSTANT)
    Q_PROPERTY(QColor blue READ blue CONSTANT)
    Q_PROPERTY(QColor green READ green CONSTANT)
    Q_PROPERTY(QColor blueAccent READ blueAccent CONSTANT)
    Q_PROPERTY(QColor grey READ grey CONSTANT)

    // Shared measures, in logical pixels.
    Q_PROPERTY(int inset READ inset CONSTANT)
    Q_PROPERTY(int iconSize READ iconSize CONSTANT)
    Q_PROPERTY(int drawerWidth READ drawerWidth CONSTANT)

    // The text roles the controls take their type from.
    Q_PROPERTY(QFont bodyMedium READ bodyMediumFont CONSTANT)
    Q_PROPERTY(QFont titleMedium READ titleMediumFont CONSTANT)
    Q_PROPERTY(QFont labelLarge READ labelLargeFont CONSTANT)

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

    static QString fontFamily();

    // The role's type (Poppins, size, weight, letter spacing) and its colour.
    static QFont fontFor(TextRole role);
    static QColor textColorFor(TextRole role);

    Q_INVOKABLE QFont font(Theme::TextRole role) const { return fontFor(role); }
    Q_INVOKABLE QColor textColor(Theme::TextRole role) const { return textColorFor(role); }

    static QFont bodyMediumFont() { return fontFor(BodyMedium); }
    static QFont titleMediumFont() { return fontFor(TitleMedium); }
    static QFont labelLargeFont() { return fontFor(LabelLarge); }
};
