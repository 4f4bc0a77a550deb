// SPDX-License-Identifier: MIT
import QtQuick
import Harrowlane

// The first page: the splash picture with a loading indicator. It needs nothing of the controls
// or their style, so the window's first frame waits for it alone. After the hand-over delay its
// HandOver tells the navigation to put the main route in its place.
Item {
    id: splashPage
    objectName: "splashPage"

    readonly property alias handOver: handOver
    // How long the page shows before it hands over, from its first frame on screen.
    property alias handOverDelay: handOver.delay

    // Pointer input stays on the splash; nothing beneath it reacts.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Image {
        objectName: "splashPicture"
        anchors.fill: parent
        source: Pictures.picture("assets/img/bg.png")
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
        id: handOver
        page: splashPage
        ready: false
    }
}
