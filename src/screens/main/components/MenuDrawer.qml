// SPDX-License-Identifier: MIT
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Templates as T
import Harrowlane

// The side menu as the narrow layout's drawer, on the menu's navy, over a darkened desk.
Drawer {
    id: drawer
    objectName: "sideDrawer"

    property SnackBarMessenger messenger

    width: Math.min(Theme.drawerWidth, parent ? parent.width : Theme.drawerWidth)
    height: parent ? parent.height : 0
    Material.background: Theme.navy
    // The open drawer is modal: it takes the keyboard focus, on the current section, and Tab
    // stays within it.
    focus: true
    // The style's shadow is an effect only OpenGL draws; the drawer casts its own below.
    Material.elevation: 0
    // The menu fills the drawer from edge to edge on its own navy surface, whatever corners and
    // margins the style's drawer has.
    topPadding: 0
    bottomPadding: 0
    background: Rectangle {
        color: Theme.navy

        // The shadow the drawer casts on the page, fading away from its edge.
        Rectangle {
            x: parent.width
            width: 24
            height: parent.height
            gradient: Gradient {
                orientation: Gradient.Horizontal

                GradientStop {
                    position: 0
                    color: Theme.black38
                }
                GradientStop {
                    position: 0.3
                    color: Theme.black12
                }
                GradientStop {
                    position: 1
                    color: Theme.transparent
                }
            }
        }
    }

    // Where the keyboard's focus was when the drawer opened: it goes back there once the drawer has
    // gone. Escape gives it back at once and shows it with its ring, as the keyboard is in use.
    property Item focusBefore
    // Escape is the drawer's own, for that; a tap beside it closes it as a drawer's does, once it
    // is released.
    closePolicy: Popup.CloseOnReleaseOutside
    onAboutToShow: {
        focusBefore = drawer.parent?.Window.activeFocusItem ?? null
        // Opened from a control that shows the keyboard's focus, the keyboard is in use: the
        // current section shows its ring as the drawer comes in, once the drawer has taken the
        // focus as a popup does.
        if ((focusBefore as T.Control)?.visualFocus)
            Qt.callLater(drawer.showKeyboardFocus)
    }
    function showKeyboardFocus() {
        const focused = drawer.contentItem.Window.activeFocusItem as T.Control
        if (focused !== null)
            focused.focusReason = Qt.TabFocusReason
    }
    onClosed: {
        if (focusBefore && !focusBefore.activeFocus)
            focusBefore.forceActiveFocus(Qt.PopupFocusReason)
    }

    Shortcut {
        sequence: "Escape"
        enabled: drawer.visible && !drawer.closing
        onActivated: {
            drawer.focusBefore?.forceActiveFocus(Qt.ShortcutFocusReason)
            drawer.close()
        }
    }

    // Screen readers meet the drawer as the item that holds its content; it is named as the
    // button that opens it.
    Binding {
        target: drawer.contentItem.parent
        property: "Accessible.name"
        value: qsTr("Menu")
    }

    // From the moment it begins to close until it has gone, the drawer takes no input: a press
    // lands on the page beneath, however much of the drawer and its scrim still shows.
    readonly property bool closing: exit?.running ?? false
    enabled: !closing

    // The Material scrim darkens the page behind the drawer; on the drawer's way out it covers
    // nothing a press could land on.
    T.Overlay.modal: Rectangle {
        readonly property Item noArea: Item {}

        color: Theme.black54
        containmentMask: drawer.closing ? noArea : null
        Behavior on opacity { NumberAnimation { duration: 150 } }
    }

    SideMenu {
        anchors.fill: parent
        focus: true
        messenger: drawer.messenger
    }
}
