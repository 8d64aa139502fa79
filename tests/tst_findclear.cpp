// SPDX-License-Identifier: GPL-3.0-or-later
#include "points/tochki.h"
#include "support/testsupport.h"
#include "toolkit/apptitle.h"
#include "toolkit/look.h"
#include "variant9.h"

#include <QLabel>
#include <QToolButton>

using Mechanics::CentreGreen;
using Mechanics::CentreHintText;
using Mechanics::MarkerWhite;
using Mechanics::NearestRed;
using Mechanics::TMaterialPoint;
using Variant9::MainF;
using namespace Tochki;

using TestSupport::MessageTexts::TooFewPoints;

using PointList = QList<TMaterialPoint>;
// Drives the Find and Clear commands through the real windows and checks what they leave behind:
// the answer text, marker colours and stacking, the centre marker, message boxes and the point
// count. Tests place points on the drawing panel, click a command, then read the shared state in
// Tochki (PointCount, PointMarkers, PointCoords, CentreMarker, CentreMarkerShown). Points and
// their markers are numbered from 1. Find refuses fewer than three points with a message, and
// Clear runs the same check before it empties the panel.
Q_DECLARE_METATYPE(Mechanics::TMaterialPoint)

class tst_FindClear : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void findNeedsThreePoints_data();
    void findNeedsThreePoints();
    void findShowsTheAnswer_data();
    void findShowsTheAnswer();
    void secondFindReplacesTheCentre();
    void centreMarkerLiesAboveTheRedOne();
    void laterMarkersLieAboveTheCentre();
    void clear_data();
    void clear();
    void clearTwiceAndFindAfterClear();
    void clearRunsFindEvenWhileFindIsDisabled();

private:
    // TakeBoxes hands over the message boxes seen since its last call, so a test has to take the
    // expected ones before it counts the next.
    TestSupport::PointEntryFixture fixture_;
};

void tst_FindClear::init()
{
    fixture_.Init();
}

void tst_FindClear::cleanup()
{
    fixture_.Cleanup();
}

void tst_FindClear::findNeedsThreePoints_data()
{
    QTest::addColumn<int>("points");
    QTest::newRow("no point") << 0;
    QTest::newRow("one point") << 1;
    QTest::newRow("two points") << 2;
}

void tst_FindClear::findNeedsThreePoints()
{
    QFETCH(int, points);
    // The clicks land at x = 40 and 70, clear of each other's markers: a click on an existing
    // marker would re-size that point instead of adding one.
    for (int i = 0; i < points; ++i)
        TestSupport::ClickOnPanel({40 + 30 * i, 50});
    // A known text is put in first, so that the check below can tell a refused search that leaves
    // the answer alone from one that empties it.
    Points->Otvet->setText(QStringLiteral("earlier answer"));
    TestSupport::ClickCommand(MainF->Find);
    const auto boxes = fixture_.TakeBoxes();
    QCOMPARE(boxes.size(), std::size_t(1));
    const TestSupport::BoxSeen &box = boxes.front();
    QCOMPARE(box.text, TooFewPoints);
    QCOMPARE(box.caption, Toolkit::ApplicationTitle());
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(Points->Otvet->text(), QStringLiteral("earlier answer"));
    QVERIFY(!CentreMarkerShown);
    for (auto *marker : TestSupport::MarkersOnPanel())
        QCOMPARE(marker->Fill(), MarkerWhite);
}

void tst_FindClear::findShowsTheAnswer_data()
{
    QTest::addColumn<PointList>("points");
    QTest::addColumn<TMaterialPoint>("centre");
    QTest::addColumn<int>("nearest");
    QTest::addColumn<int>("diameter"); // of the centre marker
    // The arithmetic (rounding, 64-bit sums and squares) is tst_centresearch's; these rows show
    // what the window does with an answer.
    QTest::newRow("nearest point red, a tie going to the later one")
        << PointList{{100, 100, 10}, {200, 100, 10}, {150, 200, 10}} << TMaterialPoint{150, 133, 10}
        << 2 << 15;
    // The means are 520 / 4 = 130, 430 / 4 = 107.5, which goes to the even 108, and 1003 / 4 =
    // 250.75, so 251. Point 3 is nearest at squared distance 3600 + 9604 + 62500 = 75704.
    QTest::newRow("a centre of Z 251 gets the smallest marker")
        << PointList{{10, 10, 1}, {40, 10, 1}, {70, 10, 1}, {400, 400, 1000}}
        << TMaterialPoint{130, 108, 251} << 3 << 4;
}

