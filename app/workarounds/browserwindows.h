// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

class QWidget;

namespace Toolkit {

// Qt's browser platform (Qt 6.8, built from Debian 13's qt6-base 6.8.2) differs from the desktops
// in two ways that these make right. Only the browser edition builds them; elsewhere they do
// nothing. Both are needed while the browser end-to-end test (tests/web/) fails without them.
#ifdef Q_OS_WASM
// A click raises the window clicked above all others, also above the windows it owns, which a
// desktop keeps above their owner (Qt's window stack there knows no owners). Here each press on
// a window and each activation of one raises its visible owned windows back above it, in the
// order they were last active, within the same browser event, so nothing shows in between.
// Call once the application object exists.
void KeepOwnedWindowsAbove();

// Qt mirrors the widgets into the page for the browser's accessibility tree only after a visually
// hidden "Enable Screen Reader" button of a window is pressed, so a screen reader would find an
// empty page. This presses it for the user once the first window shows: the mirror is there from
// the start. Call after showing the main window, WINDOW, the only one shown then.
void OpenAccessibleMirror(QWidget *window);
#else
inline void KeepOwnedWindowsAbove() {}
inline void OpenAccessibleMirror(QWidget *) {}
#endif

} // namespace Toolkit
