// SPDX-License-Identifier: MIT
import QtQuick
import Harrowlane

// The booked apartment: its picture, its title and the terms of the stay.
ShadowedBox {
    id: box

    required property SelectedBooking booking

    height: 170
    color: Theme.highlightGrey

    // Two shares of eleven: the picture, stretched to fill its share; decoded at the box's height.
    Image {
        id: picture
        objectName: "apartmentPicture"
        width: box.width * 2 / 11
        height: box.height
        source: "image://pictures/assets/img/header.png"
        sourceSize.height: height
        fillMode: Image.Stretch
        Accessible.ignored: true
    }

    Column {
        x: picture.width
        width: box.width - picture.width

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
