// SPDX-License-Identifier: MIT
#include "app/inputmethodchoice.h"

#include "app/logging.h"
#if defined(HARROWLANE_WITH_WAYLAND)
#include "app/waylandseat.h"
#endif

#include <QByteArray>
#include <QElapsedTimer>

namespace InputMethodChoice {

void apply()
{
#if defined(HARROWLANE_WITH_WAYLAND)
    // The platform the user names, where it is not Wayland, takes no input method from a
    // compositor.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (qEnvironmentVariableIsSet("QT_IM_MODULE") || (!platform.isEmpty() && !platform.startsWith("wayland")))
        return;
    QElapsedTimer timer;
    timer.start();
    const std::optional<bool> seat = compositorOffersSeat();
    if (seat == false) {
        qputenv("QT_IM_MODULE", "compose");
        qCInfo(lcInputMethod, "Qt's compose input method: the Wayland compositor offers no seat (asked in %.2f ms)",
               double(timer.nsecsElapsed()) / 1e6);
    }
#endif
}

} // namespace InputMethodChoice
