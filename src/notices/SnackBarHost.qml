// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import Harrowlane

// Shows the messenger's notices at the bottom of the window, sliding up and down as a Material
// snack bar does. It lives in the window's overlay above every popup, so a notice is never
// hidden behind a drawer or its scrim.
Rectangle {
    id: host
    objectName: "snackBar"

    required property SnackBarMessenger messenger

    // 0 while hidden below the window's bottom edge, 1 when fully shown.
    property real reveal: messenger.phase === SnackBarMessenger.Entering
                          || messenger.phase === SnackBarMessenger.Shown ? 1 : 0

    parent: Overlay.overlay
    z: 1
    y: parent ? parent.height - height * reveal : 0
    width: parent ? parent.width : 0
    height: notice.implicitHeight + 2 * 14
    visible: messenger.phase !== SnackBarMessenger.Hidden
    color: Theme.navy

    Behavior on reveal {
        NumberAnimation {
            duration: host.messenger.enterDuration
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.4, 0.0, 0.2, 1.0, 1.0, 1.0]
        }
    }

    // Screen readers read each notice as it appears.
    AccessibleAlert {
        objectName: "noticeAlert"
        item: notice
        active: host.visible
        text: host.messenger.text
    }

    AccessNotice {
        id: notice
        x: 16
        y: 14
        width: host.width - 16 - 8
        text: host.messenger.text
        // Linux screen readers speak a notification as it is shown; an alert's own event does
        // not reach them.
        Accessible.role: Accessible.Notification
        Accessible.name: host.messenger.text
        // Nothing of it is read before the first notice is asked for.
        Accessible.ignored: !host.messenger.requested
    }
}
