// SPDX-License-Identifier: GPL-3.0-or-later
#include "waylandeventthreads.h"

#if CENTROID_QT_WAYLAND_STOP_LEAVES_READ
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace Toolkit {

void EndBeforeWaylandThreadsStop(int exitCode)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    // _Exit flushes no stream and runs no destructor or exit handler, so whatever is still
    // buffered must be written out first.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

} // namespace Toolkit
#endif
