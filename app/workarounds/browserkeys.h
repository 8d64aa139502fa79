// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// Qt's browser platform (seen in Qt 6.8.2, Debian 13's) stops the page's own action for a key
// only once the program has handled its press. A press that opens a modal box (Space or Enter on
// the drawing panel with a refused Z) is handled only when the box has closed, so meanwhile the
// page types the key into Qt's input field, and the box, which takes it, closes at once. There
// such keys act as they are released. Only the browser edition; bounded to the Qt versions seen
// with the fault and the next ones. The browser end-to-end test's keyboard path (placing with Z 0
// by keys) fails without it.
#if defined(Q_OS_WASM) && QT_VERSION < QT_VERSION_CHECK(6, 12, 0)
#define CENTROID_QT_BROWSER_TYPES_KEYS_BEHIND_BOXES 1
#else
#define CENTROID_QT_BROWSER_TYPES_KEYS_BEHIND_BOXES 0
#endif
