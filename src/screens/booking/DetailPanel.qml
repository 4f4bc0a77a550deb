// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import Harrowlane

// Everything the desk knows of the selected booking: the action bar, the guest's contact
// details, the apartment with its terms, and the guest's latest e-mail. The panel is 630 high
// whatever the window; its top 50 stay free under the header bar and the rest scrolls.
Rectangle {
    id: panel

    required property SelectedBooking booking

    readonly property int contentInset: 30

    height: 630
    color: Theme.panelGrey

    Flickable {
        id: scroller
        objectName: "detailScroller"
        y: 50
        width: panel.width
        height: panel.height - y
        contentWidth: width
        contentHeight: content.height
        // Content shorter than the area is centred in it.
        topMargin: Math.max(0, (height - content.height) / 2)
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.VerticalFlick
        clip: true

        ScrollBar.vertical: PanelScrollBar {
            objectName: "detailScrollBar"
            Accessible.name: qsTr("Booking details")
        }

        Column {
            id: content
            objectName: "detailContent"
            x: panel.contentInset
            width: scroller.width - 2 * panel.contentInset
            topPadding: panel.contentInset
            bottomPadding: panel.contentInset

            ActionBar {
                objectName: "actionBar"
                width: content.width
            }
            Item { width: 1; height: 16 }
            HeadingStrip {
                objectName: "guestHeading"
                width: content.width
                text: panel.booking.guestName
            }
            ContactBox {
                objectName: "contactBox"
                width: content.width
                booking: panel.booking
            }
            Item { width: 1; height: 16 }
            ApartmentBox {
                objectName: "apartmentBox"
                width: content.width
                booking: panel.booking
            }
            Item { width: 1; height: 16 }
            HeadingStrip {
                width: content.width
                text: qsTr("Emails")
            }
            EmailBox {
                objectName: "emailBox"
                width: content.width
                guestName: panel.booking.guestName
            }
        }
    }
}
