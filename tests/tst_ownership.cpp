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

} // namespace

Q_DECLARE_METATYPE(Action)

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
    QTest::addColumn<QString>("which");
    QTest::addColumn<QPoint>("designedPlace");
    QTest::newRow("point entry window") << "Points" << QPoint(422, 22);
    QTest::newRow("about window") << "Help" << QPoint(315, 169);
}

void tst_Ownership::secondaryWindowsBelongToTheMainWindow()
{
    QFETCH(QString, which);
    QFETCH(QPoint, designedPlace);
    QWidget *window = TestSupport::WidgetNamed(which);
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
    QTest::addColumn<QString>("ownerWindow");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<QString>("text");
    QTest::newRow("Find's message")
        << Action::FindTooFew << "MainF" << QMessageBox::NoIcon << TooFewPoints;
    QTest::newRow("Find's message run by Clear")
        << Action::ClearTooFew << "MainF" << QMessageBox::NoIcon << TooFewPoints;
    QTest::newRow("Z refused when placing")
        << Action::PlaceWithZeroZ << "Points" << QMessageBox::NoIcon << ZNotAboveZero;
    QTest::newRow("point beyond the table")
        << Action::PlaceBeyondTheTable << "Points" << QMessageBox::NoIcon << TableFull;
    QTest::newRow("Z refused when re-sizing")
        << Action::ResizeWithZeroZ << "Points" << QMessageBox::NoIcon << ZNotAboveZero;
    QTest::newRow("error report for a Z that is no number")
        << Action::PlaceNotANumber << "Points" << QMessageBox::Critical << NotAnInteger("z");
}

void tst_Ownership::boxBelongsToTheWindowOfItsAction()
{
    QFETCH(Action, action);
    QFETCH(QString, ownerWindow);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QString, text);
    QWidget *owner = TestSupport::WidgetNamed(ownerWindow);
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
    // The windows activated, in order, after Start (the point entry window shown and active).
    QTest::addColumn<QStringList>("used");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("top");
    QTest::newRow("the point entry window closed") << QStringList{"-Points"} << "MainF"
                                                   << "MainF";
    QTest::newRow("the point entry window open") << QStringList{} << "MainF"
                                                 << "Points";
    QTest::newRow("the main window used after it") << QStringList{"MainF"} << "MainF"
                                                   << "Points";
    QTest::newRow("the about window opened last") << QStringList{"Help"} << "MainF"
                                                  << "Help";
    QTest::newRow("the point entry window used after the about window")
        << QStringList{"Help", "Points"} << "MainF"
        << "Points";
    QTest::newRow("the about window's owner used last") << QStringList{"Help", "MainF"} << "MainF"
                                                        << "Help";
    QTest::newRow("a window that owns none") << QStringList{"Help"} << "Points"
                                             << "Points";
}

void tst_Ownership::topWindowAboveIsTheOwnedWindowUsedLast()
{
#ifndef CENTROID_WAYLAND
    QSKIP("the Wayland workarounds are not built here");
#endif
    QFETCH(QStringList, used);
    QFETCH(QString, owner);
    QFETCH(QString, top);
    for (const QString &name : used) {
        if (name.startsWith(u'-')) {
            TestSupport::WidgetNamed(name.mid(1))->hide();
            continue;
        }
        QWidget *window = TestSupport::WidgetNamed(name);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        TestSupport::Activate(window);
    }
    QCOMPARE(Toolkit::TopWindowAbove(TestSupport::WidgetNamed(owner)),
             TestSupport::WidgetNamed(top));
}

CENTROID_WIDGET_TEST_MAIN(tst_Ownership)
#include "tst_ownership.moc"
