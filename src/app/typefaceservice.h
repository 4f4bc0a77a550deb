// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// Makes the bundled faces (Poppins and the Material icon font) available to the text renderer.
// A face that cannot be registered is reported on the console; text then falls back to the
// platform's default face with the same sizes, weights and colours.
namespace TypefaceService {

// The bundled font files, as resource paths.
QStringList bundledFonts();

// Registers each file; returns how many of them could be registered.
int registerFonts(const QStringList &paths);

} // namespace TypefaceService
