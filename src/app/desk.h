// SPDX-License-Identifier: MIT
#pragma once

#include "app/typefaceservice.h"
#include "splash/handover.h"

#include <QDateTime>
#include <QIcon>
#include <QStringList>

#include <functional>
#include <memory>

class QQmlEngine;
class QQuickWindow;
class WindowService;

// The desk as it starts and runs: its window service, its QML engine and its one window. The
// application, its tests, its benchmark and its screenshot renderer all start the desk through
// it, so each of them runs the desk a user gets; its options are their only seams.
//
// Start-up, in order: the application is readied once per process (identity, Material style and
// palette, renderer, locale, text type); the window's caption, icon and minimum size are asked
// for ahead; start() loads the app root, whose first frame is the splash alone; once that frame
// is on screen the typefaces are registered and the rest of the desk is made behind the splash
// (see RoutePreparation), which hands over to it after the delay.
class Desk
{
public:
    struct Options
    {
        // How long the splash shows, counted from its first frame on screen, in milliseconds.
        int handOverDelay = HandOver::defaultDelay;
        // Where the bookings' moving dates read the time (until they are first made); the
        // system clock when empty.
        std::function<QDateTime()> clock;
        // Whether the desk asks the desktop for its window's caption, icon and minimum size.
        bool windowRequests = true;
    };

    // The desk's name on the desktop: its desktop entry's file name, its AppStream id and its
    // Wayland app id, so a shell finds the entry, and with it the icon, for the desk's window.
    static constexpr QLatin1StringView applicationId{"com.harrowlane.desk"};

    // Readies the application and makes the engine; nothing is shown yet. Needs the
    // QGuiApplication.
    Desk();
    explicit Desk(Options options);
    ~Desk();

    // Loads the app root and shows its window. Returns the window, or null when the app root did
    // not load, which is reported on the console.
    QQuickWindow *start();

    QQmlEngine &engine() const { return *m_engine; }
    // The window, once started.
    QQuickWindow *window() const { return m_window.get(); }

    // What the windowing platform reads as it starts: the input method. Call before the
    // QGuiApplication exists.
    static void preparePlatform();

    // Application-wide: identity, Material style and palette, the renderer, the en_US locale and
    // the text type. Done once per process, before the first window; later calls do nothing.
    static void configureApplication();

    // The desk's icon in every drawn size, for its windows and the X11 task switcher.
    static QIcon applicationIcon();

    // Registers the bundled typefaces, once: later calls do nothing.
    static void registerTypefaces();

private:
    Options m_options;
    std::unique_ptr<WindowService> m_windowService;
    std::unique_ptr<QQmlEngine> m_engine;
    // Made by the engine, so it goes before it.
    std::unique_ptr<QQuickWindow> m_window;
};
