// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Qt's Wayland plugin before Qt 6.4.3 (Debian 12 has 6.4.2; Qt 6.8 on Debian 13 is fixed) frees a
// window's pending frame callback on the main thread when the window is hidden or destroyed,
// while its frame event thread may free the same callback as the desktop reports the frame
// done; libwayland then aborts ("wl_proxy_unref: Assertion `proxy->refcount > 0' failed") or
// the process crashes. A click on the main window's close button makes every window draw anew
// just before the end, so the end is where the callbacks are most often pending. So there the
// program ends with every window still shown: the close request ends the event loop, and the
// process then ends without hiding or destroying a window or Qt's Wayland connection, its
// output flushed and its exit code kept; the desktop removes the windows as the connection
// closes. Qt's fix: qtwayland's "Fix frame sync related to unprotected multithread access".
//
// Needed while the Qt built against is older than 6.4.3. To see the race, build without this
// workaround and run tests/e2e/run-wayland.sh exits PROGRAM 200: an end can abort or crash,
// rarely as a rule, and two in three do where the frame event thread is slowed just after it
// frees a callback (a preloaded wl_proxy_destroy that sleeps 20 ms on that thread).
// Wayland only: built where Wayland is (CENTROID_WAYLAND); elsewhere the event loop just runs.

#include <QApplication>

namespace Toolkit {

// Runs the event loop until the main window is closed and returns its exit code; where Qt's
// Wayland plugin has the race, ends the process with that code instead of returning.
#ifdef CENTROID_WAYLAND
int ExecAvoidingFrameCallbackRace(QWidget *mainWindow);
#else
inline int ExecAvoidingFrameCallbackRace(QWidget *)
{
    return QApplication::exec();
}
#endif

} // namespace Toolkit
