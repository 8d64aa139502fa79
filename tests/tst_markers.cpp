// SPDX-License-Identifier: GPL-3.0-or-later
// The point markers on the drawing panel driven with real mouse events: re-sizing by a press,
// stacking, the centre marker on top, what a marker paints and its tooltip.
#include "support/testsupport.h"

#include "points/tochki.h"
#include "toolkit/look.h"
#include "variant9.h"

#include <QFrame>
#include <QLabel>
#include <QToolTip>

#include <memory>

using Mechanics::CentreGreen;
using Mechanics::MarkerWhite;
using Mechanics::NearestRed;
using Mechanics::TMaterialPoint;
using Tochki::CentreMarker;
using Tochki::PointCoords;
using Tochki::PointCount;
using Tochki::PointMarkers;
using Tochki::Points;
using Variant9::MainF;

namespace {

// The outline every marker has.
const QColor Black{Qt::black};

QColor PanelPixel(QPoint at)
{
    return Points->Panel1->grab().toImage().pixelColor(at);
}

} // namespace

class tst_Markers : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void resizing_data();
    void resizing();
    void resizedMarkerComesToTheTop();
    void resizingRedPointUnderCentreMarker();
    void clickOnThePreviousSpot_data();
    void clickOnThePreviousSpot();
    void centreMarkerTakesPresses_data();
    void centreMarkerTakesPresses();
    void markerPixels();
    void tooltipShowsOverMarker();

private:
    std::vector<TestSupport::BoxSeen> TakeBoxes() { return fixture_.TakeBoxes(); }
    TestSupport::PointEntryFixture fixture_;
};

void tst_Markers::init()
{
    fixture_.Init();
}

void tst_Markers::cleanup()
{
    fixture_.Cleanup();
}

void tst_Markers::resizing_data()
{
    QTest::addColumn<QPoint>("pressAt");
    QTest::addColumn<QString>("zText");
    QTest::addColumn<int>("z");
    QTest::addColumn<int>("diameter");
    // The marker lies at (100, 120)..(114, 134).
    QTest::newRow("centre of the circle") << QPoint(107, 127) << "50" << 50 << 12;
    QTest::newRow("top-left corner of the square, outside the circle")
        << QPoint(100, 120) << "30" << 30 << 13;
    QTest::newRow("top-right corner of the square, outside the circle")
        << QPoint(114, 120) << "10" << 10 << 15;
    QTest::newRow("shrinks away from the release position")
        << QPoint(113, 133) << "165" << 165 << 4;
    QTest::newRow("leading zeros") << QPoint(101, 133) << "0015" << 15 << 14;
}

// A left press on a marker gives its point the Z in the box; its release places nothing, also
// when the marker shrank from under the pointer.
void tst_Markers::resizing()
{
    QFETCH(QPoint, pressAt);
    QFETCH(QString, zText);
    QFETCH(int, z);
    QFETCH(int, diameter);
    TestSupport::PlacePoint({100, 120});
    MainF->Clear->setEnabled(false);
    Points->Otvet->setText(QStringLiteral("an earlier answer"));
    TestSupport::SetZText(zText);

    TestSupport::PressOnPanel(pressAt);
    QCOMPARE(PointCoords[1], (TMaterialPoint{100, 120, z}));
    // A user's release comes after the event loop has run and deleted what was deleted later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TestSupport::ReleaseOnPanel(pressAt);

    QCOMPARE(PointCount, 1);
    QCOMPARE(PointCoords[1], (TMaterialPoint{100, 120, z}));
    Toolkit::CircleShape *marker = PointMarkers[1];
    QCOMPARE(marker->geometry(), QRect(100, 120, diameter, diameter));
    QCOMPARE(marker->Tag, 1);
    QCOMPARE(marker->Fill(), MarkerWhite);
    QCOMPARE(marker->toolTip(), QStringLiteral("x=100\ny=120\nz=%1\n№ точки=1").arg(z));
    QVERIFY(marker->isVisible());
    QCOMPARE(TestSupport::MarkersOnPanel(), QList<Toolkit::CircleShape *>{marker});
    QVERIFY(!MainF->Clear->isEnabled());
    QCOMPARE(Points->Otvet->text(), QStringLiteral("an earlier answer"));
}

// Re-sizing may give a point a new marker, so markers are looked up again after each press.
void tst_Markers::resizedMarkerComesToTheTop()
{
    // Two overlapping markers: point 1 at (57, 50), then point 2 at (50, 50) above it. Each
    // one's outline crosses the other's fill where it lies on top.
    TestSupport::PlacePoint({57, 50});
    TestSupport::PlacePoint({50, 50});
    QCOMPARE(TestSupport::MarkersOnPanel(),
             (QList<Toolkit::CircleShape *>{PointMarkers[1], PointMarkers[2]}));
    QCOMPARE(PanelPixel({64, 57}), Black);
    QCOMPARE(PanelPixel({57, 57}), MarkerWhite);

    TestSupport::PlacePoint({68, 57},
                            QStringLiteral("20")); // only point 1's square holds the press

    QCOMPARE(PointCount, 2);
    QCOMPARE(PointMarkers[1]->geometry(), QRect(57, 50, 14, 14));
    QCOMPARE(TestSupport::MarkersOnPanel(),
             (QList<Toolkit::CircleShape *>{PointMarkers[2], PointMarkers[1]}));
    QCOMPARE(PanelPixel({64, 57}), MarkerWhite);
    QCOMPARE(PanelPixel({57, 57}), Black);

    // Where the squares overlap, a press now reaches point 1.
    TestSupport::PlacePoint({60, 57}, QStringLiteral("30"));
    QCOMPARE(PointCount, 2);
    QCOMPARE(PointCoords[1].Z, 30);
    QCOMPARE(PointCoords[2].Z, 10);
}

