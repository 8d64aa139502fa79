// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsupport.h"

#include "about/oproge.h"
#include "points/tochki.h"
#include "toolkit/application.h"
#include "variant9.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace TestSupport {

using Tochki::Points;
using Variant9::MainF;

// Drives the program's windows for the tests, mostly by sending QTest events to a window's native
// handle and letting Qt pass them on to the child under the point or in focus. The helpers read
// the global window pointers (MainF, Points, OProge::Help) afresh at each call, so they work only
// between CreateWindows and DestroyWindows, and the ones that send events need a window that has
// been shown. A step that waits for a state goes through StopSetUp when the state does not come;
// the exception thrown there unwinds the test and ends in RunWidgetTest.
void CreateWindows()
{
    Variant9::CreateForms();
}

void DestroyWindows()
{
    Variant9::DestroyForms();
}

void StopSetUp(const QString &why, std::source_location from)
{
    // Outside a test (in a benchmark) there is no test to fail: the thrower's catcher reports.
    if (QTest::currentTestFunction())
        QTest::qFail(qPrintable(why), from.file_name(), int(from.line()));
    // qFail records the failure, and the throw is what leaves the test function. It also keeps the
    // [[noreturn]] promise that callers such as CommandButton rely on.
    throw SetUpFailed(why.toStdString());
}

void StartPointEntry(std::source_location from)
{
    MainF->show();
    if (!QTest::qWaitForWindowExposed(MainF))
        StopSetUp(QStringLiteral("the main window was not exposed"), from);
    // The click goes to the main window's native handle at the button's laid-out position, so the
    // window has to be exposed first.
    ClickCommand(MainF->Start);
    if (!QTest::qWaitForWindowExposed(Points))
        StopSetUp(QStringLiteral("Start did not show the point entry window"), from);
}

QPoint PanelInWindow(QPoint panelPoint)
{
    return Points->Panel1->mapTo(Points, panelPoint);
}

namespace {

QPoint ButtonInWindow(QAction *command)
{
    // Looked up at each call, so the position follows the toolbar's current layout.
    const QToolButton *button = CommandButton(command);
    return button->mapTo(MainF, button->rect().center());
}

} // namespace

void PressOnPanel(QPoint at, Qt::MouseButton button)
{
    QTest::mousePress(Points->windowHandle(), button, {}, PanelInWindow(at));
}

void ReleaseOnPanel(QPoint at, Qt::MouseButton button)
{
    QTest::mouseRelease(Points->windowHandle(), button, {}, PanelInWindow(at));
}

void MoveOnPanel(QPoint at)
{
    QTest::mouseMove(Points->windowHandle(), PanelInWindow(at));
}

void ClickOnPanel(QPoint at, Qt::MouseButton button)
{
    PressOnPanel(at, button);
    ReleaseOnPanel(at, button);
}

QToolButton *CommandButton(QAction *command, std::source_location from)
{
    // Matches by the identity of the default action, not by caption, so two commands with the same
    // text stay apart.
    for (auto *button : MainF->ToolBar1->findChildren<QToolButton *>()) {
        if (button->defaultAction() == command)
            return button;
    }
    StopSetUp(QStringLiteral("no toolbar button shows the command \"%1\"").arg(command->text()),
              from);
}

void PressCommand(QAction *command)
{
    QTest::mousePress(MainF->windowHandle(), Qt::LeftButton, {}, ButtonInWindow(command));
}

void ReleaseCommand(QAction *command)
{
    QTest::mouseRelease(MainF->windowHandle(), Qt::LeftButton, {}, ButtonInWindow(command));
}

void ClickCommand(QAction *command)
{
    PressCommand(command);
    ReleaseCommand(command);
}

void Activate(QWidget *window, std::source_location from)
{
    if (QGuiApplication::focusWindow() == window->windowHandle())
        return;
    // Needs a native handle, so the window must have been shown before. The request is
    // asynchronous, hence the wait below.
    window->windowHandle()->requestActivate();
    // qWaitFor, not QTRY_COMPARE, here and in the tests: Qt 6.8's QTRY_ macros narrow their
    // timeout to int, which -Wconversion reports in the code that uses them.
    if (!QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == window->windowHandle(); }))
        StopSetUp(
            QStringLiteral("the window \"%1\" did not get the keyboard").arg(window->windowTitle()),
            from);
}

void WaitUntilActive(QWidget *window, std::source_location from)
{
    // Only waits, unlike Activate: a window that does not become active by itself is a failure
    // here.
    if (!QTest::qWaitForWindowActive(window))
        StopSetUp(
            QStringLiteral("the window \"%1\" did not become active").arg(window->windowTitle()),
            from);
}

void KeyClick(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(window->windowHandle(), key, modifiers);
}

void KeyClick(QWidget *window, Qt::Key key, const QString &text, Qt::KeyboardModifiers modifiers)
{
    // sendKeyEvent takes the text as given, where keyClick would derive it from the key.
    QTest::sendKeyEvent(QTest::Click, window->windowHandle(), key, text, modifiers);
}

void KeyPress(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyPress(window->windowHandle(), key, modifiers);
}

void KeyRelease(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyRelease(window->windowHandle(), key, modifiers);
}

