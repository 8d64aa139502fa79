// SPDX-License-Identifier: GPL-3.0-or-later
#include "points/pointrules.h"

#include <QtTest>

#include <limits>

using namespace Mechanics;

// Declared before the first use, which in an optimised build already instantiates the type's id.
Q_DECLARE_METATYPE(Mechanics::TMaterialPoint)

class tst_PointRules : public QObject {
    Q_OBJECT
private slots:
    void markerSize_data();
    void markerSize();
    void hintTexts_data();
    void hintTexts();
};

// The rows fit the formula 15 - z / 15 in whole-number division, held between 4 and 40. A step of
// 15 in z takes off one pixel, and the rows sit on either side of the edges: 14 / 15 is 0 and
// gives 15 pixels, 15 / 15 is 1 and gives 14, 165 / 15 is 11 and gives 4.
void tst_PointRules::markerSize_data()
{
    QTest::addColumn<int>("z");
    QTest::addColumn<int>("diameter");
    QTest::newRow("smallest Z") << 1 << 15;
    QTest::newRow("default Z") << 10 << 15;
    QTest::newRow("last Z of the 15-pixel band") << 14 << 15;
    QTest::newRow("first Z of the 14-pixel band") << 15 << 14;
    QTest::newRow("last Z of the 14-pixel band") << 29 << 14;
    QTest::newRow("first Z of the 13-pixel band") << 30 << 13;
    QTest::newRow("last Z of the 6-pixel band") << 149 << 6;
    QTest::newRow("last Z of the 5-pixel band") << 164 << 5;
    QTest::newRow("first Z of the smallest size, 4 pixels") << 165 << 4;
    QTest::newRow("largest Z") << std::numeric_limits<int>::max() << 4;
    // Values a point never has, but the rule is total: quotients truncate toward zero.
    QTest::newRow("zero") << 0 << 15;
    QTest::newRow("-14 truncates to 0") << -14 << 15;
    QTest::newRow("-15 makes a quotient of -1, one pixel more") << -15 << 16;
    QTest::newRow("large negative hits the ceiling") << -1000 << 40;
    // -2147483648 / 15 is -143165576, so the formula alone would ask for 143165591 pixels, a
    // number that still fits an int before the ceiling of 40 applies.
    QTest::newRow("smallest integer") << std::numeric_limits<int>::min() << 40;
}

void tst_PointRules::markerSize()
{
    QFETCH(int, z);
    QFETCH(int, diameter);
    QCOMPARE(MarkerSize(z), diameter);
}

void tst_PointRules::hintTexts_data()
{
    QTest::addColumn<TMaterialPoint>("point");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("pointHint");
    QTest::addColumn<QString>("centreHint");
    // The expected point hint is the centre hint plus a fourth line with the point's number, and
    // neither text ends in a line break.
    QTest::newRow("ordinary") << TMaterialPoint{120, 45, 10} << 3
                              << QStringLiteral("x=120\ny=45\nz=10\n№ точки=3")
                              << QStringLiteral("x=120\ny=45\nz=10");
    QTest::newRow("negative and zero coordinates")
        << TMaterialPoint{-12, 0, 1} << 1 << QStringLiteral("x=-12\ny=0\nz=1\n№ точки=1")
        << QStringLiteral("x=-12\ny=0\nz=1");
    QTest::newRow("extremes") << TMaterialPoint{std::numeric_limits<int>::min(), 7,
                                                std::numeric_limits<int>::max()}
                              << 100
                              << QStringLiteral("x=-2147483648\ny=7\nz=2147483647\n№ точки=100")
                              << QStringLiteral("x=-2147483648\ny=7\nz=2147483647");
}

void tst_PointRules::hintTexts()
{
    QFETCH(TMaterialPoint, point);
    QFETCH(int, number);
    QFETCH(QString, pointHint);
    QFETCH(QString, centreHint);
    QCOMPARE(PointHintText(point, number), pointHint);
    QCOMPARE(CentreHintText(point), centreHint);
}

// No application object is created, which is enough because the tests only call functions on plain
// values and strings.
QTEST_APPLESS_MAIN(tst_PointRules)
#include "tst_pointrules.moc"
