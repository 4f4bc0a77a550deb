// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl

// Material ink for a control's background: the hover and focus highlight and the press ripple,
// kept inside the control's box.
Ripple {
    required property T.AbstractButton control

    clip: true
    width: parent.width
    height: parent.height
    pressed: control.pressed
    anchor: control
    active: control.enabled && (control.down || control.visualFocus || control.hovered)
    color: control.Material.rippleColor
}
