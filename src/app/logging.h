// SPDX-License-Identifier: MIT
#pragma once

#include <QLoggingCategory>

// Every category the desk writes to the console under, named "harrowlane.<area>". Warnings show in
// each; where a category says more when asked, QT_LOGGING_RULES=harrowlane.<area>.info=true turns
// that on.

// Start-up: the app root that did not load.
Q_DECLARE_LOGGING_CATEGORY(lcStartup)
// The renderer chosen before the window exists, and why (info).
Q_DECLARE_LOGGING_CATEGORY(lcRender)
// The input method chosen before the windowing platform starts, and why (info).
Q_DECLARE_LOGGING_CATEGORY(lcInputMethod)
// The window's caption, minimum size and icon; why the window does not fit a screen (info).
Q_DECLARE_LOGGING_CATEGORY(lcWindow)
// Typefaces that could not be registered.
Q_DECLARE_LOGGING_CATEGORY(lcTypeface)
// The splash's hand-over; a delay that ended before the desk was made (info).
Q_DECLARE_LOGGING_CATEGORY(lcHandOver)
// The main route made behind the splash.
Q_DECLARE_LOGGING_CATEGORY(lcRoute)
// The shared selection.
Q_DECLARE_LOGGING_CATEGORY(lcMenu)
// Pictures that are missing, broken or too large.
Q_DECLARE_LOGGING_CATEGORY(lcPictures)
// Tinted icons that are missing or broken.
Q_DECLARE_LOGGING_CATEGORY(lcTint)
// Icon names without a glyph.
Q_DECLARE_LOGGING_CATEGORY(lcIcons)
