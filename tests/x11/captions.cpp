// SPDX-License-Identifier: MIT
// Watches an X server from before a client's window exists and prints what a task bar would learn
// of its caption: "shown" when the window is first shown, "renamed" for each caption it is given
// afterwards, for SECONDS after it is shown, then "caption: CAPTION" (_NET_WM_NAME where set, else
// WM_NAME). The server reports changes in the order it made them, so a caption given after the
// window was mapped always shows as a rename: with none, the last caption is the one the window
// had when it was mapped.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>

namespace {

std::string caption(Display *display, Window window)
{
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    for (const Atom property : {XInternAtom(display, "_NET_WM_NAME", False), XA_WM_NAME}) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(display, window, property, 0, 1024, False, property == XA_WM_NAME ? AnyPropertyType : utf8,
                               &type, &format, &items, &after, &data) == Success && data && format == 8) {
            std::string text(reinterpret_cast<char *>(data), items);
            XFree(data);
            return '"' + text + '"';
        }
        if (data)
            XFree(data);
    }
    return "none";
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SECONDS\n", argv[0]);
        return 2;
    }
    const auto watchFor = std::chrono::seconds(std::atoi(argv[1]));
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    std::printf("watching\n");
    std::fflush(stdout);

    std::set<Window> watched;
    Window shown = None;
    std::chrono::steady_clock::time_point shownAt;
    for (;;) {
        if (shown && std::chrono::steady_clock::now() - shownAt > watchFor)
            break;
        if (!XPending(display)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify && event.xcreatewindow.parent == DefaultRootWindow(display)) {
            // From here on every change of its properties is reported, in order with its mapping.
            XSelectInput(display, event.xcreatewindow.window, PropertyChangeMask);
            watched.insert(event.xcreatewindow.window);
        } else if (event.type == MapNotify && !shown && watched.count(event.xmap.window)) {
            shown = event.xmap.window;
            shownAt = std::chrono::steady_clock::now();
            std::printf("shown\n");
        } else if (event.type == PropertyNotify && shown && event.xproperty.window == shown
                   && (event.xproperty.atom == netWmName || event.xproperty.atom == XA_WM_NAME)) {
            std::printf("renamed\n");
        }
        std::fflush(stdout);
    }
    std::printf("caption: %s\n", caption(display, shown).c_str());
    XCloseDisplay(display);
    return 0;
}
