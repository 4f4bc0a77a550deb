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
        // The notice carries its text as its name.
        AppText {
            id: label
            objectName: "noticeText"
            Accessible.ignored: true
            anchors.verticalCenter: parent.verticalCenter
            textStyle: Theme.noticeText
        }
    }
}
