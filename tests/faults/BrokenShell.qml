// SPDX-License-Identifier: MIT
import QtQuick

// Stands in for the desk's shell in the fault tests: it names a type that does not exist.
Item {
    NoSuchPage {}
}
