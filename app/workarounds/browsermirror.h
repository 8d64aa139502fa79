// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

class QWidget;

// Qt's browser platform (seen in Qt 6.8.2, Debian 13's; the same up to Qt 6.10 at least) mirrors
// the widgets into the page for the browser's accessibility tree only after a visually hidden
// "Enable Screen Reader" button of a window is pressed: a screen reader would find a page without
// a control. Here the button is pressed for the user as the main window shows, so that the mirror
// is there from the start. Bounded to the Qt versions seen with the button and the next ones; the
// browser end-to-end test (tests/web/) reads the mirror in Chromium's accessibility tree.
#if defined(Q_OS_WASM) && QT_VERSION < QT_VERSION_CHECK(6, 12, 0)
#define CENTROID_QT_BROWSER_MIRROR_OPT_IN 1
#else
#define CENTROID_QT_BROWSER_MIRROR_OPT_IN 0
#endif

namespace Toolkit {

// Call after showing the main window, WINDOW, the only one shown then; elsewhere it does nothing.
#if CENTROID_QT_BROWSER_MIRROR_OPT_IN
void OpenAccessibleMirror(QWidget *window);
#else
inline void OpenAccessibleMirror(QWidget *) {}
#endif

} // namespace Toolkit
