// SPDX-License-Identifier: MIT
#include "models/sidemenumodel.h"

#include "images/tintedsvgprovider.h"

#include <array>

namespace {

// Holds the menu's fixed table of titles and icons and serves it as a list model. data() and
// activate() both look a row up in that table and ask isCurrent() about its title, so the
// highlighted entry and the one that may be opened cannot differ. Row order is table order.
struct Entry
{
    const char16_t *title;
    const char16_t *iconAsset;
};

constexpr std::array<Entry, 8> entries{{
    {u"Dashbord", u"assets/icons/menu_dashbord.svg"},
    {u"Bookings", u"assets/icons/menu_tran.svg"},
    {u"Appointments", u"assets/icons/menu_task.svg"},
    {u"View Listings", u"assets/icons/menu_doc.svg"},
    {u"Store", u"assets/icons/menu_store.svg"},
    {u"Notification", u"assets/icons/menu_notification.svg"},
    {u"Accounts", u"assets/icons/menu_profile.svg"},
    {u"Settings", u"assets/icons/menu_setting.svg"},
}};

} // namespace

int SideMenuModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is itself a row, and rows have no children in a flat list.
    return parent.isValid() ? 0 : int(entries.size());
}

QVariant SideMenuModel::data(const QModelIndex &index, int role) const
{
    // Ensures the row lies within 0 to 7 before it is cast to an unsigned index.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};

    const Entry &entry = entries.at(static_cast<std::size_t>(index.row()));
    const QString title = QString::fromUtf16(entry.title);
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return title;
    case IconSourceRole:
        // The current entry shows a glyph, so its own drawing is never loaded.
        return isCurrent(title) ? QUrl() : tintedIconUrl(QString::fromUtf16(entry.iconAsset));
    case CurrentRole:
        return isCurrent(title);
    default:
        return {};
    }
}

QHash<int, QByteArray> SideMenuModel::roleNames() const
{
    return {
        {TitleRole, "title"},
        {IconSourceRole, "iconSource"},
        {CurrentRole, "current"},
    };
}

bool SideMenuModel::isCurrent(QStringView title)
{
    // The match is on the exact title text, so renaming that entry in the table without changing
    // this leaves no entry current.
    return title == u"Bookings";
}

QUrl SideMenuModel::tintedIconUrl(const QString &iconAsset)
{
    // Produces an id that TintedSvgProvider::requestImage() can split again: white gives "ffffff"
    // ahead of the asset path.
    return TintedSvgProvider::url(Qt::white, iconAsset);
}

void SideMenuModel::activate(int row)
{
    // The row is passed in from QML, so one outside the table is ignored rather than reported as
    // denied.
    if (row < 0 || row >= rowCount())
        return;
    if (!isCurrent(QStringView(entries.at(static_cast<std::size_t>(row)).title)))
        Q_EMIT accessDenied();
}
