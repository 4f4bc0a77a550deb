// SPDX-License-Identifier: MIT
import QtQuick
import Harrowlane

// The access notice's content: a red lock and the notice text, centred in a 100-high box.
Item {
    id: notice

    property alias text: label.text

    implicitHeight: 100

    Row {
        anchors.centerIn: parent
        spacing: 10

        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "lock"
            color: Theme.red
        }
        AppText {
            id: label
            objectName: "noticeText"
            anchors.verticalCenter: parent.verticalCenter
            textStyle: Theme.noticeText
        }
    }
}