void KeyHold(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers, int repeats)
{
    QWindow *handle = window->windowHandle();
    // The first press is an ordinary one, without the repeat flag. With repeats = 3 the window
    // gets this press and then three release and press pairs, seven events in all; with 0 it gets
    // the press alone.
    QTest::keyPress(handle, key, modifiers);
    // Zero means that the key types no character, and the repeats then carry an empty text. Space
    // gives " ".
    const char ascii = QTest::keyToAscii(key);
    const QString text = ascii ? QString(QChar::fromLatin1(ascii)) : QString();
    for (int i = 0; i < repeats; ++i) {
        // What QTest's own key events go through, with the repeat flag QTest does not set.
        qt_handleKeyEvent(handle, QEvent::KeyRelease, key, modifiers, text, true);
        // Each round ends on a press, so the key still counts as down when the loop is over.
        qt_handleKeyEvent(handle, QEvent::KeyPress, key, modifiers, text, true);
        QCoreApplication::processEvents();
    }
}

void TabTo(QWidget *target, std::source_location from)
{
    QWidget *window = target->window();
    Activate(window, from);
    // The window's own focus widget is the one that has the keyboard now that Activate has
    // returned.
    if (window->focusWidget() == target)
        return;
    // One Tab only, so the target must be the next stop after the current one.
    KeyClick(window, Qt::Key_Tab);
    if (QApplication::focusWidget() != target)
        StopSetUp(QStringLiteral("Tab did not bring the focus to the %1 \"%2\"")
                      .arg(QString::fromLatin1(target->metaObject()->className()),
                           target->accessibleName()),
                  from);
}

void SetZText(const QString &text)
{
    Points->Edit1->setText(text);
}

void PlacePoint(QPoint at, const QString &z)
{
    // The text goes in before the click because the point placed by the click takes its Z from the
    // box.
    SetZText(z);
    ClickOnPanel(at);
}

// Each point rewrites the Z box, which keeps the last point's Z afterwards. {200, 120, 10} becomes
// the text "10" and a click at (200, 120).
void PlacePoints(const QList<Mechanics::TMaterialPoint> &points)
{
    for (const Mechanics::TMaterialPoint &p : points)
        PlacePoint({p.X, p.Y}, QString::number(p.Z));
}

// The order comes from QObject::children(), which Qt keeps in stacking order for sibling widgets:
// raise() moves a widget to the end of the list. Children of another type fail the cast and are
// skipped.
QList<Toolkit::CircleShape *> MarkersOnPanel()
{
    QList<Toolkit::CircleShape *> markers;
    for (QObject *child : Points->Panel1->children()) {
        auto *marker = qobject_cast<Toolkit::CircleShape *>(child);
        if (marker && marker != Points->Shape1)
            markers << marker;
    }
    return markers;
}

QWidget *Widget(Control control)
{
    // No default case, so that a compiler can warn when a new Control has no branch here.
    switch (control) {
    case Control::MainWindow:
        return MainF;
    case Control::MainBevel:
        return MainF->Bevel1;
    case Control::Toolbar:
        return MainF->ToolBar1;
    case Control::TaskText:
        return MainF->Label1;
    case Control::StartButton:
        return CommandButton(MainF->Start);
    case Control::FindButton:
        return CommandButton(MainF->Find);
    case Control::ClearButton:
        return CommandButton(MainF->Clear);
    case Control::AboutButton:
        return CommandButton(MainF->About);
    case Control::PointEntryWindow:
        return Points;
    case Control::DrawingPanel:
        return Points->Panel1;
    case Control::HiddenCircle:
        return Points->Shape1;
    case Control::BottomPanel:
        return Points->Panel2;
    case Control::ZCaption:
        return Points->Label1;
    case Control::XReadOut:
        return Points->Label2;
    case Control::YReadOut:
        return Points->Label3;
    case Control::ZBox:
        return Points->Edit1;
    case Control::Answer:
        return Points->Otvet;
    case Control::AboutWindow:
        return OProge::Help;
    case Control::AboutBevel:
        return OProge::Help->Bevel1;
    case Control::AboutText:
        return OProge::Help->Label2;
    }
    // Reached only with a value that is none of the enumerators.
    return nullptr;
}

int RunWidgetTest(QObject *test, int argc, char **argv)
{
    // Has to come before the QApplication, whose constructor picks the platform. A variable that
    // is set but empty counts as not chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The texts in another face than the program's would make every test of them meaningless.
    if (!Toolkit::SetUpApplication()) {
        std::fprintf(stderr, "%s: the program's fonts are not all there (see above)\n",
                     qPrintable(QCoreApplication::applicationName()));
        // No test has run at this point; the status alone marks the run as failed.
        return 1;
    }
    QTEST_SET_MAIN_SOURCE_PATH
    try {
        return QTest::qExec(test, argc, argv);
    } catch (const SetUpFailed &failure) {
        // The run ends here, its cleanup() not run: the test's fixture must not outlive the
        // application object, so nothing is destroyed on the way out.
        std::fprintf(stderr, "%s: stopped at a failed set-up step: %s\n",
                     qPrintable(QCoreApplication::applicationName()), failure.what());
        std::fflush(nullptr);
        // A return would destroy the application object on leaving this function, while the test
        // object, which belongs to main(), would still hold its windows. std::exit destroys
        // neither of them.
        std::exit(1);
    }
}

} // namespace TestSupport
