// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Material
import Harrowlane

// Material ink for a control's background: the hover highlight, the press wave and the
// keyboard-focus ring, kept inside the control's box. It is drawn from plain rectangles, so the
// OpenGL and the software renderer draw it alike.
Item {
    id: ink

    // The control whose background holds the ink.
    required property T.AbstractButton control
    // Rounds both the ink's clip and the focus ring.
    property real cornerRadius: 0
    // The control's ripple colour, which the ink inherits from it.
    property color color: Material.rippleColor

    readonly property bool highlighted: control.enabled && (control.down || control.visualFocus || control.hovered)
    // A round ink (an icon button's) sends its wave from its centre and no wider than itself, so
    // the wave never leaves the circle; any other sends it from the press point until it covers
    // the whole box.
    readonly property bool round: cornerRadius * 2 >= Math.min(width, height)
    readonly property real waveDiameter: round ? Math.min(width, height) : Math.sqrt(width * width + height * height)
    // A wide wave grows for longer, as if pushed by the same force.
    readonly property int growDuration: Math.round(1000 * Math.sqrt(waveDiameter / 2 / 1024))

    clip: true
    width: parent.width
    height: parent.height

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
                target: highlight
                opacity: 1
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

    // The press wave. At rest it has no size, so the software renderer keeps no picture of it, and
    // nothing animates.
    Rectangle {
        id: wave
        objectName: "inkWave"

        property real diameter: 0
        // Where the wave starts; it drifts to the middle as it grows.
        property real originX: ink.width / 2
        property real originY: ink.height / 2
        readonly property real grown: ink.waveDiameter > 0 ? Math.min(diameter / ink.waveDiameter, 1) : 1

        x: originX + (ink.width / 2 - originX) * grown - diameter / 2
        y: originY + (ink.height / 2 - originY) * grown - diameter / 2
        width: diameter
        height: diameter
        radius: diameter / 2
        color: ink.color
        opacity: 0
        visible: diameter > 0 && opacity > 0
    }

    states: State {
        name: "pressed"
        when: ink.control.pressed

        // Taken once, when the press lands: the wave stays where it started while the pointer moves.
        PropertyChanges {
            target: wave
            explicit: true
            // The ink lies in the control's background, so plain sums place the press in it; a
            // point mapped between items would leave garbage on the script heap at every press.
            originX: ink.round ? ink.width / 2 : ink.control.pressX - ink.control.background.x - ink.x
            originY: ink.round ? ink.height / 2 : ink.control.pressY - ink.control.background.y - ink.y
        }
        PropertyChanges {
            target: wave
            diameter: ink.waveDiameter
            opacity: 1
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

    FocusRing {
        control: ink.control
        radius: ink.cornerRadius
    }
}
