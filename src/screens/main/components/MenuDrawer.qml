// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Templates as T
import Harrowlane

// The side menu as the narrow layout's drawer, on the menu's navy, over a darkened desk.
Drawer {
    id: drawer
    objectName: "sideDrawer"

    property SnackBarMessenger messenger

    width: Math.min(Theme.drawerWidth, parent ? parent.width : Theme.drawerWidth)
    height: parent ? parent.height : 0
    Material.background: Theme.navy

    // Screen readers meet the drawer as the item that holds its content; it is named as the
    // button that opens it.
    Binding {
        target: drawer.contentItem.parent
        property: "Accessible.name"
        value: qsTr("Menu")
    }

    // The Material scrim darkens the page behind the drawer.
    T.Overlay.modal: Rectangle {
        color: Theme.black54
        Behavior on opacity { NumberAnimation { duration: 150 } }
    }

    SideMenu {
        anchors.fill: parent
        messenger: drawer.messenger
    }
}
