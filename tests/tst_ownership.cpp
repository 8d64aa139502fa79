// SPDX-License-Identifier: GPL-3.0-or-later
// Which window owns which: the point entry and about windows belong to the main window, and each
// message box to the window whose action raised it, while every window keeps its designed place
// and every box opens where a box without a window opens, centred on the screen.
#include "support/testsupport.h"

#include "about/oproge.h"
#include "points/tochki.h"
#include "toolkit/form.h"
#include "toolkit/messages.h"
#include "variant9.h"
#include "workarounds/waylandstacking.h"

#include <QAbstractButton>
#include <QPointer>
#include <QToolButton>

using Variant9::MainF;

using TestSupport::MessageTexts::NotAnInteger;
using TestSupport::MessageTexts::TableFull;
using TestSupport::MessageTexts::TooFewPoints;
using TestSupport::MessageTexts::ZNotAboveZero;

using TestSupport::Control;

namespace {

// Where a box with the same contents but no window opens.
QRect UnownedBoxFrame(const TestSupport::BoxSeen &seen)
{
    QMessageBox box(seen.icon, seen.caption, seen.text, QMessageBox::Ok);
    box.setTextFormat(seen.textFormat);
    box.show();
    const QRect frame = box.frameGeometry();
    box.hide();
    return frame;
}

enum class Action {
    FindTooFew,
    ClearTooFew,
    PlaceWithZeroZ,
    PlaceBeyondTheTable,
    PlaceNotANumber,
    ResizeWithZeroZ
};

void Run(Action action)
{
    using namespace TestSupport;
    switch (action) {
    case Action::FindTooFew:
        ClickCommand(MainF->Find);
        break;
    case Action::ClearTooFew:
        PlacePoint({40, 40});
        ClickCommand(MainF->Clear);
        break;
    case Action::PlaceWithZeroZ:
        PlacePoint({40, 40}, QStringLiteral("0"));
        break;
    case Action::PlaceBeyondTheTable:
        // On bare panel each time: a grid of 20 by 6 places 20 pixels apart.
        for (int n = 0; n <= Tochki::MaxPoints; ++n)
            PlacePoint({10 + 20 * (n % 20), 10 + 20 * (n / 20)});
        break;
    case Action::PlaceNotANumber:
        PlacePoint({40, 40}, QStringLiteral("z"));
        break;
    case Action::ResizeWithZeroZ:
        PlacePoint({40, 40});
        SetZText(QStringLiteral("0"));
        // Pressed on the marker's middle: the press goes to the marker.
        PressOnPanel({47, 47});
        ReleaseOnPanel({47, 47});
        break;
    }
}

// A window made active (shown first, if it is not), or hidden.
struct WindowUse {
    enum class Change { Activated, Hidden } change;
    Control window;
};

WindowUse Activated(Control window)
{
    return {WindowUse::Change::Activated, window};
}

WindowUse Hidden(Control window)
{
    return {WindowUse::Change::Hidden, window};
}

} // namespace

Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(QList<WindowUse>)

class tst_Ownership : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void secondaryWindowsBelongToTheMainWindow_data();
    void secondaryWindowsBelongToTheMainWindow();
    void boxBelongsToTheWindowOfItsAction_data();
    void boxBelongsToTheWindowOfItsAction();
    void topWindowAboveIsTheOwnedWindowUsedLast_data();
    void topWindowAboveIsTheOwnedWindowUsedLast();

private:
    TestSupport::PointEntryFixture fixture_;
};

void tst_Ownership::init()
{
    fixture_.Init();
}

void tst_Ownership::cleanup()
{
    fixture_.Cleanup();
}

void tst_Ownership::secondaryWindowsBelongToTheMainWindow_data()
{
    QTest::addColumn<Control>("which");
    QTest::addColumn<QPoint>("designedPlace");
    QTest::newRow("point entry window") << Control::PointEntryWindow << QPoint(422, 22);
    QTest::newRow("about window") << Control::AboutWindow << QPoint(315, 169);
}

