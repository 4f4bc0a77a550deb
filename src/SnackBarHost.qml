// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import Harrowlane

// Shows the messenger's notices at the bottom of the window, sliding up and down as a Material
// snack bar does. It stacks above drawers, so a notice is never hidden behind a drawer's scrim.
Popup {
    id: host
    objectName: "snackBar"

    required property SnackBarMessenger messenger

    // 0 while hidden below the window's bottom edge, 1 when fully shown.
    property real reveal: messenger.phase === SnackBarMessenger.Entering
                          || messenger.phase === SnackBarMessenger.Shown ? 1 : 0

    Behavior on reveal {
        NumberAnimation {
            duration: host.messenger.enterDuration
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.4, 0.0, 0.2, 1.0, 1.0, 1.0]
        }
    }

    parent: Overlay.overlay
    x: 0
    y: parent ? parent.height - height * reveal : 0
    z: 1
    width: parent ? parent.width : 0
    modal: false
    focus: false
    closePolicy: Popup.NoAutoClose
    padding: 0
    topPadding: 14
    bottomPadding: 14
    leftPadding: 16
    rightPadding: 8
    enter: null
    exit: null
    visible: messenger.phase !== SnackBarMessenger.Hidden

    background: Rectangle {
        color: Theme.navy
    }

    contentItem: AccessNotice {
        text: host.messenger.text
        Accessible.role: Accessible.AlertMessage
        Accessible.name: host.messenger.text
    }
}
