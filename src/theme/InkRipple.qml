// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Harrowlane

// Material ink for a control's background: the hover highlight, the press ripple and the
// keyboard-focus ring, kept inside the control's box.
Item {
    id: ink

    required property T.AbstractButton control
    // Rounds both the ink's clip and the focus ring.
    property real cornerRadius: 0
    property color color: control.Material.rippleColor

    readonly property bool highlighted: control.enabled && (control.down || control.visualFocus || control.hovered)
    // The software renderer draws the ripple's waves and highlight away from their item, so
    // there the ink is a plain highlight.
    readonly property bool drawsRipples: GraphicsInfo.api !== GraphicsInfo.Software

    clip: true
    width: parent.width
    height: parent.height

    // Where it is not drawn it has no size either: the software renderer would otherwise keep a
    // picture of its background as large as the control.
    Ripple {
        width: ink.drawsRipples ? ink.width : 0
        height: ink.drawsRipples ? ink.height : 0
        visible: ink.drawsRipples
        clipRadius: ink.cornerRadius
        pressed: ink.control.pressed
        anchor: ink.control
        active: ink.highlighted
        color: ink.color
    }

    Rectangle {
        anchors.fill: parent
        visible: !ink.drawsRipples && ink.highlighted
        radius: ink.cornerRadius
        color: ink.color
    }

    FocusRing {
        control: ink.control
        radius: ink.cornerRadius
    }
}