void tst_Ownership::secondaryWindowsBelongToTheMainWindow()
{
    QFETCH(Control, which);
    QFETCH(QPoint, designedPlace);
    QWidget *window = TestSupport::Widget(which);
    Toolkit::ShowForm(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));

    QVERIFY(window->isWindow());
    QCOMPARE(window->parentWidget(), MainF);
    // On X11 the window manager learns the owner from WM_TRANSIENT_FOR, which Qt writes only for
    // a dialog window with a transient parent; Wayland gets the parent of the toplevel.
    QCOMPARE(window->windowType(), Qt::Dialog);
    QCOMPARE(window->windowHandle()->transientParent(), MainF->windowHandle());
    // The border of a main window: a dialog would otherwise lose its minimise and maximise boxes.
    const Qt::WindowFlags border = Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                   Qt::WindowCloseButtonHint;
    QCOMPARE(window->windowFlags() & border, border);
    QCOMPARE(window->windowHandle()->flags() & border, border);
    QCOMPARE(window->pos(), designedPlace);

    // Closing only hides the window; the program goes on with the main window.
    QPointer<QWidget> alive(window);
    QVERIFY(window->close());
    QVERIFY(alive);
    QVERIFY(window->isHidden());
    QVERIFY(MainF->isVisible());
    Toolkit::ShowForm(window);
    QCOMPARE(window->pos(), designedPlace);
}

void tst_Ownership::boxBelongsToTheWindowOfItsAction_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<Control>("ownerWindow");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<QString>("text");
    QTest::newRow("Find's message")
        << Action::FindTooFew << Control::MainWindow << QMessageBox::NoIcon << TooFewPoints;
    QTest::newRow("Find's message run by Clear")
        << Action::ClearTooFew << Control::MainWindow << QMessageBox::NoIcon << TooFewPoints;
    QTest::newRow("Z refused when placing") << Action::PlaceWithZeroZ << Control::PointEntryWindow
                                            << QMessageBox::NoIcon << ZNotAboveZero;
    QTest::newRow("point beyond the table")
        << Action::PlaceBeyondTheTable << Control::PointEntryWindow << QMessageBox::NoIcon
        << TableFull;
    QTest::newRow("Z refused when re-sizing")
        << Action::ResizeWithZeroZ << Control::PointEntryWindow << QMessageBox::NoIcon
        << ZNotAboveZero;
    QTest::newRow("error report for a Z that is no number")
        << Action::PlaceNotANumber << Control::PointEntryWindow << QMessageBox::Critical
        << NotAnInteger("z");
}

void tst_Ownership::boxBelongsToTheWindowOfItsAction()
{
    QFETCH(Action, action);
    QFETCH(Control, ownerWindow);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QString, text);
    QWidget *owner = TestSupport::Widget(ownerWindow);
    // The main window stays the active one, as on a desktop without a window manager: the box
    // must still go to the window of the action.
    TestSupport::Activate(MainF);
    Run(action);
    const auto boxes = fixture_.TakeBoxes();
    QCOMPARE(boxes.size(), 1u);

    const TestSupport::BoxSeen &box = boxes.front();
    QCOMPARE(box.icon, icon);
    QCOMPARE(box.text, text);
    QCOMPARE(box.transientParent, owner->windowHandle());
    // Centred on the screen, not on its window: where it opened before it had one.
    QCOMPARE(box.frame, UnownedBoxFrame(box));
}

void tst_Ownership::topWindowAboveIsTheOwnedWindowUsedLast_data()
{
    // The windows used, in order, after Start (the point entry window shown and active).
    QTest::addColumn<QList<WindowUse>>("used");
    QTest::addColumn<Control>("owner");
    QTest::addColumn<Control>("top");
    constexpr Control main = Control::MainWindow;
    constexpr Control points = Control::PointEntryWindow;
    constexpr Control about = Control::AboutWindow;
    QTest::newRow("the point entry window closed") << QList{Hidden(points)} << main << main;
    QTest::newRow("the point entry window open") << QList<WindowUse>{} << main << points;
    QTest::newRow("the main window used after it") << QList{Activated(main)} << main << points;
    QTest::newRow("the about window opened last") << QList{Activated(about)} << main << about;
    QTest::newRow("the point entry window used after the about window")
        << QList{Activated(about), Activated(points)} << main << points;
    QTest::newRow("the about window's owner used last")
        << QList{Activated(about), Activated(main)} << main << about;
    QTest::newRow("a window that owns none") << QList{Activated(about)} << points << points;
}

void tst_Ownership::topWindowAboveIsTheOwnedWindowUsedLast()
{
#ifndef CENTROID_WAYLAND
    QSKIP("the Wayland workarounds are not built here");
#endif
    QFETCH(QList<WindowUse>, used);
    QFETCH(Control, owner);
    QFETCH(Control, top);
    for (const WindowUse &use : used) {
        QWidget *window = TestSupport::Widget(use.window);
        if (use.change == WindowUse::Change::Hidden) {
            window->hide();
            continue;
        }
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        TestSupport::Activate(window);
    }
    QCOMPARE(Toolkit::TopWindowAbove(TestSupport::Widget(owner)), TestSupport::Widget(top));
}

CENTROID_WIDGET_TEST_MAIN(tst_Ownership)
#include "tst_ownership.moc"
