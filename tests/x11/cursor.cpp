// SPDX-License-Identifier: MIT
// Moves the X pointer to a point of a window and prints the cursor the X server then shows, as the
// name the client gave it (the cursor theme's name, such as "hand2" or "xterm") and a digest of its
// picture: "NAME DIGEST", with "-" for a cursor without a name. With no point it only prints the
// cursor. The server draws whatever cursor the window under the pointer asked for last, so the
// caller reads until the window has answered the move.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s WINDOW-ID [X,Y]\n", argv[0]);
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    int eventBase = 0, errorBase = 0;
    if (!XFixesQueryExtension(display, &eventBase, &errorBase)) {
        std::fprintf(stderr, "the X server has no XFIXES extension\n");
        return 1;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    if (argc == 3) {
        int x = 0, y = 0;
        if (std::sscanf(argv[2], "%d,%d", &x, &y) != 2) {
            std::fprintf(stderr, "not a point: %s\n", argv[2]);
            return 2;
        }
        XWarpPointer(display, None, window, 0, 0, 0, 0, x, y);
        XSync(display, False);
    }
    XFixesCursorImage *cursor = XFixesGetCursorImage(display);
    if (!cursor) {
        std::fprintf(stderr, "the X server showed no cursor\n");
        return 1;
    }
    // FNV-1a over the picture's size, hot spot and pixels.
    std::uint64_t digest = 14695981039346656037ull;
    const auto mix = [&digest](std::uint64_t value) {
        for (int byte = 0; byte < 8; ++byte) {
            digest ^= (value >> (8 * byte)) & 0xff;
            digest *= 1099511628211ull;
        }
    };
    mix(cursor->width);
    mix(cursor->height);
    mix(cursor->xhot);
    mix(cursor->yhot);
    for (int i = 0; i < cursor->width * cursor->height; ++i)
        mix(cursor->pixels[i] & 0xffffffffu);
    std::printf("%s %016llx\n", cursor->name && *cursor->name ? cursor->name : "-",
                static_cast<unsigned long long>(digest));
    XFree(cursor);
    XCloseDisplay(display);
    return 0;
}
