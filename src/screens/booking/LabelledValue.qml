// SPDX-License-Identifier: MIT
import QtQuick
import Harrowlane

// A label and its value, 5 apart, as the detail panel shows them. Screen readers read the two
// as one text, so that the value is never heard without its label.
Row {
    property alias label: labelText.text
    property alias value: valueText.text
    property alias valueStyle: valueText.textStyle

    spacing: 5
    Accessible.role: Accessible.StaticText
    Accessible.name: labelText.text + " " + valueText.text

    AppText {
        id: labelText
        Accessible.ignored: true
        textStyle: Theme.detailLabel
    }
    AppText {
        id: valueText
        objectName: "value"
        Accessible.ignored: true
        textStyle: Theme.detailValue
    }
}
