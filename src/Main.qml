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
            nextRoute: mainRoute
        }
    }

    Component {
        id: mainRoute
        MainRoute {
            messenger: notices
        }
    }

    SnackBarHost {
        messenger: notices
    }
}
