// SPDX-License-Identifier: MIT
import QtQuick
import Harrowlane

// Text in the desk's type: Poppins body text in navy unless a view says otherwise.
Text {
    color: Theme.navy
}
