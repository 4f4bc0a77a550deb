// SPDX-License-Identifier: MIT
import QtQuick
import Harrowlane

// The menu's drawer header: the company logo badge, the signed-in user and the company,
// centred above a divider, with the standard gap below it.
Item {
    id: header

    readonly property int areaHeight: 160

    implicitHeight: areaHeight + 1 + 8

    Column {
        // Centred in the header area less its insets (16 on three sides, 8 at the bottom).
        x: 16 + (header.width - 32 - width) / 2
        y: 16 + (header.areaHeight - 16 - 8 - height) / 2

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 70
            height: 70
            radius: 50
            color: Theme.white

            Image {
                objectName: "logo"
                anchors.centerIn: parent
                // Scaled down to the badge's 50 × 50, never enlarged, and decoded at that size.
                width: Math.min(50, implicitWidth)
                height: Math.min(50, implicitHeight)
                source: "image://pictures/assets/img/logo.png"
                sourceSize.width: 50
                sourceSize.height: 50
                fillMode: Image.PreserveAspectFit
                Accessible.ignored: true
            }
        }
        AppText {
            objectName: "userName"
            anchors.horizontalCenter: parent.horizontalCenter
            text: SignedInUser.name
            textStyle: Theme.menuUserName
        }
        AppText {
            objectName: "companyName"
            anchors.horizontalCenter: parent.horizontalCenter
            text: SignedInUser.company
            textStyle: Theme.menuCompany
        }
    }

    Rectangle {
        y: header.areaHeight
        width: header.width
        height: 1
        color: Theme.white12
    }
}
