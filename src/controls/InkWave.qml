// SPDX-License-Identifier: MIT
import QtQuick

// One wave of a control's ink: where it started, how wide and how strong it is. It drifts from
// where it started to the ink's middle as it grows, and at rest it has no size.
QtObject {
    // The ink's size, and the width at which a wave covers all of it.
    required property real inkWidth
    required property real inkHeight
    required property real fullDiameter

    property real diameter: 0
    property real originX: inkWidth / 2
    property real originY: inkHeight / 2
    property real opacity: 0

    readonly property real grown: fullDiameter > 0 ? Math.min(diameter / fullDiameter, 1) : 1
    // The wave's box in the ink.
    readonly property real left: originX + (inkWidth / 2 - originX) * grown - diameter / 2
    readonly property real top: originY + (inkHeight / 2 - originY) * grown - diameter / 2
    readonly property bool shows: diameter > 0 && opacity > 0
}
