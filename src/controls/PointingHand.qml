// SPDX-License-Identifier: MIT
import QtQuick

// The pointing hand over a control that can be pressed, as a desktop shows it: declared in the
// control, it covers the control's whole box. A disabled control takes no hover and keeps the
// arrow.
HoverHandler {
    cursorShape: Qt.PointingHandCursor
}
