// SPDX-License-Identifier: MIT
import QtQuick
import Harrowlane

// A box of the detail panel with its one-pixel shadow line just below it.
Rectangle {
    Rectangle {
        y: parent.height
        width: parent.width
        height: 1
        color: Theme.black12
    }
}
