// SPDX-License-Identifier: MIT
import QtQuick
import Harrowlane

// The guest's contact details: where they come from, their phone, their local time and how
// the booking is secured.
ShadowedBox {
    id: box

    required property SelectedBooking booking

    implicitHeight: rows.implicitHeight + 2 * Theme.inset
    color: Theme.highlightGrey

    Column {
        id: rows
        x: Theme.inset
        y: Theme.inset
        spacing: 7

        Row {
            spacing: 60

            LabelledValue {
                objectName: "from"
                label: qsTr("From")
                value: box.booking.location
                valueStyle: Theme.contactValue
            }
            LabelledValue {
                objectName: "phone"
                label: qsTr("Phone")
                value: box.booking.phone
                valueStyle: Theme.contactValue
            }
        }
        Row {
            spacing: 105

            LabelledValue {
                objectName: "localTime"
                label: qsTr("Local Time")
                value: box.booking.localTime
                valueStyle: Theme.contactValue
            }
            // The card check is heard within "Security with Credit Card".
            Row {
                Accessible.role: Accessible.Grouping
                Accessible.name: cardSecurity.Accessible.name

                LabelledValue {
                    id: cardSecurity
                    label: qsTr("Security with")
                    value: qsTr("Credit Card")
                    valueStyle: Theme.contactValue
                }
                TextButton {
                    objectName: "cardCheckButton"
                    iconName: "check_circle"
                    iconSize: Theme.detailIconSize
                    iconColor: box.booking.cardSecured ? Theme.blueAccent : Theme.grey
                    Accessible.name: box.booking.cardSecured ? qsTr("Card secured") : qsTr("Card not secured")
                }
            }
        }
    }
}
