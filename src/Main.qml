// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import Harrowlane

// The app root: the window, its theme, the notice messenger every page can use, and the
// navigation from the splash page to the main route.
ApplicationWindow {
    id: window

    width: 1280
    height: 720
    visible: true
    color: Theme.white
    font: Theme.bodyMedium

    SnackBarMessenger {
        id: notices
    }

    StackView {
        id: stack
        objectName: "navigation"
        anchors.fill: parent
        initialItem: splashRoute
    }

    Component {
        id: splashRoute
        SplashPage {
            nextRoute: mainRoute.component
            nextRouteProperties: ({ messenger: notices })
        }
    }

    // Compiled while the splash is shown, so the first frame waits for the splash alone.
    PreparedRoute {
        id: mainRoute
        source: "MainRoute.qml"
        window: window
    }

    // Built with the first notice, so the splash's first frame lays out no text at all.
    Loader {
        active: notices.requested
        sourceComponent: SnackBarHost {
            messenger: notices
        }
    }
}
