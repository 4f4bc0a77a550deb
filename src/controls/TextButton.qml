// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import Harrowlane

// A Material text button: a label, optionally led by an icon glyph, on a flat background.
Button {
    id: button

    property textStyle labelStyle: Theme.buttonLabel
    property color fillColor: Theme.transparent
    property string iconName
    property real iconSize: Theme.iconSize
    property color iconColor: labelStyle.color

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

    PointingHand {}

    contentItem: ButtonLabel {
        iconName: button.iconName
        iconSize: button.iconSize
        iconColor: button.iconColor
        text: button.text
        textStyle: button.labelStyle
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
        FocusRing {
            radius: 2
            shown: button.visualFocus
        }
    }
}
