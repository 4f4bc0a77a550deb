// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import Harrowlane

// The main screen's page frame. On a wide window the side menu is a fixed column beside the
// bookings desk; on a narrow one the desk fills the page and the menu is the frame's drawer.
Page {
    id: frame
    objectName: "mainScreen"

    required property MenuController controller
    required property SnackBarMessenger messenger

    readonly property bool wide: Responsive.isDesktop(width)
    // Until the frame has its size it has no layout, so no menu is built only to be replaced.
    readonly property bool laidOut: width > 0
    // The side menu as a drawer, on a narrow window only.
    readonly property Drawer drawer: drawerLoader.item as Drawer

    FrameKey.key: controller.frameKey
    FrameKey.onDrawerRequested: frame.drawer?.open()

    // The frame holds the keyboard focus for the desk (which gives it to the selected card); to a
    // screen reader it is no element of its own.
    focus: true
    Accessible.ignored: true

    // The menu's sixth of the width ends on a whole device pixel, where the desk begins.
    DevicePixelSnap {
        id: columnEdge
        item: frame
        point: Qt.point(frame.width / 6, 0)
        wholeInBothUnits: true
    }

    // The loaded menus take the frame's messenger through bindings: a component a loader makes
    // inside the route's background creation cannot reach the frame by its id.
    Loader {
        id: sideColumn
        objectName: "sideColumn"
        active: frame.wide
        width: columnEdge.position.x
        height: frame.height
        sourceComponent: SideMenu {}
    }
    Binding {
        target: sideColumn.item
        property: "messenger"
        value: frame.messenger
    }

    // One desk in both layouts, so typed text and scroll positions survive a layout switch.
    BookingScreen {
        objectName: "bookingScreen"
        x: frame.wide ? columnEdge.position.x : 0
        width: frame.width - x
        height: frame.height
        controller: frame.controller
    }

    Loader {
        id: drawerLoader
        active: frame.laidOut && !frame.wide
        sourceComponent: MenuDrawer {}
    }
    Binding {
        target: drawerLoader.item
        property: "messenger"
        value: frame.messenger
    }
}
