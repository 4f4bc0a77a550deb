// SPDX-License-Identifier: MIT
import QtQuick
import Harrowlane

// What a booking card shows: the thumbnail in the first of nine shares, then the guest, the
// number with its status dot, the apartment type and the moving date.
Item {
    id: summary

    required property string guestName
    required property string apartmentType
    required property string bookingNumber
    required property url imageSource
    required property bool flagged
    required property string movingDate

    implicitHeight: Math.max(thumbnailBox.height, details.implicitHeight)

    // The first of nine shares: the thumbnail, scaled down to fit the share and 38 high, never
    // enlarged, and decoded at the size it is drawn.
    Item {
        id: thumbnailBox
        width: parent.width / 9
        height: 38

        Image {
            objectName: "thumbnail"
            anchors.centerIn: parent
            width: Math.min(parent.width, implicitWidth)
            height: Math.min(parent.height, implicitHeight)
            source: summary.imageSource
            sourceSize.width: Math.ceil(thumbnailBox.width)
            sourceSize.height: thumbnailBox.height
            fillMode: Image.PreserveAspectFit
            Accessible.ignored: true
        }
    }

    Column {
        id: details
        x: thumbnailBox.width + 8
        width: parent.width - x

        Item {
            width: parent.width
            height: Math.max(guest.implicitHeight, number.implicitHeight)

            AppText {
                id: guest
                objectName: "guestName"
                width: Math.min(implicitWidth, number.x - 5)
                text: summary.guestName
                textStyle: Theme.cardCaption
                elide: Text.ElideRight
            }
            AppText {
                id: number
                objectName: "bookingNumber"
                anchors.right: dot.left
                anchors.rightMargin: 5
                text: summary.bookingNumber
                textStyle: Theme.cardNumber
            }
            Rectangle {
                id: dot
                objectName: "statusDot"
                anchors.right: parent.right
                anchors.verticalCenter: number.verticalCenter
                width: 10
                height: 10
                radius: 10
                color: summary.flagged ? Theme.red : Theme.blue
            }
        }
        AppText {
            objectName: "apartmentType"
            width: parent.width
            text: summary.apartmentType
            textStyle: Theme.cardTitle
            elide: Text.ElideRight
        }
        Row {
            Accessible.role: Accessible.StaticText
            Accessible.name: qsTr("Moving Date: %1").arg(summary.movingDate)

            AppText {
                Accessible.ignored: true
                text: qsTr("Moving Date: ")
                textStyle: Theme.cardCaption
            }
            AppText {
                objectName: "movingDate"
                Accessible.ignored: true
                text: summary.movingDate
                textStyle: Theme.cardDetail
            }
        }
    }
}
