// SPDX-License-Identifier: MIT
import QtQuick
import Harrowlane

// One Material icon glyph, named by its Material name, in a square box of its size.
Text {
    id: icon

    // The Material name, e.g. "lock".
    property string name
    property real size: Theme.iconSize

    width: size
    height: size
    text: MaterialIcons.glyph(name)
    color: Theme.navy
    font.family: MaterialIcons.family
    font.pixelSize: size
    font.letterSpacing: 0
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
