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

    // Moves the selection, and the keyboard focus with it, to a neighbouring card.
    function step(from: int, delta: int) {
        const card = cards.itemAt(from + delta)
        if (!card)
            return
        controller.changeApartmentIndex(from + delta)
        card.forceActiveFocus(Qt.TabFocusReason)
    }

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

    Repeater {
        id: cards
        model: pane.model

        BookingCard {
            required property int index
            objectName: "bookingCard" + index
            width: pane.width
            selected: index === pane.controller.apartmentIndex
            onClicked: pane.controller.changeApartmentIndex(index)
            Keys.onUpPressed: pane.step(index, -1)
            Keys.onDownPressed: pane.step(index, 1)
        }
    }
}
