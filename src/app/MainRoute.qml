// SPDX-License-Identifier: MIT
import QtQuick
import Harrowlane

// The main route's page: it owns the desk's one MenuController and shows the main screen.
Item {
    id: route
    objectName: "mainRoute"

    required property SnackBarMessenger messenger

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
