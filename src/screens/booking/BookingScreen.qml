// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Harrowlane

// The bookings desk: the list of bookings on the left; on the right, for the selected one, the
// header bar with its number, the detail panel and the reply bar.
Flickable {
    id: screen

    required property MenuController controller

    // The selected booking, one object changed in place as the selection moves.
    readonly property SelectedBooking booking: controller.selectedBooking

    contentWidth: width
    contentHeight: Math.max(listPane.height, rightPane.height)
    boundsBehavior: Flickable.StopAtBounds
    flickableDirection: Flickable.VerticalFlick
    clip: true
    // The desk's pages are white: Material feedback on them is drawn for a light surface.
    Material.theme: Material.Light

    ScrollBar.vertical: ScrollBar {
        Accessible.name: qsTr("Bookings desk")
    }

    BookingListModel {
        id: bookings
    }

    // The list's three eighths end on a whole device pixel, where the right pane begins.
    DevicePixelSnap {
        id: paneEdge
        item: screen
        point: Qt.point(screen.width * 3 / 8, 0)
        wholeInBothUnits: true
    }

    BookingList {
        id: listPane
        width: paneEdge.position.x
        model: bookings
        controller: screen.controller
    }

    // As high as the window, whatever the list's length.
    Item {
        id: rightPane
        objectName: "rightPane"
        x: listPane.width
        width: screen.width - listPane.width
        height: screen.Window.height

        // Declared in reading order, for the keyboard; stacked reply, panel, header.
        HeaderBar {
            objectName: "headerBar"
            z: 2
            width: rightPane.width
            bookingNumber: screen.booking.bookingNumber
        }
        DetailPanel {
            objectName: "detailPanel"
            z: 1
            width: rightPane.width
            booking: screen.booking
        }

        ReplyBar {
            objectName: "replyBar"
            z: 0
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: Theme.inset
            anchors.rightMargin: Theme.inset
        }
    }
}
