// SPDX-License-Identifier: MIT
import QtQuick
import Harrowlane

// The booked apartment: its picture, its title and the terms of the stay.
ShadowedBox {
    id: box

    required property SelectedBooking booking

    height: 170
    color: Theme.highlightGrey

    // Two shares of eleven: the picture, stretched to fill its share. The share's edges lie on
    // whole device pixels, and the picture, decoded in device pixels at the share's size and a
    // pixel more each way, is drawn at the size it was decoded, centred on whole device pixels
    // and clipped by the share: it is resampled only once and meets the terms without a seam.
    DevicePixelSnap {
        id: shareStart
        item: box
        point: Qt.point(0, 0)
    }
    DevicePixelSnap {
        id: shareEnd
        item: box
        point: Qt.point(box.width * 2 / 11, box.height)
    }

    Item {
        id: share
        x: shareStart.position.x
        y: shareStart.position.y
        width: shareEnd.position.x - x
        height: shareEnd.position.y - y
        clip: true

        Image {
            id: picture
            objectName: "apartmentPicture"
            x: picturePlace.position.x
            y: picturePlace.position.y
            source: "image://pictures/assets/img/header.png?stretch"
            sourceSize.width: Math.ceil(share.width) + 1
            sourceSize.height: Math.ceil(share.height) + 1
            Accessible.ignored: true
        }

        DevicePixelSnap {
            id: picturePlace
            item: share
            point: Qt.point((share.width - picture.width) / 2, (share.height - picture.height) / 2)
        }
    }

    Column {
        x: share.x + share.width
        width: box.width - x

        HeadingStrip {
            objectName: "apartmentTitle"
            width: parent.width
            text: box.booking.apartmentType + " - " + box.booking.floorArea
        }

        Rectangle {
            width: parent.width
            height: terms.implicitHeight + 2 * Theme.inset
            color: Theme.panelGrey

            Column {
                id: terms
                x: Theme.inset
                y: Theme.inset

                LabelledValue {
                    objectName: "rent"
                    label: qsTr("Cost:")
                    value: box.booking.rent
                }
                LabelledValue {
                    objectName: "checkedIn"
                    label: qsTr("Checked in:")
                    value: box.booking.movingDate
                }
                LabelledValue {
                    objectName: "minimumStay"
                    label: qsTr("Minimum stay:")
                    value: box.booking.minimumStay
                }
                // "Paid" is heard within the deposit it belongs to.
                Row {
                    Accessible.role: Accessible.Grouping
                    Accessible.name: deposit.Accessible.name

                    LabelledValue {
                        id: deposit
                        objectName: "securityDeposit"
                        anchors.verticalCenter: parent.verticalCenter
                        label: qsTr("Security with:")
                        value: box.booking.securityDeposit
                    }
                    TextButton {
                        objectName: "paidButton"
                        text: qsTr("Paid")
                        labelStyle: Theme.paidLabel
                        iconName: "check_circle"
                        iconSize: Theme.detailIconSize
                        iconColor: Theme.accentBlue
                    }
                }
            }
        }
    }
}
