// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import Harrowlane

// The reply bar: an attachment icon before a white, borderless reply field whose right end holds
// the "Send reply" button. What is typed stays in the field; nothing sends or clears it.
Item {
    id: bar

    property alias text: field.text

    implicitHeight: field.implicitHeight

    MaterialIcon {
        id: attachIcon
        anchors.verticalCenter: field.verticalCenter
        name: "attach_file"
        color: Theme.black54
    }

    TextField {
        id: field
        objectName: "replyField"
        anchors.left: attachIcon.right
        anchors.leftMargin: Theme.inset
        anchors.right: parent.right
        implicitHeight: 56
        leftPadding: 12
        rightPadding: sendButton.implicitWidth + 2 * 8
        topPadding: 0
        bottomPadding: 0
        verticalAlignment: TextInput.AlignVCenter
        color: Theme.replyText.color
        font: Theme.replyText.font
        selectByMouse: true
        Accessible.name: qsTr("Reply")
        // The hint is the field's placeholder, which screen readers read as its description (the
        // toolkit sets it so once one is on). The hint below draws it in its own size and colour,
        // so the style's copy of it stays transparent.
        Accessible.description: placeholderText
        placeholderText: qsTr("Write a reply")
        placeholderTextColor: Theme.transparent
        onTextEdited: {
            typing.edited(text)
            history.edited(text)
        }

        AccessibleTextEdits {
            id: typing
            objectName: "replyTyping"
            item: field
            text: field.text
        }

        // Undo keeps working for ordinary replies, and a long paste taken out again is not
        // kept in memory.
        UndoBudget {
            id: history
            item: field
            text: field.text
        }

        // The hint shows while the field is empty, in its own size and colour.
        AppText {
            objectName: "replyHint"
            x: field.leftPadding
            anchors.verticalCenter: parent.verticalCenter
            Accessible.ignored: true
            visible: !field.length && !field.preeditText
            text: field.placeholderText
            textStyle: Theme.replyHint
        }

        background: Rectangle {
            radius: 4
            color: Theme.white

            // The ring shows where the keyboard brought the focus, as on every control; a click
            // leaves the caret to show where typing goes.
            FocusRing {
                radius: 2
                shown: field.activeFocus && (field.focusReason === Qt.TabFocusReason
                                             || field.focusReason === Qt.BacktabFocusReason
                                             || field.focusReason === Qt.ShortcutFocusReason)
            }
        }

        // The button's box, 8 from the field's right end and centred on it, on whole device pixels.
        DevicePixelSnap {
            id: sendPlace
            item: field
            rect: Qt.rect(field.width - 8 - sendButton.implicitWidth, (field.height - sendButton.implicitHeight) / 2,
                          sendButton.implicitWidth, sendButton.implicitHeight)
        }
        AbstractButton {
            id: sendButton
            objectName: "sendButton"
            x: sendPlace.snappedRect.x
            y: sendPlace.snappedRect.y
            width: sendPlace.snappedRect.width
            height: sendPlace.snappedRect.height
            padding: 12
            focusPolicy: Qt.StrongFocus
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()

            PointingHand {}
            text: qsTr("Send reply")
            Accessible.role: Accessible.Button
            Accessible.name: text

            contentItem: AppText {
                Accessible.ignored: true
                text: sendButton.text
                textStyle: Theme.sendLabel
            }
            background: Rectangle {
                color: Theme.accentBlue

                InkRipple {
                    control: sendButton
                    color: Theme.white12
                }
                FocusRing {
                    shown: sendButton.visualFocus
                }
            }
        }
    }
}
