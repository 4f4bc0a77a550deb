// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import Harrowlane

// One booking in the desk's list: thumbnail, guest, number with status dot, apartment type and
// moving date. The selected card is highlighted; a tap selects it.
AbstractButton {
    id: card

    required property string guestName
    required property string apartmentType
    required property string bookingNumber
    required property url imageSource
    required property bool flagged
    required property string movingDate
    property bool selected

    padding: Theme.inset
    // The bottom rule sits inside the card, below its inset.
    bottomPadding: Theme.inset + 1
    focusPolicy: Qt.StrongFocus

    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    Accessible.name: qsTr("%1, %2, booking %3%4").arg(guestName).arg(apartmentType).arg(bookingNumber)
                         .arg(flagged ? qsTr(", flagged") : "")
    Accessible.selected: selected

    background: Rectangle {
        color: card.selected ? Theme.highlightGrey : Theme.white

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.black12
        }

        InkRipple {
            control: card
        }
    }

    contentItem: Item {
        implicitHeight: Math.max(thumbnailBox.height, details.implicitHeight)

        // The first of nine shares: the thumbnail, scaled down to 38 high, never enlarged.
        Item {
            id: thumbnailBox
            width: parent.width / 9
            height: 38

            Image {
                objectName: "thumbnail"
                anchors.centerIn: parent
                width: Math.min(parent.width, implicitWidth)
                height: Math.min(parent.height, implicitHeight)
                source: card.imageSource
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
                    text: card.guestName
                    textStyle: Theme.cardCaption
                    elide: Text.ElideRight
                }
                AppText {
                    id: number
                    objectName: "bookingNumber"
                    anchors.right: dot.left
                    anchors.rightMargin: 5
                    text: card.bookingNumber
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
                    color: card.flagged ? Theme.red : Theme.blue
                }
            }
            AppText {
                objectName: "apartmentType"
                width: parent.width
                text: card.apartmentType
                textStyle: Theme.cardTitle
                elide: Text.ElideRight
            }
            Row {
                AppText {
                    text: qsTr("Moving Date: ")
                    textStyle: Theme.cardCaption
                }
                AppText {
                    objectName: "movingDate"
                    text: card.movingDate
                    textStyle: Theme.cardDetail
                }
            }
        }
    }
}
