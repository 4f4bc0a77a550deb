// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Harrowlane

// A Material text button: a label, optionally led by an icon glyph, on a flat background.
Button {
    id: button

    property color labelColor: Material.accentColor
    property real labelSize: Theme.labelLarge.pixelSize
    property color fillColor: Theme.transparent
    property string iconName
    property real iconSize: Theme.iconSize
    property color iconColor: labelColor

    flat: true
    topInset: 0
    bottomInset: 0
    leftPadding: 8
    rightPadding: 8
    topPadding: 0
    bottomPadding: 0
    font: Theme.labelLarge
    focusPolicy: Qt.StrongFocus

    Accessible.role: Accessible.Button
    Accessible.name: text

    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Item {
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight

        Row {
            id: label
            anchors.centerIn: parent
            spacing: button.iconName && button.text ? 8 : 0

            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: button.iconName !== ""
                name: button.iconName
                size: button.iconSize
                color: button.iconColor
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                Accessible.ignored: true
                visible: button.text !== ""
                text: button.text
                color: button.labelColor
                font.family: button.font.family
                font.weight: button.font.weight
                font.letterSpacing: button.font.letterSpacing
                font.pixelSize: button.labelSize
            }
        }
    }

    background: Rectangle {
        implicitWidth: 64
        implicitHeight: 36
        radius: 4
        color: button.fillColor

        InkRipple {
            control: button
            cornerRadius: 4
        }
    }
}
