// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import Harrowlane

// The main route's page: it owns the desk's one MenuController and shows the main screen.
// Once it is the current page it takes the keyboard focus, which the main screen keeps on the
// selected card, so a screen reader starts there.
FocusScope {
    id: route
    objectName: "mainRoute"

    required property SnackBarMessenger messenger

    Binding {
        target: route.StackView.view
        property: "focus"
        value: true
        when: route.StackView.status === StackView.Active
    }

    MenuController {
        id: menuController
        objectName: "menuController"
    }

    MainScreen {
        anchors.fill: parent
        controller: menuController
        messenger: route.messenger
    }
}
