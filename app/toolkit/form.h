// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace Toolkit {

// A window that belongs to the main window given as its parent: the desktop keeps it above its
// owner and shows no taskbar entry of its own (on X11 it is transient for the owner, which Qt
// writes only for dialog windows). It keeps the border of a main window: title, system menu,
// minimise, maximise and close boxes.
inline constexpr Qt::WindowFlags SecondaryFormFlags =
    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
    Qt::WindowCloseButtonHint;

// Gives a top-level window the program's colour, font and icon, its client size and the screen
// position of its frame's top-left corner.
void SetUpForm(QWidget *form, const QString &caption, QPoint framePosition, QSize clientSize);

// Natively on Wayland the desktop, not the program, places and stacks the windows.
bool DesktopPlacesWindows();

// Makes a window visible at its designed size, also where the platform shows a plain window full
// screen (the browser).
void ShowAtDesignedSize(QWidget *form);

// Makes a window visible if it is hidden, then raises and activates it. Natively on Wayland, where
// the desktop places windows, a window that belongs to another is placed by its title bar alone,
// so that it lands clear of its owner's title bar and toolbar (workarounds/mutterplacement.h).
void ShowForm(QWidget *form);

} // namespace Toolkit
