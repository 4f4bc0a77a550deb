// SPDX-License-Identifier: MIT
import QtQuick
import Harrowlane

// A text button's content: its label, led by an icon glyph when it has one, centred in the
// button.
Item {
    id: content

    property string iconName
    property real iconSize: Theme.iconSize
    property color iconColor
    property string text
    property textStyle textStyle: Theme.buttonLabel

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    Row {
        id: row
        anchors.centerIn: parent
        spacing: content.iconName && content.text ? 8 : 0

        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: content.iconName !== ""
            name: content.iconName
            size: content.iconSize
            color: content.iconColor
        }
        // The button's own name says it already.
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            Accessible.ignored: true
            visible: content.text !== ""
            text: content.text
            textStyle: content.textStyle
        }
    }
}
