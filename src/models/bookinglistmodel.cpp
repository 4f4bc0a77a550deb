// SPDX-License-Identifier: MIT
#include "models/bookinglistmodel.h"

#include "images/pictureprovider.h"
#include <QUrl>


// Exposes the shared bookedData() list to views as flat, read-only rows. The role names tell QML
// what it can ask for, and data() answers by picking one field of the row's booking. Both the
// count and the fields come from the same unchanging list, so the model has no change signals to
// send.
int BookingListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(bookedData().size());
}

QVariant BookingListModel::data(const QModelIndex &index, int role) const
{
    // Rejects an invalid, foreign or out-of-range index, which at() below must not be given.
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
        // The record stores only an asset path; views need a URL they can load.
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

QUrl BookingListModel::assetUrl(const QString &assetPath)
{
    return PictureProvider::url(assetPath);
}
