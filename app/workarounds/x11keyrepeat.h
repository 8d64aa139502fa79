// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// On X11, a held key's repeats reach the program marked as repeats (isAutoRepeat()) however busy
// the machine, so that a held Space or Enter presses a control once. The X server sends each
// repeat as a release and a press with one time stamp; Qt's X11 plugin (qxcbkeyboard.cpp) takes
// the two for a repeat only when the press has already been read as it handles the release, and
// on busy cores it often has not: the release and the press then look real. The fault is in
// 6.4.2 and 6.8.2 (Debian 12 and 13), so up to the Qt below the server is asked to send repeats
// as presses alone (XKB's detectable auto-repeat, for the program's own connection), and a press
// of the key pressed last, with no release between, is handed on marked as a repeat, as Qt gives
// repeats on Windows. Elsewhere (natively on Wayland, where the client repeats keys itself;
// offscreen) and on an X server without XKB it changes nothing. Whether a Qt still has the fault
// is what tst_x11keyrepeat checks: it fails when a Qt within the bound marks a press read after
// the release (lower the bound) or one past it still does not (raise it). To see that it is
// needed: without it the keyboard end-to-end test's held Space on busy cores clicks many times.
#define CENTROID_QT_X11_REPEATS_LOOK_REAL (QT_VERSION < QT_VERSION_CHECK(6, 12, 0))

namespace Toolkit {

// Call once the application object exists.
#if defined(CENTROID_X11) && CENTROID_QT_X11_REPEATS_LOOK_REAL
void MarkKeyRepeats();
#else
inline void MarkKeyRepeats() {}
#endif

} // namespace Toolkit