void tst_Markers::resizingRedPointUnderCentreMarker()
{
    // The centre (121, 100) lies over most of point 3, the nearest point, which Find turns red.
    TestSupport::PlacePoint({100, 100});
    TestSupport::PlacePoint({140, 100});
    TestSupport::PlacePoint({123, 100});
    MainF->FindClick();
    QCOMPARE(CentreMarker->geometry(), QRect(121, 100, 15, 15));
    QCOMPARE(PointMarkers[3]->Fill(), NearestRed);
    QCOMPARE(PanelPixel({130, 107}), CentreGreen);
    const QString answer = Points->Otvet->text();
    QVERIFY(!answer.isEmpty());
    MainF->Clear->setEnabled(false);

    TestSupport::PlacePoint({136, 107},
                            QStringLiteral("20")); // in point 3's square, right of the centre's

    QCOMPARE(PointCount, 3);
    QCOMPARE(PointCoords[3], (TMaterialPoint{123, 100, 20}));
    QCOMPARE(PointMarkers[3]->geometry(), QRect(123, 100, 14, 14));
    QCOMPARE(PointMarkers[3]->Fill(), MarkerWhite);
    QCOMPARE(TestSupport::MarkersOnPanel().constLast(), PointMarkers[3]);
    QCOMPARE(PanelPixel({130, 107}), MarkerWhite);
    QCOMPARE(CentreMarker->geometry(), QRect(121, 100, 15, 15));
    QCOMPARE(Points->Otvet->text(), answer);
    QVERIFY(!MainF->Clear->isEnabled());
}

void tst_Markers::clickOnThePreviousSpot_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("second click") << false;
    QTest::newRow("double click") << true;
}

// The second press lands on the top-left pixel of the marker that the first click made.
void tst_Markers::clickOnThePreviousSpot()
{
    QFETCH(bool, doubleClick);
    const QPoint spot(80, 90);
    if (doubleClick) {
        TestSupport::SetZText(QStringLiteral("100"));
        QTest::mouseDClick(Points->windowHandle(), Qt::LeftButton, {},
                           Points->Panel1->mapTo(Points, spot));
    } else {
        TestSupport::PlacePoint(spot);
        TestSupport::PlacePoint(spot, QStringLiteral("100"));
    }

    QCOMPARE(PointCount, 1);
    QCOMPARE(PointCoords[1], (TMaterialPoint{80, 90, 100}));
    QCOMPARE(PointMarkers[1]->geometry(), QRect(80, 90, 9, 9));
    QCOMPARE(TestSupport::MarkersOnPanel().size(), 1);
}

void tst_Markers::centreMarkerTakesPresses_data()
{
    QTest::addColumn<QPoint>("at");
    // The centre marker lies at (117, 110)..(131, 124).
    QTest::newRow("over point 2's square beneath") << QPoint(130, 112);
    QTest::newRow("over the bare panel, inside the circle") << QPoint(124, 117);
    QTest::newRow("corner of its square, outside the circle") << QPoint(117, 110);
}

// A left click on the centre marker neither re-sizes a point beneath nor places one.
void tst_Markers::centreMarkerTakesPresses()
{
    QFETCH(QPoint, at);
    TestSupport::PlacePoint({100, 100});
    TestSupport::PlacePoint({130, 100});
    TestSupport::PlacePoint({120, 130});
    MainF->FindClick();
    QCOMPARE(CentreMarker->geometry(), QRect(117, 110, 15, 15));
    const QString answer = Points->Otvet->text();
    MainF->Clear->setEnabled(false);

    TestSupport::PlacePoint(at, QStringLiteral("100"));

    QCOMPARE(PointCount, 3);
    for (int n = 1; n <= 3; ++n) {
        QCOMPARE(PointCoords[n].Z, 10);
        QCOMPARE(PointMarkers[n]->size(), QSize(15, 15));
    }
    QCOMPARE(TestSupport::MarkersOnPanel().constLast(), CentreMarker);
    QCOMPARE(Points->Otvet->text(), answer);
    QVERIFY(!MainF->Clear->isEnabled());
}

void tst_Markers::markerPixels()
{
    TestSupport::PlacePoint({40, 60});
    const QImage panel = Points->Panel1->grab().toImage();
    QCOMPARE(panel.pixelColor(47, 67), MarkerWhite);         // fill at the centre
    QCOMPARE(panel.pixelColor(47, 60), Black);               // outline, top
    QCOMPARE(panel.pixelColor(40, 67), Black);               // outline, left
    QCOMPARE(panel.pixelColor(54, 67), Black);               // outline, right: the last column
    QCOMPARE(panel.pixelColor(47, 74), Black);               // outline, bottom: the last row
    QCOMPARE(panel.pixelColor(55, 67), Toolkit::FormColour); // past the square
    QCOMPARE(panel.pixelColor(40, 60), Toolkit::FormColour); // corners of the square
    QCOMPARE(panel.pixelColor(54, 74), Toolkit::FormColour);
}

// Resting over a marker shows its tooltip: point, coordinates and number on four lines; also
// while the main window is the active one, as it is right after Find.
void tst_Markers::tooltipShowsOverMarker()
{
    TestSupport::PlacePoint({40, 60}, QStringLiteral("25"));
    TestSupport::Activate(Variant9::MainF);
    TestSupport::MoveOnPanel({30, 50});
    TestSupport::MoveOnPanel({46, 66});
    QVERIFY(QTest::qWaitFor([] { return QToolTip::isVisible(); }));
    QCOMPARE(QToolTip::text(), QStringLiteral("x=40\ny=60\nz=25\n№ точки=1"));
}

CENTROID_WIDGET_TEST_MAIN(tst_Markers)
#include "tst_markers.moc"
