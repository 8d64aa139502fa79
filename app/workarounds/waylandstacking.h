// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Natively on Wayland a program cannot learn how the desktop stacks its windows, and GNOME's
// mutter (43 on Debian 12, 48 on Debian 13, with Qt 6.4 and 6.8 alike) keeps a modal box above
// its transient parent alone while a click brings any window of the program above the others of
// its owner: a box of the main window would go below the point entry window at a click there,
// and hide while it blocks the program. So a box takes the window above its owner that the user
// was in last, from the order in which the program's windows were made active. Not Qt's fault:
// the protocol tells a client no stacking order. On X11 the window manager keeps a box above its
// owner and everything the owner owns, and this is not used.
//
// Still needed while tests/e2e/run-wayland.sh wayland (ctest -R e2e_mutter_wayland) fails with
// "a click on the point entry window hid the message box" once TopWindowAbove returns its owner.
// Wayland only: built where Wayland is (CENTROID_WAYLAND); elsewhere a box keeps its owner.

class QWidget;

namespace Toolkit {

#ifdef CENTROID_WAYLAND
// Notes which window of the program was active last, which a box takes as its owner where the
// desktop stacks windows by their owners alone (see OwnedMessageBox); call once at start-up.
void KeepActivationOrder();

// The topmost of a window and the windows it owns, where the desktop keeps owned windows above
// their owner and brings a clicked one above the others: the owned window the user was in last,
// or the owner itself where it has none shown.
QWidget *TopWindowAbove(QWidget *owner);
#else
inline void KeepActivationOrder() {}
inline QWidget *TopWindowAbove(QWidget *owner)
{
    return owner;
}
#endif

} // namespace Toolkit
