// SPDX-License-Identifier: MIT
import QtQuick
import Harrowlane

// A label and its value, 5 apart, as the detail panel shows them. Screen readers read the two
// as one text, so that the value is never heard without its label.
Row {
    property alias label: labelText.text
    property alias value: valueText.text
    property alias valueColor: valueText.color

    spacing: 5
    Accessible.role: Accessible.StaticText
    Accessible.name: labelText.text + " " + valueText.text

    AppText {
        id: labelText
        Accessible.ignored: true
        color: Theme.black54
        font.pixelSize: 12
    }
    AppText {
        id: valueText
        objectName: "value"
        Accessible.ignored: true
        color: Theme.ink
        font.pixelSize: 12
    }
}
