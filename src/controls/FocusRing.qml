// SPDX-License-Identifier: MIT
import QtQuick
import Harrowlane

// The keyboard-focus mark: a ring of one colour a little inside the control's edge, navy on a
// light control and white on the menu's navy. Inside the edge it has the control's own surface on
// both of its sides, whatever lies around the control, and keeps clear of the text beside it. It
// lies on whole device pixels, so it leaves nothing behind when it goes.
Rectangle {
    id: ring

    // Whether the control has the focus, as the ring shows it.
    property bool shown
    // The control's own surface is dark, so the ring is light on it.
    property bool darkSurface: false
    // How far inside the control's edge the ring lies.
    property real inset: 2

    x: place.snappedRect.x
    y: place.snappedRect.y
    width: place.snappedRect.width
    height: place.snappedRect.height
    color: Theme.transparent
    border.width: 3
    border.color: darkSurface ? Theme.white : Theme.navy
    visible: shown

    DevicePixelSnap {
        id: place
        // Placed only while it shows.
        item: ring.shown ? ring.parent : null
        rect: Qt.rect(ring.inset, ring.inset, (ring.parent?.width ?? 0) - 2 * ring.inset,
                      (ring.parent?.height ?? 0) - 2 * ring.inset)
    }
}
