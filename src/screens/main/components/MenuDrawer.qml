// SPDX-License-Identifier: MIT
pragma ComponentBehavior: Bound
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
    // The open drawer is modal: it takes the keyboard focus, on the current section, and Tab
    // stays within it.
    focus: true
    // The menu fills the drawer from edge to edge on its own navy surface, whatever corners and
    // margins the style's drawer has.
    topPadding: 0
    bottomPadding: 0
    background: Rectangle {
        color: Theme.navy
    }

    // Screen readers meet the drawer as the item that holds its content; it is named as the
    // button that opens it.
    Binding {
        target: drawer.contentItem.parent
        property: "Accessible.name"
        value: qsTr("Menu")
    }

    // From the moment it begins to close until it has gone, the drawer takes no input: a press
    // lands on the page beneath, however much of the drawer and its scrim still shows.
    readonly property bool closing: exit?.running ?? false
    enabled: !closing

    // The Material scrim darkens the page behind the drawer; on the drawer's way out it covers
    // nothing a press could land on.
    T.Overlay.modal: Rectangle {
        readonly property Item noArea: Item {}

        color: Theme.black54
        containmentMask: drawer.closing ? noArea : null
        Behavior on opacity { NumberAnimation { duration: 150 } }
    }

    SideMenu {
        anchors.fill: parent
        focus: true
        messenger: drawer.messenger
    }
}
