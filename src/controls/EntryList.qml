// SPDX-License-Identifier: MIT
import QtQuick

// A column of entries that screen readers count as one list and that the keyboard's Up and Down
// walk through, entry by entry in the order Tab takes, stopping at the first and the last. The
// entries are its own children that take the focus.
Column {
    id: list

    // Up or Down took the keyboard focus to `entry`.
    signal stepped(Item entry)

    function step(forward: bool) {
        const from = Window.activeFocusItem
        const next = from?.nextItemInFocusChain(forward) ?? null
        // Past either end the chain leaves the list, or in a drawer wraps round to its other
        // end: the focus stays where it is.
        if (next?.parent !== list || (next.y > from.y) !== forward)
            return
        next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
        stepped(next)
    }

    Accessible.role: Accessible.List

    Keys.onUpPressed: step(false)
    Keys.onDownPressed: step(true)
}
