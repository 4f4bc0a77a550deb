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
        objectName: "splashPicture"
        anchors.fill: parent
        source: "qrc:/assets/img/bg.png"
        fillMode: Image.PreserveAspectCrop
        cache: false
        Accessible.ignored: true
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
