// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QAccessibleInterface;
class QObject;
class QWidget;

namespace Toolkit {

// The one factory of the program's own accessible interfaces, which the application's set-up
// installs. They give screen readers the roles Qt's widget classes leave wrong: every top-level
// window is a frame named by its caption, and a frame inside a window, which Qt exposes as a frame
// and a screen reader takes for a window, is a panel when it holds controls and a filler when it
// only draws a bevel. Message boxes keep Qt's alert role. An entry box's text is one run of
// attributes, so that it is read whole as its line (while Qt's own needs it:
// workarounds/lineeditruns.h). A toolbar's button is a push button whose key binding is its
// command's shortcut. The status line of Announce is theirs too.
QAccessibleInterface *AccessibleFactory(const QString &className, QObject *object);

// Has a screen reader say a message at once, wherever the keyboard focus is. Qt 6.4 has no
// announcement event, so the message appears as an accessible notification in an accessible
// status line, which screen readers read out as it shows and put on the braille line for a
// while; each line of the message is said as a sentence. Nothing is drawn and nothing takes the
// focus. The notification is the object named "announcement" among the application object's
// descendants; its one child, a text label, has the message as its name, and each message is told
// as a change of that name before the notification shows. A message with no words hides it.
void Announce(const QString &message);

enum class ShowingsTold { First, Every };

// Has a screen reader say a window's text (see Announce) once the window is active, after the
// window's first showing or after each one.
void AnnounceWhenActive(QWidget *window, std::function<QString()> text, ShowingsTold told);

// Has a screen reader told the focused control again, by name and value, in the window that
// becomes active after a key closed another window of the program: some screen readers take it as
// read unread then (see accessibility.cpp). The application's set-up calls it once.
void RetellFocusAfterKeyClosedWindows();

} // namespace Toolkit
