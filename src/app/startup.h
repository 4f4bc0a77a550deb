// SPDX-License-Identifier: MIT
#pragma once

#include "typefaceservice.h"

#include <QIcon>
#include <QStringList>
#include <QUrl>

class QQmlEngine;
class QQuickWindow;
class TintedSvgProvider;
class WindowService;

// How the desk starts, in order, shared by the application, its tests and its benchmark:
//  1. configureApplication(): identity, the Material style and palette, the locale, the text type;
//  2. requestWindowSetup(): the desktop window's caption, minimum size and icon, sent ahead;
//  3. configureEngine() and load(): the app root, whose first frame is the splash alone;
//  4. once that frame is on screen: the typefaces, then the navigation and the main route are
//     made behind the splash (see RoutePreparation), which hands over to them after its delay.
namespace Startup {

// The desk's name on the desktop: its desktop entry's file name, its AppStream id and its
// Wayland app id, so a shell finds the entry, and with it the icon, for the desk's window.
inline constexpr QLatin1StringView applicationId{"com.harrowlane.desk"};

// Application-wide: identity, Material style and palette, the en_US locale and the text type.
// Call once, after the QGuiApplication exists and before any QML is loaded.
void configureApplication();

// The desk's icon in every drawn size, for its windows and the X11 task switcher.
QIcon applicationIcon();

// Registers typeface files (by default the bundled ones), once: the first call wins and later
// calls do nothing.
void registerTypefaces(const QStringList &files = TypefaceService::bundledFonts());

// The desktop window's icon, caption and minimum size, as the desk asks for them.
void requestWindowSetup(WindowService &service);

// Per engine: the module import path and the image providers for tinted icons and for pictures
// (owned by the engine).
TintedSvgProvider *configureEngine(QQmlEngine &engine);

// The app root.
QUrl mainUrl();

// Loads the app root in `engine` and finishes start-up around its first frame: the window
// requests go to its window, and once the splash's first frame is on screen the typefaces are
// registered and the rest of the desk is made behind the splash. Returns the window (owned by
// the caller), or null when the app root did not load, which is reported on the console.
QQuickWindow *load(QQmlEngine &engine, WindowService &windowService);

} // namespace Startup
