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
        // To a screen reader the stack is no element; its pages are.
        Accessible.ignored: true
    }

    Component {
        id: splashRoute
        SplashPage {
            nextRoute: mainRoute.component
            nextRouteProperties: ({ messenger: notices })

            // The pictures of the main screen's first frame, decoded off the GUI thread once its
            // route is compiled and held until the splash page goes, so that frame finds them in
            // the picture cache: the same sources, sizes and fill modes as its views ask for.
            Item {
                visible: false

                Repeater {
                    model: mainRoute.component.status === Component.Ready ? [
                        { name: "header", fillMode: Image.Stretch },
                        { name: "logo", fillMode: Image.PreserveAspectFit },
                        { name: "up1", fillMode: Image.PreserveAspectFit },
                        { name: "up2", fillMode: Image.PreserveAspectFit },
                        { name: "up3", fillMode: Image.PreserveAspectFit },
                        { name: "up4", fillMode: Image.PreserveAspectFit },
                        { name: "up5", fillMode: Image.PreserveAspectFit }
                    ] : []
                    Image {
                        asynchronous: true
                        fillMode: modelData.fillMode
                        source: "qrc:/assets/img/" + modelData.name + ".png"
                    }
                }
                Repeater {
                    model: mainRoute.component.status === Component.Ready ? menuEntries : null
                    Image {
                        asynchronous: true
                        sourceSize.height: 16
                        source: model.iconSource
                    }
                }
                SideMenuModel {
                    id: menuEntries
                }
            }
        }
    }

    // Compiled while the splash is shown, so the first frame waits for the splash alone.
    PreparedRoute {
        id: mainRoute
        source: "MainRoute.qml"
        window: window
        // The type of the main screen's first frame: the desk's sizes and weights, and its icons.
        faces: [
            Qt.font({ family: Theme.bodyMedium.family, pixelSize: 10 }),
            Qt.font({ family: Theme.bodyMedium.family, pixelSize: 12 }),
            Qt.font({ family: Theme.bodyMedium.family, pixelSize: 13 }),
            Qt.font({ family: Theme.bodyMedium.family, pixelSize: 13, bold: true }),
            Theme.bodyMedium,
            Theme.titleMedium,
            Qt.font({ family: Theme.bodyMedium.family, pixelSize: 17 }),
            Qt.font({ family: Theme.bodyMedium.family, weight: Theme.labelLarge.weight, pixelSize: 10 }),
            Qt.font({ family: Theme.bodyMedium.family, weight: Theme.labelLarge.weight, pixelSize: 12 }),
            { font: Qt.font({ family: MaterialIcons.family, pixelSize: 13 }),
              text: MaterialIcons.glyph("now_widgets") + MaterialIcons.glyph("lock") + MaterialIcons.glyph("more_vert") },
            { font: Qt.font({ family: MaterialIcons.family, pixelSize: 20 }),
              text: MaterialIcons.glyph("print") + MaterialIcons.glyph("check_circle") },
            { font: Qt.font({ family: MaterialIcons.family, pixelSize: 24 }), text: MaterialIcons.glyph("attach_file") }
        ]
    }

    // Built with the first notice, so the splash's first frame lays out no text at all.
    Loader {
        active: notices.requested
        sourceComponent: SnackBarHost {
            messenger: notices
        }
    }
}
