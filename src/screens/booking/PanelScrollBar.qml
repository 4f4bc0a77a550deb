// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import Harrowlane

// The detail panel's scroll bar: the Material scroll bar with a navy thumb in every state.
ScrollBar {
    id: bar

    contentItem: Rectangle {
        implicitWidth: bar.interactive ? 13 : 4
        implicitHeight: bar.interactive ? 13 : 4
        color: Theme.navy
        opacity: 0.0
    }
}
