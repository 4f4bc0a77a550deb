// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Templates as T
import Harrowlane

// One booking in the desk's list: thumbnail, guest, number with status dot, apartment type and
// moving date. The selected card is highlighted; a tap selects it. It is an entry of a list, as
// screen readers see it, with no look of its own beyond what is drawn here.
T.ItemDelegate {
    id: card

    // The booking's position in the list.
    required property int index
    required property string guestName
    required property string apartmentType
    required property string bookingNumber
    required property url imageSource
    required property bool flagged
    required property string movingDate
    property bool selected

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: Theme.inset
    // The bottom rule sits inside the card, below its inset.
    bottomPadding: Theme.inset + 1
    focusPolicy: Qt.StrongFocus

    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    PointingHand {}

    Accessible.name: qsTr("%1, %2, booking %3%4").arg(guestName).arg(apartmentType).arg(bookingNumber)
                         .arg(flagged ? qsTr(", flagged") : "")
    Accessible.selectable: true
    Accessible.selected: selected
    // Screen readers on Linux say "selected" only for a few kinds of element, and a list entry is
    // not one of them; the description says it for the selected card, and is read on a change.
    Accessible.description: selected ? qsTr("Selected") : ""

    AccessibleSelection {
        item: card
        selected: card.Accessible.selected
    }

    background: Rectangle {
        color: card.selected ? Theme.highlightGrey : Theme.transparent

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.black12
        }

        InkRipple {
            control: card
        }
        FocusRing {
            shown: card.visualFocus
        }
    }

    contentItem: BookingSummary {
        guestName: card.guestName
        apartmentType: card.apartmentType
        bookingNumber: card.bookingNumber
        imageSource: card.imageSource
        flagged: card.flagged
        movingDate: card.movingDate
    }
}
