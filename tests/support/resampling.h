// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QSize>

// A reference to hold drawn pictures against: the stored picture resized to the drawn size in one
// pass with the Lanczos filter (three lobes), the filter that photo tools use for a high-quality
// downscale. It is independent of everything the desk and Qt do to a picture (Qt's own smooth
// scaling is a box filter), so a picture that was resampled once, at the size it is drawn, comes
// close to it, and one that was resampled again on the way to the screen shows it.
namespace Resampling {

// `source` resized to `size` (each side scaled on its own, as a stretched picture is), filtered
// with the Lanczos-3 kernel widened by the scale, on premultiplied colour; ARGB32 premultiplied.
QImage lanczos(const QImage &source, QSize size);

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

} // namespace Resampling
