// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import Harrowlane

// A Material icon button showing one glyph.
ToolButton {
    id: button

    property string iconName
    property real iconSize: Theme.iconSize
    property color iconColor: Theme.navy

    padding: 8
    focusPolicy: Qt.StrongFocus
    contentItem: MaterialIcon {
        name: button.iconName
        size: button.iconSize
        color: button.iconColor
    }
    Accessible.role: Accessible.Button
}
