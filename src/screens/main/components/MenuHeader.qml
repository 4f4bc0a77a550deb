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
            id: badge
            anchors.horizontalCenter: parent.horizontalCenter
            width: 70
            height: 70
            radius: 50
            color: Theme.white

            // Scaled down to the badge's 50 × 50, never enlarged; decoded at that size in device
            // pixels and drawn at the size it was decoded, on whole device pixels.
            Image {
                id: logo
                objectName: "logo"
                x: logoPlace.position.x
                y: logoPlace.position.y
                source: Pictures.picture("assets/img/logo.png")
                sourceSize.width: 50
                sourceSize.height: 50
                Accessible.ignored: true
            }
            DevicePixelSnap {
                id: logoPlace
                item: badge
                point: Qt.point((badge.width - logo.width) / 2, (badge.height - logo.height) / 2)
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
