// SPDX-License-Identifier: MIT
import QtQuick
import Harrowlane

// The app root: the desk's one window. Its first frame is the splash page alone; the navigation,
// the notice messenger and the main route are made behind the splash once that frame is on
// screen (see Desk).
Window {
    id: window

    width: 1280
    height: 720
    visible: true
    color: Theme.white

    // How long the splash shows before the main route takes its place.
    property alias handOverDelay: splash.handOverDelay

    // Sized, not anchored: the navigation takes it in and moves it during the page transition.
    SplashPage {
        id: splash
        width: window.width
        height: window.height
    }

    RoutePreparation {
        source: "AppShell.qml"
        splash: splash
    }
}
