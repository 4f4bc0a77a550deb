// SPDX-License-Identifier: MIT
import QtQuick
import Harrowlane

// A label and its value, 5 apart, as the detail panel shows them.
Row {
    property alias label: labelText.text
    property alias value: valueText.text
    property alias valueColor: valueText.color

    spacing: 5

    AppText {
        id: labelText
        color: Theme.black54
        font.pixelSize: 12
    }
    AppText {
        id: valueText
        objectName: "value"
        color: Theme.ink
        font.pixelSize: 12
    }
}
