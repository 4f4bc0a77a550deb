// SPDX-License-Identifier: MIT
#pragma once

#include <QUrl>

class QQmlEngine;
class TintedSvgProvider;

// What every start of the desk sets up, shared by the application, its tests and its benchmark.
namespace Startup {

// Application-wide: identity, Material style, the en_US locale and the text type.
// Call once, after the QGuiApplication exists and before any QML is loaded.
void configureApplication();

// Registers the bundled typefaces, once; later calls do nothing. The splash draws no text, so the
// desk registers them after its first frame (see PreparedRoute).
void registerTypefaces();

// Per engine: the module import path and the tinted-icon image provider (owned by the engine).
TintedSvgProvider *configureEngine(QQmlEngine &engine);

// The app root.
QUrl mainUrl();

} // namespace Startup
