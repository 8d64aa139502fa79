// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// Qt's Wayland plugin reads the connection on two threads of its own, for the main queue and
// for frame events, each of which first announces the read to libwayland; libwayland then lets
// no reader go on until every announced reader has read or cancelled. At the end, the
// application object's destructor stops the main queue's thread: when the stop comes after the
// main thread announced a read for that thread but before the thread woke to poll, the thread
// ends without reading or cancelling (EventThread::waitForReading returns at m_quitting). The
// frame events' thread, woken by the desktop's last events, then waits in
// wl_display_read_events forever, and the destructor waits for it: the windows are gone from
// the screen, the process is not; rarely, and on busy cores. The fault is in Qt 6.4.2 and 6.8
// (Debian 12 and 13; under 6.4 the frame callbacks' workaround ends the process first) and in
// Qt's source as far as 6.9; so up to the Qt below, on Wayland the process ends once the event
// loop has, without the application object's destructor, its output flushed and its exit code
// kept; the desktop removes what is left of the windows as the connection closes. To see that
// it is needed: without it, every end of the end-to-end test e2e_mutter_exits_slow_threads
// (the event threads slowed after each wake) hangs on Debian 13, with the frame events' thread
// in wl_display_read_events.
// Wayland only: built where Wayland is (CENTROID_WAYLAND); elsewhere the call returns.
#define CENTROID_QT_WAYLAND_STOP_LEAVES_READ (QT_VERSION < QT_VERSION_CHECK(6, 10, 0))

namespace Toolkit {

// Call once the event loop has ended: where Qt's Wayland plugin can hang at its end, ends the
// process with the exit code; elsewhere returns.
#if defined(CENTROID_WAYLAND) && CENTROID_QT_WAYLAND_STOP_LEAVES_READ
void EndBeforeWaylandThreadsStop(int exitCode);
#else
inline void EndBeforeWaylandThreadsStop(int) {}
#endif

} // namespace Toolkit
