// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The driver of the tests and the benchmarks: it drives the program's real windows with real
// events as a user would, and watches the message boxes they show.
#include "boxwatcher.h"
#include "messagetexts.h"
#include "pointentryfixture.h"

#include "points/pointrules.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QtTest>

#include <source_location>
#include <stdexcept>

class QAction;
class QToolButton;
class QWidget;

namespace Toolkit {
class CircleShape;
}

namespace TestSupport {

// A step of the driver that did not reach the state it promises (a window not shown, the focus
// not where a key must go). The step reports it as a failure of the running test and throws, so
// that the test or benchmark stops there instead of going on in a broken state. QtTest, in Qt 6.4
// as in 6.8, ends the whole run at an exception from a test function (and aborts); RunWidgetTest
// makes that an exit with status 1.
class SetUpFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reports a failed step at the line that asked for it and throws SetUpFailed.
[[noreturn]] void StopSetUp(const QString &why,
                            std::source_location from = std::source_location::current());

// The program's three windows, made afresh for each test and destroyed after it.
void CreateWindows();
void DestroyWindows();

// The main window shown, Start clicked, the point entry window shown and exposed; else the test
// stops (SetUpFailed), as it does for each step below that names a state it waits for.
void StartPointEntry(std::source_location from = std::source_location::current());

// A point of the drawing panel in the point entry window's coordinates.
QPoint PanelInWindow(QPoint panelPoint);

// A real mouse event routed through the point entry window as Qt routes a user's: `at` is in
// drawing-panel coordinates.
void PressOnPanel(QPoint at, Qt::MouseButton button = Qt::LeftButton);
void ReleaseOnPanel(QPoint at, Qt::MouseButton button = Qt::LeftButton);
void MoveOnPanel(QPoint at);
void ClickOnPanel(QPoint at, Qt::MouseButton button = Qt::LeftButton);

// The toolbar button that shows a command; the test stops when there is none.
QToolButton *CommandButton(QAction *command,
                           std::source_location from = std::source_location::current());
// A left click, or half of one, on a command's toolbar button, routed through the main window.
void PressCommand(QAction *command);
void ReleaseCommand(QAction *command);
void ClickCommand(QAction *command);

// Brings a window to the front as a click on it would, and waits until it has the keyboard.
// Stops the test when it does not get it.
// (activateWindow() does nothing to the main window while a window it owns is active: Qt counts
// the owner as active too.)
void Activate(QWidget *window, std::source_location from = std::source_location::current());

// Waits until a window is the active one, as a window becomes when it opens; stops the test when
// it does not.
void WaitUntilActive(QWidget *window, std::source_location from = std::source_location::current());

// A real key event sent to a window, which gives it to its focused control as Qt routes a
// user's. The text is what the key types; without it, QTest's for the key.
void KeyClick(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
void KeyClick(QWidget *window, Qt::Key key, const QString &text,
              Qt::KeyboardModifiers modifiers = {});
void KeyPress(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
void KeyRelease(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
// A key held down as Qt delivers one from the desktop (xcb and Wayland alike): the press, then
// each of `repeats` repeats as a release and a press that both say isAutoRepeat(). The key stays
// down until KeyRelease.
void KeyHold(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}, int repeats = 3);

// The keyboard's focus moved to `target` by one Tab in its window, brought to the front first,
// as a keyboard user moves it between the point entry window's two stops (the Z box and the
// drawing panel). Nothing is pressed when the focus is there already; the test stops when the
// focus does not reach `target`.
void TabTo(QWidget *target, std::source_location from = std::source_location::current());

// Replaces the Z box's text as a paste would (no key filter involved).
void SetZText(const QString &text);
// Pastes a Z, then clicks on the bare panel.
void PlacePoint(QPoint at, const QString &z = QStringLiteral("10"));
// Places each point at its X and Y with its Z, in order.
void PlacePoints(const QList<Mechanics::TMaterialPoint> &points);

// The markers on the drawing panel from the bottom to the top of the stack; the hidden
// design-time Shape1 is none of them.
QList<Toolkit::CircleShape *> MarkersOnPanel();

// The program's windows and the controls the tests name in their tables, as typed handles, so
// that a misspelt one does not build.
enum class Control {
    MainWindow,
    MainBevel,
    Toolbar,
    TaskText,
    StartButton,
    FindButton,
    ClearButton,
    AboutButton,
    PointEntryWindow,
    DrawingPanel,
    HiddenCircle, // the drawing panel's design-time circle, never shown
    BottomPanel,
    ZCaption,
    XReadOut,
    YReadOut,
    ZBox,
    Answer,
    AboutWindow,
    AboutBevel,
    AboutText,
};

// The window or control of the windows made last (CreateWindows).
QWidget *Widget(Control control);

// Runs the program's code with an application object set up as the program sets it up,
// offscreen unless a platform is chosen. A run stopped by SetUpFailed returns 1.
int RunWidgetTest(QObject *test, int argc, char **argv);

} // namespace TestSupport

Q_DECLARE_METATYPE(TestSupport::Control)

#define CENTROID_WIDGET_TEST_MAIN(TestClass)                                                       \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        TestClass test;                                                                            \
        return TestSupport::RunWidgetTest(&test, argc, argv);                                      \
    }
