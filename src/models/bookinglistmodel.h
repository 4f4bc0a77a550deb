// SPDX-License-Identifier: MIT
#pragma once

#include "models/bookingdata.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// The sample bookings as a list for the desk's cards.
class BookingListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    enum Role {
        GuestNameRole = Qt::UserRole + 1,
        ApartmentTypeRole,
        BookingNumberRole,
        ImageSourceRole,
        FlaggedRole,
        MovingDateRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The image URL of the picture at an asset path such as "assets/img/up1.png".
    static QUrl assetUrl(const QString &assetPath);
};
