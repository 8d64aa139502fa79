// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing panel's keyboard pointer without any window: where it starts, its steps, the
// panel's edges, and when it follows the mouse.
#include "points/keyboardpointer.h"

#include <QSignalSpy>
#include <QtTest>

using Tochki::KeyboardPointer;
using Direction = KeyboardPointer::Direction;

namespace {

// The last pixel inside is (441, 431), one less than the size each way. The centre the tests
// expect, (221, 216), is half of 442 and half of 432.
constexpr QSize Panel{442, 432};

struct Step {
    Direction direction;
    bool large;
};

} // namespace

// QtTest stores table columns as QVariant, so the list needs a metatype before addColumn and
// QFETCH can use it. The macro specialises a Qt template and has to stand at global scope, outside
// the unnamed namespace.
Q_DECLARE_METATYPE(QList<Step>)

class tst_KeyboardPointer : public QObject {
    Q_OBJECT
private slots:
    void start_data();
    void start();
    void steps_data();
    void steps();
    void keepsItsPlaceOnceUsed();
    void smallerPanelPullsItInside();
    void tellsEveryMoveOnce();
};

void tst_KeyboardPointer::start_data()
{
    QTest::addColumn<QList<QPoint>>("mouseSeen");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("mouse never seen: the panel's centre") << QList<QPoint>{} << QPoint(221, 216);
    QTest::newRow("mouse seen: its last spot")
        << QList<QPoint>{{10, 20}, {300, 400}} << QPoint(300, 400);
    // After (10, 20) come four spots, one past each side: x = -1, x = 442, y = 432 and y = -3. All
    // four must be ignored, not clamped to the edge, so (10, 20) stays.
    QTest::newRow("spots off the panel do not count")
        << QList<QPoint>{{10, 20}, {-1, 5}, {442, 5}, {5, 432}, {5, -3}} << QPoint(10, 20);
    QTest::newRow("the panel's corners count") << QList<QPoint>{{441, 431}} << QPoint(441, 431);
}

void tst_KeyboardPointer::start()
{
    QFETCH(QList<QPoint>, mouseSeen);
    QFETCH(QPoint, expected);
    KeyboardPointer pointer;
    // The area comes first, because mouse spots are judged against it.
    pointer.SetArea(Panel);
    for (QPoint spot : mouseSeen)
        pointer.MouseSeenAt(spot);
    QCOMPARE(pointer.Position(), expected);
    // Not used yet: it still follows the mouse.
    pointer.MouseSeenAt({7, 9});
    QCOMPARE(pointer.Position(), QPoint(7, 9));
}

void tst_KeyboardPointer::steps_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<QPoint>("expected");
    const Step left{Direction::Left, false};
    const Step right{Direction::Right, false};
    const Step up{Direction::Up, false};
    const Step down{Direction::Down, false};
    const Step bigLeft{Direction::Left, true};
    const Step bigRight{Direction::Right, true};
    const Step bigUp{Direction::Up, true};
    const Step bigDown{Direction::Down, true};
    // x goes 100 - 2 + 1 = 99 and y goes 100 - 1 + 3 = 102, so a swapped axis or sign shows up in
    // the result.
    QTest::newRow("one pixel each way")
        << QPoint(100, 100) << QList<Step>{left, left, up, right, down, down, down}
        << QPoint(99, 102);
    // x goes 100 - 10 + 20 = 110 and y goes 100 - 20 + 10 = 90.
    QTest::newRow("ten pixels each way")
        << QPoint(100, 100) << QList<Step>{bigLeft, bigUp, bigUp, bigRight, bigRight, bigDown}
        << QPoint(110, 90);
    // A large step is cut short, not refused: from x = 3 ten pixels left gives 0, and from y = 8
    // ten up gives 0. The small steps after that change nothing.
    QTest::newRow("stops at the left and top edges")
        << QPoint(3, 8) << QList<Step>{bigLeft, bigUp, left, up} << QPoint(0, 0);
    QTest::newRow("stops at the right and bottom edges")
        << QPoint(437, 425) << QList<Step>{bigRight, bigDown, right, down} << QPoint(441, 431);
    // A step lost against the edge is not remembered: left at x = 0 stays 0, and the next right
    // gives 1. Likewise down at y = 431 stays, and up gives 430.
    QTest::newRow("back from the edge")
        << QPoint(0, 431) << QList<Step>{left, right, down, up} << QPoint(1, 430);
}

void tst_KeyboardPointer::steps()
{
    QFETCH(QPoint, from);
    QFETCH(QList<Step>, steps);
    QFETCH(QPoint, expected);
    KeyboardPointer pointer;
    pointer.SetArea(Panel);
    // An unused pointer takes the mouse's place, which puts it at the row's starting spot.
    pointer.MouseSeenAt(from);
    for (const Step &step : steps)
        pointer.Move(step.direction, step.large);
    QCOMPARE(pointer.Position(), expected);
    // Moved, it keeps its place: the mouse no longer moves it.
    pointer.MouseSeenAt({7, 9});
    QCOMPARE(pointer.Position(), expected);
}

void tst_KeyboardPointer::keepsItsPlaceOnceUsed()
{
    KeyboardPointer pointer;
    pointer.SetArea(Panel);
    pointer.MouseSeenAt({50, 60});
    // Use() by itself, with no step, is enough to detach the pointer from the mouse.
    pointer.Use();
    pointer.MouseSeenAt({200, 300});
    QCOMPARE(pointer.Position(), QPoint(50, 60));
    pointer.Move(Direction::Right, false);
    pointer.MouseSeenAt({10, 10});
    QCOMPARE(pointer.Position(), QPoint(51, 60));
}

void tst_KeyboardPointer::smallerPanelPullsItInside()
{
    KeyboardPointer pointer;
    pointer.SetArea(Panel);
    pointer.MouseSeenAt({400, 420});
    pointer.Use();
    // (400, 420) lies outside 300x200, so both coordinates come down to the last pixel, (299,
    // 199). Growing the panel again does not bring the old place back.
    pointer.SetArea({300, 200});
    QCOMPARE(pointer.Position(), QPoint(299, 199));
    pointer.SetArea(Panel);
    QCOMPARE(pointer.Position(), QPoint(299, 199));
}

void tst_KeyboardPointer::tellsEveryMoveOnce()
{
    KeyboardPointer pointer;
    // The spy must be connected before SetArea, whose move to the centre is the first signal
    // expected.
    QSignalSpy moved(&pointer, &KeyboardPointer::Moved);
    pointer.SetArea(Panel);
    pointer.MouseSeenAt({5, 5});
    pointer.MouseSeenAt({5, 5});
    pointer.Use();
    // From (5, 5) the large step is cut to (0, 5) and signalled once; the small step left is lost
    // at the edge, and the step up gives (0, 4). The repeated mouse spot and Use() above add no
    // signal.
    pointer.Move(Direction::Left, true);
    pointer.Move(Direction::Left, false);
    pointer.Move(Direction::Up, false);
    QList<QPoint> spots;
    for (const QList<QVariant> &signal : moved)
        spots << signal.at(0).toPoint();
    // A step against the edge moves nothing and tells nothing.
    QCOMPARE(spots, (QList<QPoint>{{221, 216}, {5, 5}, {0, 5}, {0, 4}}));
}

QTEST_APPLESS_MAIN(tst_KeyboardPointer)
#include "tst_keyboardpointer.moc"
