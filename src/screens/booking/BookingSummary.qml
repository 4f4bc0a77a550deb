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
    // enlarged. It is decoded at that size in device pixels and drawn at the size it was decoded,
    // on whole device pixels, so it is resampled only once.
    Item {
        id: thumbnailBox
        width: parent.width / 9
        height: 38

        Image {
            id: thumbnail
            objectName: "thumbnail"
            x: thumbnailPlace.position.x
            y: thumbnailPlace.position.y
            source: summary.imageSource
            sourceSize.width: Math.floor(thumbnailBox.width)
            sourceSize.height: thumbnailBox.height
            Accessible.ignored: true
        }

        // Centred in the share, on whole device pixels.
        DevicePixelSnap {
            id: thumbnailPlace
            item: thumbnailBox
            point: Qt.point((thumbnailBox.width - thumbnail.width) / 2, (thumbnailBox.height - thumbnail.height) / 2)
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
