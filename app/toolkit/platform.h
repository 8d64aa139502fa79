// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace Toolkit {

// What the environment says about the display, as Qt reads it at start-up.
struct DisplayEnvironment {
    QByteArray qpaPlatform;    // QT_QPA_PLATFORM: the user's own choice, if any
    QByteArray waylandDisplay; // WAYLAND_DISPLAY
    QByteArray sessionType;    // XDG_SESSION_TYPE
    QByteArray x11Display;     // DISPLAY
};

// The Qt platform list the program asks for, or an empty array to leave Qt's own choice. In a
// Wayland session that also offers an X server (XWayland) the program runs through X11: there
// the desktop keeps its windows at their designed places and draws its own frames. "xcb;wayland"
// lets Qt fall back to Wayland when the X server cannot be reached. A platform the user names
// in QT_QPA_PLATFORM is always kept.
QByteArray DefaultPlatform(const DisplayEnvironment &environment);

// Applies DefaultPlatform to this process's environment; call before the application object
// exists. Qt's EGL buffer integration for Wayland is left to Qt: Qt 6.8 loads it only for
// OpenGL windows, and Qt 6.4 draws window frames only while it works (GNOME's mutter draws
// none for Wayland programs).
void ChooseDefaultPlatform();

} // namespace Toolkit
