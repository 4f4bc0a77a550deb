// SPDX-License-Identifier: MIT
#include "bookinglistmodel.h"

#include "pictureprovider.h"

#include <QQmlEngine>
#include <QUrl>

#include <stdexcept>

int BookingListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(bookedData().size());
}

QVariant BookingListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};

    const BookingData &booking = bookedData().at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case GuestNameRole:
        return booking.guestName;
    case ApartmentTypeRole:
        return booking.apartmentType;
    case BookingNumberRole:
        return booking.bookingNumber;
    case ImageSourceRole:
        return assetUrl(booking.imageAsset);
    case FlaggedRole:
        return booking.flagged;
    case MovingDateRole:
        return booking.movingDate;
    default:
        return {};
    }
}

QHash<int, QByteArray> BookingListModel::roleNames() const
{
    return {
        {GuestNameRole, "guestName"},
        {ApartmentTypeRole, "apartmentType"},
        {BookingNumberRole, "bookingNumber"},
        {ImageSourceRole, "imageSource"},
        {FlaggedRole, "flagged"},
        {MovingDateRole, "movingDate"},
    };
}

BookingData BookingListModel::details(int index) const
{
    try {
        return ::details(index);
    } catch (const std::out_of_range &error) {
        if (QQmlEngine *engine = qmlEngine(this))
            engine->throwError(QJSValue::RangeError, QString::fromLatin1(error.what()));
        return {};
    }
}

QUrl BookingListModel::assetUrl(const QString &assetPath)
{
    return PictureProvider::url(assetPath);
}
