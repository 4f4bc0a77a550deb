// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import Harrowlane

// A Material icon button showing one glyph, with a round ink and a round focus ring around it.
ToolButton {
    id: button

    property string iconName
    property real iconSize: Theme.iconSize
    property color iconColor: Theme.navy

    padding: 8
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button

    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    PointingHand {}

    contentItem: MaterialIcon {
        name: button.iconName
        size: button.iconSize
        color: button.iconColor
    }

    background: Item {
        implicitWidth: 48
        implicitHeight: 48

        InkRipple {
            anchors.centerIn: parent
            width: 40
            height: 40
            cornerRadius: 20
            centred: true
            control: button
        }
        // Around the ink's circle, clear of the text beside the button. A circle is shorter than
        // the box around it, so its ring is a pixel thicker to mark as much as the box's edge would.
        FocusRing {
            inset: 4
            radius: width / 2
            border.width: 4
            shown: button.visualFocus
        }
    }
}
