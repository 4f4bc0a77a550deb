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

    // Up and Down move the selection, and the keyboard focus with it.
    function moveSelection(steps: int) {
        controller.moveSelection(steps)
        cards.itemAt(controller.apartmentIndex)?.forceActiveFocus(Qt.TabFocusReason)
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
            Keys.onUpPressed: pane.moveSelection(-1)
            Keys.onDownPressed: pane.moveSelection(1)
        }
    }
}
