// SPDX-License-Identifier: MIT
import QtQuick
import Harrowlane

// The keyboard-focus mark: a 3 px ring along the control's edge in navy, or in white on the menu's
// navy, with a 1 px line of the other colour inside it. The outer line stands out from white, grey,
// the accent blue and navy alike, and the inner one parts it from what the control shows.
Rectangle {
    // Whether the control has the focus, as the ring shows it.
    property bool shown
    // The control's own surface is dark, so the ring is light on it.
    property bool darkSurface: false

    anchors.fill: parent
    color: Theme.transparent
    border.width: 3
    border.color: darkSurface ? Theme.white : Theme.navy
    visible: shown

    Rectangle {
        anchors.fill: parent
        anchors.margins: parent.border.width
        radius: Math.max(0, parent.radius - parent.border.width)
        color: Theme.transparent
        border.width: 1
        border.color: parent.darkSurface ? Theme.navy : Theme.white
    }
}
