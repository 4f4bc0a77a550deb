// SPDX-License-Identifier: MIT
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Material
import Harrowlane

// Material ink for a control's background: the hover highlight and the press wave, kept inside
// the control's rounded box. It is drawn from plain rectangles and rectangular clips, so the
// OpenGL and the software renderer draw it alike.
Item {
    id: ink

    // The control whose background holds the ink.
    required property T.AbstractButton control
    // Rounds the ink's corners, and with them the highlight and the wave.
    property real cornerRadius: 0
    // A centred ink (an icon button's round one) sends its wave from its middle and no wider than
    // itself, so the wave never leaves the circle; any other sends it from the press point until it
    // covers the whole box.
    property bool centred: false
    // The control's ripple colour, which the ink inherits from it.
    property color color: Material.rippleColor

    readonly property bool highlighted: control.enabled && (control.down || control.visualFocus || control.hovered)
    readonly property real waveDiameter: centred ? Math.min(area.width, area.height)
                                                 : Math.sqrt(area.width * area.width + area.height * area.height)
    // A wide wave grows for longer, as if pushed by the same force.
    readonly property int growDuration: Math.round(1000 * Math.sqrt(waveDiameter / 2 / 1024))
    // Where the control is pressed, in the ink. The ink lies in the control's background, so plain
    // sums place the press in it; a point mapped between items would leave garbage on the script
    // heap at every press.
    readonly property real pressX: centred ? area.width / 2 : control.pressX - control.background.x - x - area.x
    readonly property real pressY: centred ? area.height / 2 : control.pressY - control.background.y - y - area.y

    width: parent.width
    height: parent.height

    // What the ink draws lies on whole device pixels, as the control's surface does, so that it
    // leaves no pixel of a neighbour changed when it fades.
    DevicePixelSnap {
        id: place
        item: ink
        rect: Qt.rect(0, 0, ink.width, ink.height)
    }
    Item {
        id: area
        x: place.snappedRect.x
        y: place.snappedRect.y
        width: place.snappedRect.width
        height: place.snappedRect.height
        clip: true

        // Hover, focus and press tint the whole ink: quickly in, slowly out.
        Rectangle {
            id: highlight
            objectName: "inkHighlight"
            anchors.fill: parent
            radius: ink.cornerRadius
            color: ink.color
            opacity: 0
            visible: opacity > 0

            states: State {
                name: "shown"
                when: ink.highlighted

                PropertyChanges {
                    highlight.opacity: 1
                }
            }
            transitions: [
                Transition {
                    to: "shown"

                    NumberAnimation {
                        property: "opacity"
                        duration: 120
                    }
                },
                Transition {
                    from: "shown"

                    NumberAnimation {
                        property: "opacity"
                        duration: 333
                    }
                }
            ]
        }

        // The wave of a held press.
        InkWave {
            id: wave
            objectName: "inkWave"
            inkWidth: area.width
            inkHeight: area.height
            fullDiameter: ink.waveDiameter
        }
        // The wave of a press let go before its own began: a click, or a tap on a touch screen.
        InkWave {
            id: tap
            objectName: "inkTapWave"
            inkWidth: area.width
            inkHeight: area.height
            fullDiameter: ink.waveDiameter
        }

        // The waves are drawn once in each band of the rounded box, clipped to it: together the bands
        // keep them within the rounded corners.
        RoundedBands {
            id: bands
            width: area.width
            height: area.height
            radius: ink.centred ? 0 : ink.cornerRadius
        }
        Repeater {
            model: bands.bands

            Item {
                id: band

                required property rect modelData

                x: modelData.x
                y: modelData.y
                width: modelData.width
                height: modelData.height
                clip: true
                visible: wave.shows || tap.shows

                Rectangle {
                    x: wave.left - band.x
                    y: wave.top - band.y
                    width: wave.diameter
                    height: wave.diameter
                    radius: wave.diameter / 2
                    color: ink.color
                    opacity: wave.opacity
                    visible: wave.shows
                }
                Rectangle {
                    x: tap.left - band.x
                    y: tap.top - band.y
                    width: tap.diameter
                    height: tap.diameter
                    radius: tap.diameter / 2
                    color: ink.color
                    opacity: tap.opacity
                    visible: tap.shows
                }
            }
        }
    }

    states: State {
        name: "pressed"
        when: ink.control.pressed

        // Taken once, when the press lands: the wave stays where it started while the pointer moves.
        PropertyChanges {
            wave.originX: ink.pressX
            wave.originY: ink.pressY
            explicit: true
        }
        PropertyChanges {
            wave.diameter: ink.waveDiameter
            wave.opacity: 1
        }
    }

    transitions: [
        // A press held for a moment (not one that turns into a drag) starts a new wave. The wait
        // is timed by the animation clock, like the growth after it, which a pause would not be.
        Transition {
            to: "pressed"

            SequentialAnimation {
                PropertyAction {
                    target: wave
                    properties: "diameter,opacity"
                    value: 0
                }
                NumberAnimation {
                    target: wave
                    property: "diameter"
                    to: 0
                    duration: 80
                }
                PropertyAction {
                    target: wave
                    property: "opacity"
                }
                NumberAnimation {
                    target: wave
                    property: "diameter"
                    from: 0
                    duration: ink.growDuration
                }
            }
        },
        // On release the wave finishes growing while it fades, and then has no size again.
        Transition {
            from: "pressed"

            SequentialAnimation {
                ParallelAnimation {
                    NumberAnimation {
                        target: wave
                        property: "diameter"
                        to: ink.waveDiameter
                        duration: 333
                    }
                    NumberAnimation {
                        target: wave
                        property: "opacity"
                        duration: 333
                    }
                }
                PropertyAction {
                    target: wave
                    properties: "diameter,originX,originY"
                }
            }
        }
    ]

    // A press let go before its wave began still shows one, quickly grown from where the press
    // landed; a press that a drag takes over shows none. Only the control's signals tell the two
    // apart, and only once the press has ended, so this is no state of the ink's.
    Connections {
        target: ink.control

        function onReleased() {
            if (wave.opacity === 0)
                tapping.restart()
        }
        // Return and Enter click the control without pressing it: the click shows the wave of a
        // quick press, from the ink's middle.
        function onClicked() {
            if (!ink.control.pressed && wave.opacity === 0 && !tapping.running)
                tapping.restart()
        }
    }
    SequentialAnimation {
        id: tapping

        // The held wave keeps the press's place until its own release has finished.
        PropertyAction {
            target: tap
            property: "originX"
            value: wave.originX
        }
        PropertyAction {
            target: tap
            property: "originY"
            value: wave.originY
        }
        PropertyAction {
            target: tap
            property: "opacity"
            value: 1
        }
        ParallelAnimation {
            NumberAnimation {
                target: tap
                property: "diameter"
                from: 0
                to: ink.waveDiameter
                duration: 225
                easing.type: Easing.OutQuad
            }
            SequentialAnimation {
                // Full strength for a moment, timed by the animation clock.
                NumberAnimation {
                    target: tap
                    property: "opacity"
                    to: 1
                    duration: 75
                }
                NumberAnimation {
                    target: tap
                    property: "opacity"
                    to: 0
                    duration: 258
                }
            }
        }
        PropertyAction {
            target: tap
            property: "diameter"
            value: 0
        }
    }
}
