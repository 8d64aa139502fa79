// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds in the real windows, through Qt's accessibility interfaces: names
// for the controls that show no text, the markers' tooltips as their descriptions, and the
// labels read out as they are shown.
#include "support/testsupport.h"

#include "about/oproge.h"
#include "points/tochki.h"
#include "variant9.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using Tochki::PointMarkers;
using Tochki::Points;
using Variant9::MainF;

namespace {

QAccessibleInterface *Accessible(QObject *object)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(object);
    if (!interface)
        qFatal("no accessible interface");
    return interface;
}

QString Name(QObject *object)
{
    return Accessible(object)->text(QAccessible::Name);
}

QString Description(QObject *object)
{
    return Accessible(object)->text(QAccessible::Description);
}

// Three points with Z 10, Find pressed: point 2 is the nearest, the centre is at (150, 140).
void PlaceThreePointsAndFind()
{
    TestSupport::StartPointEntry();
    TestSupport::PlacePoints({{100, 100, 10}, {200, 120, 10}, {151, 201, 10}});
    TestSupport::ClickCommand(MainF->Find);
    QVERIFY(Tochki::CentreMarkerShown);
}

// Visible leaves of the tree below `interface` that carry no name; bevels and the toolbar's
// blank gaps draw nothing a user acts on or reads.
void CollectUnnamed(QAccessibleInterface *interface, QStringList &unnamed)
{
    for (int i = 0; i < interface->childCount(); ++i) {
        QAccessibleInterface *child = interface->child(i);
        if (child->state().invisible)
            continue;
        if (child->childCount() > 0) {
            CollectUnnamed(child, unnamed);
            continue;
        }
        const bool decoration = child->role() == QAccessible::Border ||
                                child->object()->metaObject() == &QWidget::staticMetaObject;
        if (!decoration && child->text(QAccessible::Name).isEmpty())
            unnamed << QString::fromLatin1(child->object()->metaObject()->className());
    }
}

} // namespace

class tst_Accessibility : public QObject {
    Q_OBJECT
private slots:
    void init() { fixture_.Init(TestSupport::PointEntryFixture::Start::NotPressed); }
    void cleanup() { fixture_.Cleanup(); }

    void controlsWithoutText_data();
    void controlsWithoutText();
    void zBoxIsReadAsAnEditableText();
    void pointMarkers();
    void markerDescriptionFollowsItsTooltip();
    void centreMarker();
    void labelsAreReadAsShown_data();
    void labelsAreReadAsShown();
    void everyVisibleControlIsNamed();

private:
    TestSupport::PointEntryFixture fixture_;
};

void tst_Accessibility::controlsWithoutText_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("drawing panel") << "Points.Panel1" << QStringLiteral("Поле для точек");
    QTest::newRow("Z box") << "Points.Edit1" << QStringLiteral("Координата Z");
}

void tst_Accessibility::controlsWithoutText()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    TestSupport::StartPointEntry();
    QCOMPARE(Name(TestSupport::WidgetNamed(control)), name);
}

void tst_Accessibility::zBoxIsReadAsAnEditableText()
{
    TestSupport::StartPointEntry();
    QAccessibleInterface *box = Accessible(Points->Edit1);
    QCOMPARE(box->role(), QAccessible::EditableText);
    QCOMPARE(box->text(QAccessible::Value), QStringLiteral("10"));
    TestSupport::SetZText(QStringLiteral("120"));
    QCOMPARE(box->text(QAccessible::Value), QStringLiteral("120"));
}

void tst_Accessibility::pointMarkers()
{
    PlaceThreePointsAndFind();
    QAccessibleInterface *panel = Accessible(Points->Panel1);
    for (int n = 1; n <= 3; ++n) {
        QCOMPARE(Name(PointMarkers[n]), QStringLiteral("Точка %1").arg(n));
        QCOMPARE(Description(PointMarkers[n]), PointMarkers[n]->toolTip());
        QVERIFY(Description(PointMarkers[n]).endsWith(QStringLiteral("№ точки=%1").arg(n)));
        // Reached from the panel, as a screen reader walks the window.
        QVERIFY(panel->indexOfChild(Accessible(PointMarkers[n])) >= 0);
    }
}

void tst_Accessibility::markerDescriptionFollowsItsTooltip()
{
    TestSupport::StartPointEntry();
    TestSupport::ClickOnPanel({100, 100});
    // A press on the marker with another Z re-sizes the point and rewrites its tooltip.
    TestSupport::SetZText(QStringLiteral("120"));
    TestSupport::ClickOnPanel({103, 103});
    QCOMPARE(PointMarkers[1]->toolTip(), QStringLiteral("x=100\ny=100\nz=120\n№ точки=1"));
    QCOMPARE(Description(PointMarkers[1]), PointMarkers[1]->toolTip());
}

void tst_Accessibility::centreMarker()
{
    PlaceThreePointsAndFind();
    QCOMPARE(Name(Tochki::CentreMarker), QStringLiteral("Центр тяжести"));
    QCOMPARE(Description(Tochki::CentreMarker), QStringLiteral("x=150\ny=140\nz=10"));
    // A second search makes a new centre marker, named the same.
    TestSupport::ClickCommand(MainF->Find);
    QCOMPARE(Name(Tochki::CentreMarker), QStringLiteral("Центр тяжести"));
}

void tst_Accessibility::labelsAreReadAsShown_data()
{
    QTest::addColumn<QString>("label");
    QTest::newRow("answer") << "Points.Otvet";
    QTest::newRow("X read-out") << "Points.Label2";
    QTest::newRow("Y read-out") << "Points.Label3";
    QTest::newRow("Z caption") << "Points.Label1";
    QTest::newRow("task text") << "MainF.Label1";
    QTest::newRow("about text") << "Help.Label2";
}

void tst_Accessibility::labelsAreReadAsShown()
{
    QFETCH(QString, label);
    PlaceThreePointsAndFind();
    TestSupport::MoveOnPanel({30, 40});
    auto *shown = qobject_cast<QLabel *>(TestSupport::WidgetNamed(label));
    QVERIFY(shown);
    QVERIFY(!shown->text().isEmpty());
    QCOMPARE(Accessible(shown)->role(), QAccessible::StaticText);
    QCOMPARE(Name(shown), shown->text());
}

void tst_Accessibility::everyVisibleControlIsNamed()
{
    PlaceThreePointsAndFind();
    OProge::Help->show();
    for (QWidget *window : {static_cast<QWidget *>(MainF), static_cast<QWidget *>(Points),
                            static_cast<QWidget *>(OProge::Help)}) {
        QVERIFY(!Name(window).isEmpty());
        QStringList unnamed;
        CollectUnnamed(Accessible(window), unnamed);
        QVERIFY2(unnamed.isEmpty(),
                 qPrintable(window->windowTitle() + QStringLiteral(": ") + unnamed.join(u',')));
    }
}

CENTROID_WIDGET_TEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
