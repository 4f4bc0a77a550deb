// SPDX-License-Identifier: MIT
pragma ComponentBehavior: Bound
import QtQuick
import Harrowlane

// The desk's left pane: the list header with the menu button, then one card per booking.
Column {
    id: pane
    objectName: "bookingList"

    required property MenuController controller
    required property BookingListModel model

    Item {
        objectName: "listHeader"
        width: pane.width
        height: menuButton.height + 2 * Theme.inset

        IconButton {
            id: menuButton
            objectName: "menuButton"
            x: Theme.inset
            anchors.verticalCenter: parent.verticalCenter
            iconName: "now_widgets"
            iconSize: Theme.listIconSize
            iconColor: Theme.ink
            Accessible.name: qsTr("Menu")
            onClicked: pane.controller.controlMenu()
        }
        AppText {
            anchors.left: menuButton.right
            anchors.verticalCenter: parent.verticalCenter
            Accessible.role: Accessible.Heading
            text: qsTr("Bookings")
            textStyle: Theme.heading
        }
        IconButton {
            objectName: "overflowButton"
            anchors.right: parent.right
            anchors.rightMargin: Theme.inset
            anchors.verticalCenter: parent.verticalCenter
            iconName: "more_vert"
            iconSize: Theme.listIconSize
            iconColor: Theme.ink
            Accessible.name: qsTr("More")
        }
    }

    // The cards alone form the list a screen reader counts ("2 of 5"). Up and Down take the
    // keyboard focus to a neighbouring card, and the selection with it.
    EntryList {
        objectName: "cardList"
        width: pane.width
        Accessible.name: qsTr("Bookings")
        onStepped: entry => pane.controller.changeApartmentIndex((entry as BookingCard).index)

        Repeater {
            model: pane.model

            BookingCard {
                objectName: "bookingCard" + index
                width: pane.width
                selected: index === pane.controller.apartmentIndex
                // The selected card holds the desk's keyboard focus from the start, so a screen
                // reader begins there; no focus ring shows until the keyboard is used.
                focus: selected
                onClicked: pane.controller.changeApartmentIndex(index)
            }
        }
    }
}
