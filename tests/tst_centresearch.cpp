// SPDX-License-Identifier: GPL-3.0-or-later
#include "centresearch.h"

#include <QtTest>

#include <vector>

using namespace Mechanics;

using Points = std::vector<TMaterialPoint>;
// Checks the centre of gravity, the nearest point and the two answer lines without any window. The
// centre is the plain mean of X, Y and Z, each rounded to an integer with halves going to the even
// one. The nearest point is measured in all three coordinates from that rounded centre, is
// numbered from 1, and is the later one on a tie.
Q_DECLARE_METATYPE(Mechanics::TMaterialPoint)
Q_DECLARE_METATYPE(Points)

class tst_CentreSearch : public QObject {
    Q_OBJECT
private slots:
    void search_data();
    void search();
    void answerLines();
};

void tst_CentreSearch::search_data()
{
    QTest::addColumn<Points>("points");
    QTest::addColumn<TMaterialPoint>("centre");
    QTest::addColumn<int>("nearest");
    // Y is 400 / 3, rounded to 133. Points 1 and 2 both lie at squared distance 2500 + 1089 =
    // 3589, point 3 at 4489.
    QTest::newRow("tie goes to the later point")
        << Points{{100, 100, 10}, {200, 100, 10}, {150, 200, 10}} << TMaterialPoint{150, 133, 10}
        << 2;
    QTest::newRow("halves round to even")
        << Points{{9, 20, 1}, {10, 20, 2}, {11, 20, 3}, {12, 20, 4}} << TMaterialPoint{10, 20, 2}
        << 2;
    QTest::newRow("all equal: the last point")
        << Points{{50, 60, 5}, {50, 60, 5}, {50, 60, 5}} << TMaterialPoint{50, 60, 5} << 3;
    QTest::newRow("107.5 rounds up to the even 108")
        << Points{{10, 10, 1}, {12, 10, 1}, {14, 10, 1}, {400, 400, 1000}}
        << TMaterialPoint{109, 108, 251} << 3;
    QTest::newRow("Z sum beyond 32 bits")
        << Points{{1, 1, 2147483647}, {2, 1, 2147483647}, {3, 1, 2147483646}}
        << TMaterialPoint{2, 1, 2147483647} << 2;
    // Point 2 is 66666 away in Z, squared 4444355556. Cut to 32 bits that would be 149388260, less
    // than the 1111088891 of points 1 and 3, and point 2 would win.
    QTest::newRow("squared distance beyond 32 bits")
        << Points{{1, 1, 1}, {2, 2, 100000}, {3, 3, 1}} << TMaterialPoint{2, 2, 33334} << 3;
    QTest::newRow("negative coordinates")
        << Points{{-30, 5, 1}, {10, 5, 1}, {20, 5, 1}} << TMaterialPoint{0, 5, 1} << 2;
    QTest::newRow("negative half rounds to even")
        << Points{{-3, 0, 1}, {-2, 0, 1}} << TMaterialPoint{-2, 0, 1} << 2;
    // The mean is -3.5: rounding halves upwards would give -3.
    QTest::newRow("negative half rounds away to even")
        << Points{{-4, 0, 1}, {-3, 0, 1}} << TMaterialPoint{-4, 0, 1} << 1;
    QTest::newRow("negative two thirds")
        << Points{{-1, 0, 1}, {-1, 0, 1}, {0, 0, 1}} << TMaterialPoint{-1, 0, 1} << 2;
    QTest::newRow("one point") << Points{{7, 8, 9}} << TMaterialPoint{7, 8, 9} << 1;
    QTest::newRow("Z far apart decides")
        << Points{{0, 0, 1}, {0, 0, 3000}, {0, 0, 3002}} << TMaterialPoint{0, 0, 2001} << 2;
}

void tst_CentreSearch::search()
{
    QFETCH(Points, points);
    QFETCH(TMaterialPoint, centre);
    QFETCH(int, nearest);
    const TMaterialPoint found = CentreOfGravity(points);
    QCOMPARE(found.X, centre.X);
    QCOMPARE(found.Y, centre.Y);
    QCOMPARE(found.Z, centre.Z);
    QCOMPARE(NearestPoint(found, points), nearest);
}

void tst_CentreSearch::answerLines()
{
    QCOMPARE(CentreAnswerLine({150, -133, 10}),
             QStringLiteral("Координаты центра тяжести: X=150  Y=-133  Z=10"));
    QCOMPARE(NearestAnswerLine({200, 100, 2147483647}),
             QStringLiteral("Искомая точка с координатами: X=200  Y=100  Z=2147483647"));
}

QTEST_APPLESS_MAIN(tst_CentreSearch)
#include "tst_centresearch.moc"
