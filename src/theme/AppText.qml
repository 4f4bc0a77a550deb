// SPDX-License-Identifier: MIT
import QtQuick
import Harrowlane

// Text in the desk's type: navy Poppins body text unless a view gives it another of Theme's
// text styles.
Text {
    property textStyle textStyle: Theme.body

    font: textStyle.font
    color: textStyle.color
}
