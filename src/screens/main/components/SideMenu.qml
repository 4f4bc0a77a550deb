// SPDX-License-Identifier: MIT
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Harrowlane

// The side menu: who is signed in, then the desk's eight sections. Only "Bookings" is open to
// the signed-in user; every other entry answers with the access notice. Header and entries
// scroll as one; the entries alone form the list a screen reader counts ("2 of 8"). The menu
// keeps its own keyboard focus: given the focus, as in the open drawer, it passes it to the
// current section, and it never takes the desk's from the selected booking.
FocusScope {
    id: menu
    objectName: "sideMenu"

    // Where the access notices go; the menu's frame sets it.
    property SnackBarMessenger messenger

    Rectangle {
        anchors.fill: parent
        color: Theme.navy
    }

    SideMenuModel {
        id: entries
        onAccessDenied: menu.messenger?.showAccessNotice()
    }

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.height
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.VerticalFlick

        Column {
            id: content
            width: parent.width

            MenuHeader {
                width: content.width
            }
            // Up and Down move the keyboard focus between the entries.
            EntryList {
                objectName: "sectionList"
                width: content.width
                Accessible.name: qsTr("Sections")

                Repeater {
                    model: entries
                    DrawerListTile {
                        required property int index
                        width: content.width
                        focus: current
                        onClicked: entries.activate(index)
                    }
                }
            }
        }

        // Shows where the menu stands while it scrolls; it carries nothing for a screen reader.
        ScrollIndicator.vertical: ScrollIndicator {
            Accessible.ignored: true
        }
    }
}
