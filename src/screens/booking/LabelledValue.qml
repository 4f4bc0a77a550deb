// SPDX-License-Identifier: MIT
import QtQuick
import Harrowlane

// A label and its value, 5 apart, as the detail panel shows them.
Row {
    property alias label: labelText.text
    property alias value: valueText.text
    property alias valueStyle: valueText.textStyle

    spacing: 5

    AppText {
        id: labelText
        textStyle: Theme.detailLabel
    }
    AppText {
        id: valueText
        objectName: "value"
        textStyle: Theme.detailValue
    }
}
