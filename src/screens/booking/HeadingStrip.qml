// SPDX-License-Identifier: MIT
import QtQuick
import Harrowlane

// A heading strip of the detail panel: bold ink text on a white strip with the standard inset.
Rectangle {
    property alias text: label.text

    implicitHeight: label.implicitHeight + 2 * Theme.inset
    color: Theme.white

    AppText {
        id: label
        Accessible.role: Accessible.Heading
        x: Theme.inset
        y: Theme.inset
        width: parent.width - 2 * Theme.inset
        textStyle: Theme.heading
        elide: Text.ElideRight
    }
}
