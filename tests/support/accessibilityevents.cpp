// SPDX-License-Identifier: MIT
#include "accessibilityevents.h"

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

// Routes accessibility updates to record() while an AccessibilityEvents object lives. The
// constructor installs the handler and activates the platform's accessibility, if it has any; the
// destructor undoes both.
QPlatformAccessibility *platformAccessibility()
{
    return QGuiApplicationPrivate::platformIntegration()->accessibility();
}

} // namespace

AccessibilityEvents::AccessibilityEvents()
{
    // The handler is a plain function with no object of its own, so this is set before updates can
    // arrive.
    s_current = this;
    m_previous = QAccessible::installUpdateHandler(&record);
    if (QPlatformAccessibility *platform = platformAccessibility())
        platform->setActive(true);
}

AccessibilityEvents::~AccessibilityEvents()
{
    if (QPlatformAccessibility *platform = platformAccessibility())
        platform->setActive(false);
    QAccessible::installUpdateHandler(m_previous);
    s_current = nullptr;
}
