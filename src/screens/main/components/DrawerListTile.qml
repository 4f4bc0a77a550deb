// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Harrowlane

// One side-menu entry: its icon, its title and a lock. The current section is white with a
// navy title; every other entry shows its white icon and a red lock on the menu's navy.
ItemDelegate {
    id: tile

    required property string title
    // The entry's icon, tinted white; empty for the current entry, which shows a glyph instead.
    required property url iconSource
    required property bool current

    implicitHeight: 56
    leftPadding: 16
    rightPadding: 16
    topPadding: 0
    bottomPadding: 0
    focusPolicy: Qt.StrongFocus

    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    PointingHand {}
    // Ripples must show on the white current entry as well as on the navy ones.
    Material.theme: current ? Material.Light : Material.Dark

    Accessible.name: title
    Accessible.description: current ? qsTr("Current section") : qsTr("Admin access only")
    // The current section is the menu list's one selected entry.
    Accessible.selectable: true
    Accessible.selected: current

    contentItem: Item {
        // Leading icon in the standard 40-wide leading slot; the title follows with no gap.
        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: tile.current
            name: "now_widgets"
            size: Theme.listIconSize
            color: Theme.navy
        }
        Image {
            objectName: "entryIcon"
            anchors.verticalCenter: parent.verticalCenter
            visible: !tile.current
            height: 16
            sourceSize.height: 16
            source: tile.iconSource
            Accessible.ignored: true
        }
        AppText {
            objectName: "entryTitle"
            Accessible.ignored: true
            x: 40
            anchors.verticalCenter: parent.verticalCenter
            // Up to the lock at the right end.
            width: parent.width - Theme.listIconSize - x
            text: tile.title
            textStyle: tile.current ? Theme.currentMenuEntry : Theme.menuEntry
            elide: Text.ElideRight
        }
        MaterialIcon {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            name: "lock"
            size: Theme.listIconSize
            color: tile.current ? Theme.white12 : Theme.red
        }
    }

    background: Rectangle {
        color: tile.current ? Theme.white : Theme.transparent

        InkRipple {
            control: tile
        }
        FocusRing {
            shown: tile.visualFocus
            darkSurface: !tile.current
        }
    }
}