void tst_FindClear::findShowsTheAnswer()
{
    QFETCH(PointList, points);
    QFETCH(TMaterialPoint, centre);
    QFETCH(int, nearest);
    QFETCH(int, diameter);
    TestSupport::PlacePoints(points);
    QCOMPARE(PointCount, int(points.size()));
    // Neither row has point 1 as its nearest, so the search must turn it white again.
    PointMarkers[1]->SetFill(NearestRed); // left over from an earlier search
    TestSupport::ClickCommand(MainF->Find);

    // nearest counts from 1, while the list counts from 0.
    const TMaterialPoint &best = points[nearest - 1];
    const QString expected = QStringLiteral("Координаты центра тяжести: X=%1  Y=%2  Z=%3\n\n"
                                            "Искомая точка с координатами: X=%4  Y=%5  Z=%6")
                                 .arg(centre.X)
                                 .arg(centre.Y)
                                 .arg(centre.Z)
                                 .arg(best.X)
                                 .arg(best.Y)
                                 .arg(best.Z);
    QCOMPARE(Points->Otvet->text().toUtf8(), expected.toUtf8());

    for (int n = 1; n <= PointCount; ++n)
        QCOMPARE(PointMarkers[n]->Fill(), n == nearest ? NearestRed : MarkerWhite);
    QVERIFY(CentreMarkerShown);
    QCOMPARE(CentreMarker->Fill(), CentreGreen);
    // The centre's coordinates give the top left corner of the marker's square, not its middle.
    QCOMPARE(CentreMarker->geometry(), QRect(centre.X, centre.Y, diameter, diameter));
    QCOMPARE(CentreMarker->toolTip(), CentreHintText(centre));
    QCOMPARE(CentreMarker->toolTipDuration(), 2500);
    // Made last, so it lies above every point marker.
    QCOMPARE(TestSupport::MarkersOnPanel().constLast(), CentreMarker);
    QVERIFY(MainF->Find->isEnabled());
    QVERIFY(MainF->Clear->isEnabled());
    QVERIFY(!MainF->Start->isEnabled());
}

void tst_FindClear::secondFindReplacesTheCentre()
{
    TestSupport::PlacePoints({{100, 100, 10}, {200, 100, 10}, {150, 200, 10}});
    TestSupport::ClickCommand(MainF->Find);
    // A QPointer turns null when its object is deleted, which is how the check after the second
    // search tells a destroyed marker from a hidden one.
    const QPointer<Toolkit::CircleShape> firstCentre = CentreMarker;
    TestSupport::PlacePoints({{300, 300, 10}});
    // Placing empties the answer but leaves the colours and the centre marker.
    QCOMPARE(Points->Otvet->text(), QString());
    QCOMPARE(PointMarkers[2]->Fill(), NearestRed);
    QVERIFY(firstCentre);

    TestSupport::ClickCommand(MainF->Find);
    QVERIFY(!firstCentre); // destroyed, not hidden
    // X is 750 / 4 = 187.5, rounded to the even 188, and Y is 700 / 4 = 175. Point 3 is now
    // nearest, at 38 and 25 away, against 12 and 75 for point 2.
    QCOMPARE(CentreMarker->pos(), QPoint(188, 175));
    QCOMPARE(PointMarkers[2]->Fill(), MarkerWhite);
    QCOMPARE(PointMarkers[3]->Fill(), NearestRed);
    int centreMarkers = 0;
    for (auto *marker : TestSupport::MarkersOnPanel())
        centreMarkers += marker->Fill() == CentreGreen;
    QCOMPARE(centreMarkers, 1);
}

void tst_FindClear::centreMarkerLiesAboveTheRedOne()
{
    // The centre (150, 100, 10) is point 3 itself: its red marker lies wholly beneath the green.
    TestSupport::PlacePoints({{100, 100, 10}, {200, 100, 10}, {150, 100, 10}});
    TestSupport::ClickCommand(MainF->Find);
    QCOMPARE(PointMarkers[3]->Fill(), NearestRed);
    QCOMPARE(CentreMarker->geometry(), PointMarkers[3]->geometry());
    const QImage shot = Points->Panel1->grab().toImage();
    // This is the middle of the 15 pixel square that starts at (150, 100), so it shows a fill and
    // not an outline.
    QCOMPARE(shot.pixelColor(157, 107), CentreGreen);
    // A press there goes to the centre marker, which does nothing: point 3 keeps its Z.
    TestSupport::SetZText(QStringLiteral("100"));
    // The spot is inside both squares. Had the press reached point 3, its Z would now be 100.
    TestSupport::ClickOnPanel({152, 102});
    QCOMPARE(PointCoords[3].Z, 10);
    QCOMPARE(PointCount, 3);
}

void tst_FindClear::laterMarkersLieAboveTheCentre()
{
    TestSupport::PlacePoints({{100, 100, 10}, {200, 100, 10}, {150, 200, 10}});
    TestSupport::ClickCommand(MainF->Find);
    // A point placed where the centre marker's square is not: its marker lies above it.
    TestSupport::PlacePoints({{144, 127, 10}});
    QCOMPARE(PointCount, 4);
    const QPoint overlap(150, 133); // inside both squares
    // The new marker covers 144 to 158 across and 127 to 141 down, the centre's square starts at
    // (150, 133). The pixel read, (151, 134), is the middle of the new marker, so white there
    // means that it is on top.
    QCOMPARE(Points->Panel1->grab().toImage().pixelColor(overlap + QPoint(1, 1)), MarkerWhite);
    // childAt gives the topmost child at a position.
    QCOMPARE(Points->Panel1->childAt(overlap), PointMarkers[4]);

    // Re-sizing point 2 (under nothing) brings it to the very top too.
    TestSupport::SetZText(QStringLiteral("20"));
    // Point 2 was placed at (200, 100), so this click falls on its marker and gives it the new Z.
    TestSupport::ClickOnPanel({202, 102});
    QCOMPARE(TestSupport::MarkersOnPanel().constLast(), PointMarkers[2]);
}

