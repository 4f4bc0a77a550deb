// SPDX-License-Identifier: MIT
import QtQuick
import Harrowlane

// The right pane's header bar: "Bookings", the selected booking's number and the print button.
Rectangle {
    id: bar

    required property string bookingNumber

    height: 50
    color: Theme.white

    AppText {
        id: title
        x: Theme.inset
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Bookings ")
        textStyle: Theme.heading
    }
    AppText {
        objectName: "headerNumber"
        anchors.left: title.right
        anchors.baseline: title.baseline
        text: "#" + bar.bookingNumber
        textStyle: Theme.headerDetail
    }

    IconButton {
        objectName: "printButton"
        anchors.right: printLabel.left
        anchors.verticalCenter: parent.verticalCenter
        iconName: "print"
        iconSize: Theme.detailIconSize
        iconColor: Theme.black38
        Accessible.name: qsTr("Print")
    }
    AppText {
        id: printLabel
        anchors.right: parent.right
        anchors.rightMargin: Theme.inset
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("print")
        textStyle: Theme.headerDetail
    }
}
