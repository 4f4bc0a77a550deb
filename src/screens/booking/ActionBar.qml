// SPDX-License-Identifier: MIT
import QtQuick
import Harrowlane

// The detail panel's blue action bar: "Notify guest", then "Confirm" and "Reject" at its end.
Rectangle {
    id: bar

    implicitHeight: Math.max(label.implicitHeight, confirm.implicitHeight) + 2 * Theme.inset
    color: Theme.accentBlue
    // Its buttons are heard within "Notify guest".
    Accessible.role: Accessible.Grouping
    Accessible.name: label.text

    AppText {
        id: label
        x: Theme.inset
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Notify guest")
        textStyle: Theme.actionBarLabel
    }

    TextButton {
        id: confirm
        objectName: "confirmButton"
        anchors.right: reject.left
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Confirm")
        labelStyle: Theme.confirmLabel
        fillColor: Theme.white
    }
    TextButton {
        id: reject
        objectName: "rejectButton"
        anchors.right: parent.right
        anchors.rightMargin: Theme.inset
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Reject")
        labelStyle: Theme.rejectLabel
        fillColor: Theme.white
    }
}
