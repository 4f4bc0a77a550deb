// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import Harrowlane

// The first page: the splash picture with a loading indicator; after the hand-over delay it
// replaces itself with the main route.
Page {
    id: splashPage
    objectName: "splashPage"

    // The route that takes the splash page's place, and what it is created with.
    required property Component nextRoute
    property var nextRouteProperties: ({})

    Image {
        id: picture
        objectName: "splashPicture"
        anchors.fill: parent
        source: "qrc:/assets/img/bg.png"
        fillMode: Image.PreserveAspectCrop
        cache: false
        Accessible.ignored: true
    }

    // One of each kind of thing the next route's first frames draw (text, a rounded edge, a
    // translucent picture), made once the route is compiled and drawn behind the opaque picture
    // only while the picture is shown: the graphics driver compiles their shaders during the
    // splash instead of during the hand-over, and nothing of them is ever seen.
    Loader {
        z: -1
        active: picture.status === Image.Ready && splashPage.nextRoute.status === Component.Ready
        visible: splashPage.StackView.status === StackView.Active
        opacity: 0.5
        Accessible.ignored: true
        sourceComponent: Item {
            Text {
                text: "Ag"
                font: Theme.bodyMedium
            }
            Rectangle {
                x: 30
                width: 10
                height: 10
                radius: 5
                color: Theme.blue
            }
            Image {
                x: 50
                width: 10
                height: 10
                fillMode: Image.PreserveAspectFit
                source: "qrc:/assets/img/logo.png"
            }
        }
    }

    FoldingCube {
        objectName: "loadingIndicator"
        // The right edge sits W / 2.2 from the page's right edge, 150 below its top.
        x: splashPage.width - splashPage.width / 2.2 - width
        y: 150
        width: 50
        height: 50
        color: Theme.navy
        duration: 2400
        Accessible.role: Accessible.Animation
        Accessible.name: qsTr("Loading")
    }

    HandOver {
        page: splashPage
        ready: splashPage.nextRoute.status === Component.Ready
        onDue: splashPage.StackView.view.replace(splashPage, splashPage.nextRoute, splashPage.nextRouteProperties)
    }
}
