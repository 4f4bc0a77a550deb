// SPDX-License-Identifier: MIT
// Prints the colours an X11 window shows at the given points of the window, one "rrggbb" per
// line in the order given, so the console test can see what each of its steps did on screen.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// How far a channel mask lies from the lowest bit, and how wide it is.
int shiftOf(unsigned long mask)
{
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

int channel(unsigned long pixel, unsigned long mask)
{
    const unsigned long value = (pixel & mask) >> shiftOf(mask);
    const unsigned long maximum = mask >> shiftOf(mask);
    return maximum ? int(value * 255 / maximum) : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s WINDOW-ID X,Y [X,Y ...]\n", argv[0]);
        return 2;
    }
    struct Point
    {
        int x;
        int y;
    };
    std::vector<Point> points;
    for (int i = 2; i < argc; ++i) {
        Point point{};
        if (std::sscanf(argv[i], "%d,%d", &point.x, &point.y) != 2) {
            std::fprintf(stderr, "not a point: %s\n", argv[i]);
            return 2;
        }
        points.push_back(point);
    }

    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        std::fprintf(stderr, "no such window\n");
        return 1;
    }

    // One read of the box that holds every point.
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (const Point &point : points) {
        if (point.x < 0 || point.y < 0 || point.x >= attributes.width || point.y >= attributes.height) {
            std::fprintf(stderr, "%d,%d lies outside the %d x %d window\n", point.x, point.y, attributes.width,
                         attributes.height);
            return 1;
        }
        left = std::min(left, point.x);
        top = std::min(top, point.y);
        right = std::max(right, point.x);
        bottom = std::max(bottom, point.y);
    }
    XImage *image = XGetImage(display, window, left, top, unsigned(right - left + 1), unsigned(bottom - top + 1),
                              AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "cannot read the window\n");
        return 1;
    }
    for (const Point &point : points) {
        const unsigned long pixel = XGetPixel(image, point.x - left, point.y - top);
        std::printf("%02x%02x%02x\n", channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                    channel(pixel, image->blue_mask));
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}
