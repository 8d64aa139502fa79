// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Natively on Wayland the desktop, not the program, places each window where it is first drawn.
// GNOME's mutter 43 (Debian 12) puts an owned window where it overlaps no other window, mutter 48
// (Debian 13) centres it over its owner; either way, placed at its full height, the point entry
// window or the about window would lie over the main window's title bar and toolbar and stay
// above them. Placed while it is its title bar alone, it lands below the toolbar on both, and
// then grows down from there. Needed with every Qt (6.4 and 6.8 seen), since the placement is
// mutter's; X11 desktops keep the designed places and never use it.
//
// Still needed while tests/e2e/run-wayland.sh wayland (ctest -R e2e_mutter_wayland) fails with
// "covers the main window's title bar or toolbar" once ShowForm shows these windows plainly.
// Wayland only: built where Wayland is (CENTROID_WAYLAND); elsewhere the window is shown plainly.

#include <QWidget>

namespace Toolkit {

// Shows a hidden window as its title bar alone and gives it its size back, then its minimum
// size, once the desktop has placed that first frame and made the window active, or, if the
// desktop does not make it active, once it has had the time to. A window hidden before it has
// grown gets its size and minimum back at once, so that it opens in full the next time.
#ifdef CENTROID_WAYLAND
void ShowTitleBarFirst(QWidget *form);
#else
inline void ShowTitleBarFirst(QWidget *form)
{
    form->show();
}
#endif

} // namespace Toolkit
