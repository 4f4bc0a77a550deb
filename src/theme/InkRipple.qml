// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import Harrowlane

// Material ink for a control's background: the hover highlight, the press ripple and the
// keyboard-focus ring, kept inside the control's box.
Ripple {
    id: ink

    required property T.AbstractButton control
    // Rounds both the ink's clip and the focus ring.
    property real cornerRadius: 0

    clip: true
    clipRadius: cornerRadius
    width: parent.width
    height: parent.height
    pressed: control.pressed
    anchor: control
    active: control.enabled && (control.down || control.visualFocus || control.hovered)
    color: control.Material.rippleColor

    FocusRing {
        control: ink.control
        radius: ink.cornerRadius
    }
}
