// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform.h"

#include <QtGlobal>

namespace Toolkit {

QByteArray DefaultPlatform(const DisplayEnvironment &environment)
{
    if (!environment.qpaPlatform.isEmpty())
        return {};
    // Either sign of Wayland is enough; X11 is then preferred only if DISPLAY names a server.
    const bool waylandSession =
        !environment.waylandDisplay.isEmpty() || environment.sessionType == "wayland";
    if (!waylandSession || environment.x11Display.isEmpty())
        return {};
    return QByteArrayLiteral("xcb;wayland");
}

void ChooseDefaultPlatform()
{
    const QByteArray platform =
        DefaultPlatform({qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"),
                         qgetenv("XDG_SESSION_TYPE"), qgetenv("DISPLAY")});
    // Left unset when the answer is empty, so Qt chooses as usual. Once set, programs started from
    // this one inherit the value too.
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}

} // namespace Toolkit
