// SPDX-License-Identifier: MIT
import QtQuick
import Harrowlane

// The guest's latest e-mail: the sender's avatar, the greeting and the message.
ShadowedBox {
    id: box

    required property string guestName

    implicitHeight: Math.max(avatar.height, lines.implicitHeight) + 2 * Theme.inset
    color: Theme.panelGrey

    // One share of ten: the sender's avatar, a blue circle 5 clear of its letter all round.
    Rectangle {
        id: avatar
        x: Theme.inset
        y: Theme.inset
        width: Math.max(letter.implicitWidth, letter.implicitHeight) + 2 * 5
        height: width
        radius: width / 2
        color: Theme.blue

        AppText {
            id: letter
            anchors.centerIn: parent
            text: "H"
            textStyle: Theme.avatarLetter
        }
    }

    Column {
        id: lines
        x: Theme.inset + (box.width - 2 * Theme.inset) / 10
        y: Theme.inset
        width: box.width - Theme.inset - x

        AppText {
            objectName: "greeting"
            width: parent.width
            text: qsTr("Dear %1").arg(box.guestName)
            textStyle: Theme.emailText
            elide: Text.ElideRight
        }
        AppText {
            width: parent.width
            text: qsTr("yes, the apartment includes both a desk for working and a comfortable chair.")
            textStyle: Theme.emailText
            wrapMode: Text.Wrap
        }
    }
}
