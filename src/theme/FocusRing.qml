// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Templates as T
import Harrowlane

// The keyboard-focus mark: a ring in the desk's accent blue around the focused control.
Rectangle {
    required property T.Control control

    anchors.fill: parent
    color: Theme.transparent
    border.width: 2
    border.color: Theme.accentBlue
    visible: control.visualFocus
}
