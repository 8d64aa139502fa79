// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// Qt's browser platform (seen in Qt 6.8.2, Debian 13's; its window stack knows no owners up to
// Qt 6.10 at least) raises a clicked window above all others, also above the windows it owns,
// which every desktop keeps above their owner: the point entry and about windows would go behind
// the main window when it is clicked. Here each press on a window and each activation of one
// raises its visible owned windows back above it, in the order they were last active, within the
// same browser event, so that no frame shows them behind. Bounded to the Qt versions seen with
// the fault and the next ones; the browser end-to-end test (tests/web/) shows the windows'
// order after a click on the main window.
#if defined(Q_OS_WASM) && QT_VERSION < QT_VERSION_CHECK(6, 12, 0)
#define CENTROID_QT_BROWSER_STACKS_OWNERS_ABOVE 1
#else
#define CENTROID_QT_BROWSER_STACKS_OWNERS_ABOVE 0
#endif

namespace Toolkit {

// Call once the application object exists; elsewhere it does nothing.
#if CENTROID_QT_BROWSER_STACKS_OWNERS_ABOVE
void KeepOwnedWindowsAbove();
#else
inline void KeepOwnedWindowsAbove() {}
#endif

} // namespace Toolkit
