// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import Harrowlane

// The side menu: who is signed in, then the desk's eight sections. Only "Bookings" is open to
// the signed-in user; every other entry answers with the access notice.
Rectangle {
    id: menu
    objectName: "sideMenu"

    // Where the access notices go; the menu's frame sets it.
    property SnackBarMessenger messenger

    color: Theme.navy

    SideMenuModel {
        id: entries
        messenger: menu.messenger
    }

    ListView {
        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        model: entries
        header: MenuHeader {
            width: ListView.view.width
        }
        delegate: DrawerListTile {
            required property int index
            width: ListView.view.width
            onClicked: (ListView.view.model as SideMenuModel).activate(index)
        }
        ScrollIndicator.vertical: ScrollIndicator {}
    }
}
