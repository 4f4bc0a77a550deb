// SPDX-License-Identifier: MIT
#include "app/logging.h"

// Those with a minimum level stay silent below warnings until the user asks for more.
Q_LOGGING_CATEGORY(lcStartup, "harrowlane.startup")
Q_LOGGING_CATEGORY(lcRender, "harrowlane.render", QtWarningMsg)
Q_LOGGING_CATEGORY(lcInputMethod, "harrowlane.inputmethod", QtWarningMsg)
Q_LOGGING_CATEGORY(lcWindow, "harrowlane.window", QtWarningMsg)
Q_LOGGING_CATEGORY(lcTypeface, "harrowlane.typeface")
Q_LOGGING_CATEGORY(lcHandOver, "harrowlane.splash", QtWarningMsg)
Q_LOGGING_CATEGORY(lcRoute, "harrowlane.route")
Q_LOGGING_CATEGORY(lcMenu, "harrowlane.menu")
Q_LOGGING_CATEGORY(lcPictures, "harrowlane.pictures")
Q_LOGGING_CATEGORY(lcTint, "harrowlane.images")
Q_LOGGING_CATEGORY(lcIcons, "harrowlane.icons")
