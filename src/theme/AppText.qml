// SPDX-License-Identifier: MIT
import QtQuick
import Harrowlane

// Text in the desk's type: navy Poppins body text unless a view gives it another of Theme's
// text styles. Screen readers read it as static text, in the order the views declare it; a text
// that is already another element's name or description is left out where it is used.
Text {
    property textStyle textStyle: Theme.body

    font: textStyle.font
    color: textStyle.color
    Accessible.role: Accessible.StaticText
    // An ignored text names nothing, so its changes are not announced either.
    Accessible.name: Accessible.ignored ? "" : text
}
