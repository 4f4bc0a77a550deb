// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Templates as T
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

    FrameKey.key: controller.frameKey
    FrameKey.drawer: drawerLoader.item

    // The frame holds the keyboard focus for the desk (which gives it to the selected card); to a
    // screen reader it is no element of its own.
    focus: true
    Accessible.ignored: true

    Loader {
        id: sideColumn
        objectName: "sideColumn"
        active: frame.wide
        width: frame.width / 6
        height: frame.height
        sourceComponent: SideMenu {
            messenger: frame.messenger
        }
    }

    // One desk in both layouts, so typed text and scroll positions survive a layout switch.
    BookingScreen {
        objectName: "bookingScreen"
        x: frame.wide ? frame.width / 6 : 0
        width: frame.wide ? frame.width * 5 / 6 : frame.width
        height: frame.height
        controller: frame.controller
    }

    Loader {
        id: drawerLoader
        active: frame.laidOut && !frame.wide
        sourceComponent: Drawer {
            id: drawer
            objectName: "sideDrawer"
            width: Math.min(Theme.drawerWidth, frame.width)
            height: frame.height
            Material.background: Theme.navy

            // Screen readers meet the drawer as the item that holds its content; it is named as
            // the button that opens it.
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
                messenger: frame.messenger
            }
        }
    }
}
