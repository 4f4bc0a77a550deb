// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls

// What any Qt Quick Controls app pays: an empty Material window. Its one label changes its text
// on every tap, as the desk's selection does.
ApplicationWindow {
    width: 1280
    height: 720
    visible: true

    Label {
        id: label
        objectName: "label"
        property int taps: 0
        text: taps % 2 ? "Second" : "First"
    }

    MouseArea {
        objectName: "tapArea"
        anchors.fill: parent
        onClicked: ++label.taps
    }
}
