// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Toolkit {

// On X11, a held key's repeats reach the program marked as repeats (isAutoRepeat()) however busy
// the machine, so that a held Space or Enter presses a control once. The X server sends each
// repeat as a release and a press with one time stamp; Qt's X11 plugin (6.4 to 6.8 at least)
// takes the two for a repeat only when the press has already been read as it handles the
// release, and on busy cores it often has not: the release and the press then look real. Here the
// server is asked to send repeats as presses alone (XKB's detectable auto-repeat, for the program's
// own connection), and a press of the key pressed last, with no release between, is handed on
// marked as a repeat, as Qt gives repeats on Windows. Elsewhere (natively on Wayland, where the
// client repeats keys itself; offscreen) and on an X server without XKB it changes nothing. Call
// once the application object exists. Needed while Qt's X11 keyboard (qxcbkeyboard.cpp) finds
// repeats so: without it the keyboard end-to-end test's held Space on busy cores clicks many times.
#ifdef CENTROID_X11
void MarkKeyRepeats();
#else
inline void MarkKeyRepeats() {}
#endif

} // namespace Toolkit
