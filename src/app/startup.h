// SPDX-License-Identifier: MIT
#pragma once

#include "typefaceservice.h"

#include <QIcon>
#include <QStringList>
#include <QUrl>

class QQmlEngine;
class TintedSvgProvider;
class WindowService;

// What every start of the desk sets up, shared by the application, its tests and its benchmark.
namespace Startup {

// The desk's name on the desktop: its desktop entry's file name, its AppStream id and its
// Wayland app id, so a shell finds the entry, and with it the icon, for the desk's window.
inline constexpr QLatin1StringView applicationId{"com.harrowlane.desk"};

// Application-wide: identity, Material style, the en_US locale and the text type.
// Call once, after the QGuiApplication exists and before any QML is loaded.
void configureApplication();

// The desk's icon in every drawn size, for its windows and the X11 task switcher.
QIcon applicationIcon();

// Registers typeface files (by default the bundled ones), once: the first call wins and later
// calls do nothing. The splash draws no text, so the desk registers them after its first frame
// (see PreparedRoute).
void registerTypefaces(const QStringList &files = TypefaceService::bundledFonts());

// The desktop window's icon, caption and minimum size, as the desk asks for them.
void requestWindowSetup(WindowService &service);

// Per engine: the module import path and the tinted-icon image provider (owned by the engine).
TintedSvgProvider *configureEngine(QQmlEngine &engine);

// The app root.
QUrl mainUrl();

} // namespace Startup
