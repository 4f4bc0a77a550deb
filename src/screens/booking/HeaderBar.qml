// SPDX-License-Identifier: MIT
import QtQuick
import Harrowlane

// The right pane's header bar: "Bookings", the selected booking's number and the print button.
Rectangle {
    id: bar

    required property string bookingNumber

    height: 50
    color: Theme.white

    // One heading for the title and the number, read as "Bookings #819078".
    AppText {
        id: title
        x: Theme.inset
        anchors.verticalCenter: parent.verticalCenter
        Accessible.role: Accessible.Heading
        Accessible.name: qsTr("Bookings #%1").arg(bar.bookingNumber)
        text: qsTr("Bookings ")
        textStyle: Theme.heading
    }
    AppText {
        objectName: "headerNumber"
        Accessible.ignored: true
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
    // The print button's visible label; the button carries it as its name.
    AppText {
        id: printLabel
        Accessible.ignored: true
        anchors.right: parent.right
        anchors.rightMargin: Theme.inset
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("print")
        textStyle: Theme.headerDetail
    }
}
