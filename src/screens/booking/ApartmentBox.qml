// SPDX-License-Identifier: MIT
import QtQuick
import Harrowlane

// The booked apartment: its picture, its title and the terms of the stay.
ShadowedBox {
    id: box

    required property SelectedBooking booking

    height: 170
    color: Theme.highlightGrey

    // Two shares of eleven: the picture, stretched to fill its share. The share is whole device
    // pixels from a corner on a whole device pixel, and the picture is decoded at exactly that
    // size: it is resampled only once, meets the terms without a seam, and is decoded again
    // only when the share's size changes, not when it moves.
    DevicePixelSnap {
        id: shareStart
        item: box
        point: Qt.point(0, 0)
    }

    // The share's size in whole device pixels.
    readonly property size shareInDevicePixels: Qt.size(Math.round(width * 2 / 11 * shareStart.ratio),
                                                        Math.round(height * shareStart.ratio))

    // The picture at the share's size, decoded off the UI thread. While a new size is decoded,
    // the picture shown so far stays, stretched to the share, so a resize never shows the share
    // empty and never waits for a decode.
    Image {
        id: incoming
        visible: false
        asynchronous: true
        source: Pictures.stretched("assets/img/header.png", box.shareInDevicePixels)
        // Taken from the cache this image has just filled, at once.
        onStatusChanged: if (incoming.status === Image.Ready) picture.source = incoming.source
    }

    Image {
        id: picture
        objectName: "apartmentPicture"
        x: shareStart.position.x
        y: shareStart.position.y
        width: box.shareInDevicePixels.width / shareStart.ratio
        height: box.shareInDevicePixels.height / shareStart.ratio
        Accessible.ignored: true
    }

    Column {
        x: picture.x + picture.width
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
