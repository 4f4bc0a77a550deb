// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

// References to hold drawn pictures against, and how far a drawn picture is from one.
namespace Resampling {

// `stored` resized to `size` in one pass by Pillow's Lanczos filter (Image.resize with
// Resampling.LANCZOS; each side scaled on its own, as a stretched picture is), in full colour,
// with its transparency: what a picture resampled once, at the size it is drawn, looks like,
// made by a well-kept library the desk does not use. Run by Debian's Python, which has Pillow
// from python3-pil. A null image, with the reason on the console, when it cannot be made.
QImage lanczos(const QImage &stored, QSize size);

// `picture` drawn over `background` (of the same size): what a picture with transparency shows
// on screen.
QImage over(const QImage &picture, const QImage &background);

// How far a drawn picture is from a reference of the same size, over red, green and blue:
// the peak signal-to-noise ratio in dB (99 for identical pictures) and the mean absolute
// difference of a channel, from 0 to 255.
struct Difference
{
    double psnr = 0;
    double meanError = 0;
};
Difference compare(const QImage &drawn, const QImage &reference);

// A picture resampled once is at least this close to the one-pass reference (the desk's come to
// 48 dB and more at every ratio); one resampled again on the way to the screen, even by a tenth
// of a pixel, falls below it (40 dB for a thumbnail decoded at 41 pixels and drawn at 40.89).
constexpr double onePassPsnr = 45;

// How far what `frame` shows of a picture is from `stored` resized once to the device pixels
// `drawn` it covers: over the part of it that is `seen`, with `behind` (the frame without the
// picture) showing through its transparent parts.
Difference fromOnePass(const QImage &frame, const QImage &behind, const QImage &stored, QRect drawn, QRect seen);

} // namespace Resampling
