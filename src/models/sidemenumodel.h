// SPDX-License-Identifier: MIT
#pragma once

#include "snackbarmessenger.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The side menu's eight sections. "Bookings", the desk itself, is the current one and the only
// one open to the signed-in user; activating any other asks the messenger for the access notice.
class SideMenuModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT

    // Where restricted entries send their access notice.
    Q_PROPERTY(SnackBarMessenger *messenger READ messenger WRITE setMessenger NOTIFY messengerChanged)

public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        IconAssetRole,
        IconSourceRole,
        CurrentRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    SnackBarMessenger *messenger() const { return m_messenger; }
    void setMessenger(SnackBarMessenger *messenger);

    // An entry is current exactly when its title is "Bookings".
    static bool isCurrent(QStringView title);
    // The tinted-white image of an entry's icon.
    static QUrl tintedIconUrl(const QString &iconAsset);
    // The text of the notice a restricted entry answers with.
    static QString accessNoticeText();

    // What a tap on the entry at `row` does: nothing for the current entry, the access
    // notice for every other.
    Q_INVOKABLE void activate(int row);

Q_SIGNALS:
    void messengerChanged();

private:
    void showSnackBar();

    QPointer<SnackBarMessenger> m_messenger;
};
