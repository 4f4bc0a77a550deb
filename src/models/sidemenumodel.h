// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractListModel>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The side menu's eight sections. "Bookings", the desk itself, is the current one and the only
// one open to the signed-in user; activating any other is refused with accessDenied().
class SideMenuModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        IconSourceRole,
        CurrentRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // An entry is current exactly when its title is "Bookings".
    static bool isCurrent(QStringView title);
    // The tinted-white image of an entry's icon.
    static QUrl tintedIconUrl(const QString &iconAsset);

    // What a tap on the entry at `row` does: nothing for the current entry, accessDenied() for
    // every other.
    Q_INVOKABLE void activate(int row);

Q_SIGNALS:
    // A section the signed-in user may not open was activated.
    void accessDenied();
};