void tst_FindClear::clear_data()
{
    QTest::addColumn<PointList>("points");
    QTest::addColumn<bool>("message");
    QTest::newRow("no points") << PointList{} << true;
    QTest::newRow("one point") << PointList{{10, 10, 10}} << true;
    QTest::newRow("two points") << PointList{{10, 10, 10}, {40, 10, 10}} << true;
    // Three points pass the check that Clear shares with Find, so no message comes up.
    QTest::newRow("three points") << PointList{{10, 10, 10}, {40, 10, 10}, {70, 10, 10}} << false;
}

void tst_FindClear::clear()
{
    QFETCH(PointList, points);
    QFETCH(bool, message);
    TestSupport::PlacePoints(points);
    if (points.isEmpty()) {
        // Clear becomes usable through a click whose Z is refused.
        TestSupport::SetZText(QStringLiteral("0"));
        TestSupport::ClickOnPanel({200, 200});
        // This takes the box of the refused click, so that the count after Clear holds only what
        // Clear itself showed.
        QCOMPARE(fixture_.TakeBoxes().size(), std::size_t(1));
    }
    TestSupport::ClickCommand(MainF->Clear);
    const auto boxes = fixture_.TakeBoxes();
    QCOMPARE(boxes.size(), std::size_t(message ? 1 : 0));
    if (message)
        QCOMPARE(boxes.front().text, TooFewPoints);
    QCOMPARE(PointCount, 0);
    QVERIFY(!CentreMarkerShown);
    QCOMPARE(Points->Otvet->text(), QString());
    QVERIFY(TestSupport::MarkersOnPanel().isEmpty());
    // Shape1 belongs to the window and not to a point, so it must outlive the clearing.
    QCOMPARE(Points->Panel1->findChildren<Toolkit::CircleShape *>(), {Points->Shape1});
    const QImage shot = Points->Panel1->grab().toImage();
    // Adding 7 gives the middle of a marker 15 across, the size for Z 10. The panel's own colour
    // there shows that the marker is gone from the picture too.
    for (const TMaterialPoint &p : points)
        QCOMPARE(shot.pixelColor(p.X + 7, p.Y + 7), Toolkit::FormColour);
    // No button state changes.
    QVERIFY(MainF->Find->isEnabled());
    QVERIFY(MainF->Clear->isEnabled());
    QVERIFY(!MainF->Start->isEnabled());
    // Numbering starts again at 1.
    TestSupport::SetZText(QStringLiteral("10"));
    TestSupport::ClickOnPanel({300, 300});
    // The refused click in the row without points must not have used up a number either.
    QCOMPARE(PointCount, 1);
    QCOMPARE(PointMarkers[1]->objectName(), QStringLiteral("btn1"));
    QCOMPARE(PointMarkers[1]->Tag, 1);
    QVERIFY(PointMarkers[1]->toolTip().endsWith(QStringLiteral("№ точки=1")));
}

void tst_FindClear::clearTwiceAndFindAfterClear()
{
    TestSupport::PlacePoints({{10, 10, 10}, {40, 10, 10}, {70, 10, 10}});
    TestSupport::ClickCommand(MainF->Find);
    TestSupport::ClickCommand(MainF->Clear);
    QCOMPARE(fixture_.TakeBoxes().size(), std::size_t(0));
    // The panel is already empty, so this second Clear meets the check with no points and shows
    // the message, as does the Find after it.
    TestSupport::ClickCommand(MainF->Clear);
    QCOMPARE(fixture_.TakeBoxes().size(), std::size_t(1));
    TestSupport::ClickCommand(MainF->Find);
    QCOMPARE(fixture_.TakeBoxes().size(), std::size_t(1));
    QCOMPARE(PointCount, 0);
    // The first search after that draws a new centre without touching the old one.
    TestSupport::PlacePoints({{10, 10, 10}, {40, 10, 10}, {70, 10, 10}});
    TestSupport::ClickCommand(MainF->Find);
    QVERIFY(CentreMarkerShown);
    // The mean of 10, 40 and 70 is 40, so the centre falls exactly on point 2.
    QCOMPARE(CentreMarker->pos(), QPoint(40, 10));
}

void tst_FindClear::clearRunsFindEvenWhileFindIsDisabled()
{
    TestSupport::PlacePoints({{10, 10, 10}});
    MainF->Find->setEnabled(false);
    // The handler is called directly. With one point the message still appears, so the check
    // inside Clear does not depend on Find being enabled.
    MainF->ClearClick();
    QCOMPARE(fixture_.TakeBoxes().size(), std::size_t(1));
    QCOMPARE(PointCount, 0);
}

CENTROID_WIDGET_TEST_MAIN(tst_FindClear)
#include "tst_findclear.moc"
