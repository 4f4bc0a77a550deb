// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import Harrowlane

// Everything the desk needs after its first frame, made in the background while the splash is
// on screen: the navigation that holds the splash and then the main route, the notice messenger
// every page can use, and the main route itself, made ahead so the hand-over is only the page
// transition.
Item {
    id: shell
    objectName: "appShell"
    anchors.fill: parent
    // Beneath the splash until the navigation takes it in, so nothing half-made shows over it.
    z: -1

    required property SplashPage splash

    SnackBarMessenger {
        id: notices
        objectName: "messenger"
    }

    // Drawn once beneath the opaque splash, so its pictures, glyphs and shaders are ready, then
    // hidden until the navigation shows it: no focus, pointer input or screen reader reaches it
    // before the hand-over.
    MainRoute {
        id: mainRoute
        width: shell.width
        height: shell.height
        visible: !drawnAhead.drawn || mainRoute.StackView.view !== null
        messenger: notices
    }

    DrawnAhead {
        id: drawnAhead
        item: mainRoute
    }

    StackView {
        id: navigation
        objectName: "navigation"
        anchors.fill: parent
        initialItem: shell.splash
        // To a screen reader the stack is no element; its pages are.
        Accessible.ignored: true

        // The main route slides and fades in as a Material page does, but its fade stops a hair
        // short of opaque and is then set to opaque: the software scene graph takes an opacity
        // within a hair of the one it drew last as unchanged, so an eased fade could leave the
        // whole page drawn a step off every colour for good.
        replaceEnter: Transition {
            NumberAnimation {
                property: "x"
                from: (navigation.mirrored ? -0.5 : 0.5) * navigation.width
                to: 0
                duration: 200
                easing.type: Easing.OutCubic
            }
            SequentialAnimation {
                NumberAnimation {
                    property: "opacity"
                    from: 0
                    to: 0.99
                    duration: 200
                    easing.type: Easing.OutCubic
                }
                PropertyAction {
                    property: "opacity"
                    value: 1
                }
            }
        }
    }

    // Made in the background, the shell's parts are completed one at a time with frames between
    // them; it is whole once this is set.
    property bool complete: false
    Component.onCompleted: shell.complete = true

    // The splash is released once it has handed over. A delay that ended while the shell was
    // still being made (a slow start) hands over once the shell is whole: the navigation holds
    // the splash and the hand-over is listened to.
    Binding {
        target: shell.splash?.handOver ?? null
        property: "ready"
        value: shell.complete
    }

    // The splash is released only once the navigation has come to rest after the hand-over.
    Binding {
        target: shell.splash?.handOver ?? null
        property: "transitionRunning"
        value: navigation.busy
    }

    Connections {
        target: shell.splash?.handOver ?? null
        function onDue() {
            navigation.replace(shell.splash, mainRoute)
        }
    }

    // Above everything in the window, hidden until a notice comes.
    SnackBarHost {
        messenger: notices
    }
}
