// SPDX-License-Identifier: MIT
import QtQuick
import Harrowlane

// Text in the desk's type: Poppins body text in navy unless a view says otherwise. Screen
// readers read it as static text, in the order the views declare it; a text that is already
// another element's name or description is left out where it is used.
Text {
    color: Theme.navy
    Accessible.role: Accessible.StaticText
    // An ignored text names nothing, so its changes are not announced either.
    Accessible.name: Accessible.ignored ? "" : text
}
