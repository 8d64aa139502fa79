// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

class QRect;
class QString;

namespace Toolkit {

// The browser edition's page (packaging/web/): the program talks to it through the object
// `centroidPage` that the page defines before the program starts. Elsewhere there is no page and
// these do nothing; in a page without that object (a test under node) neither.
#ifdef Q_OS_WASM
// Says a message in the page's live region, which the browser hands to the screen reader at once,
// wherever the focus is: each message as a new paragraph, so that one said twice is said again.
void SayInPage(const QString &message);

// Grows the page to hold a window's frame at its place: a screen smaller than the windows then
// scrolls rather than cutting them off.
void MakeRoomInPage(const QRect &frame);

// Has the page say that the program has ended once its last window closes, and offer to start it
// again: in the browser the event loop never returns, so nothing after it runs.
void TellPageWhenProgramEnds();
#else
inline void SayInPage(const QString &) {}
inline void MakeRoomInPage(const QRect &) {}
inline void TellPageWhenProgramEnds() {}
#endif

} // namespace Toolkit
