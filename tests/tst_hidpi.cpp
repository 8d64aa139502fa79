// SPDX-License-Identifier: GPL-3.0-or-later
// The windows on a screen of twice the designed density (ctest runs this with QT_SCALE_FACTOR=2):
// they keep their designed sizes in logical pixels and draw with twice as many device pixels, the
// markers stay round with a crisp, closed outline, and the texts fit their boxes.
#include "support/testsupport.h"

#include "about/oproge.h"
#include "points/tochki.h"
#include "toolkit/look.h"
#include "variant9.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using Mechanics::CentreGreen;
using Mechanics::MarkerWhite;
using Mechanics::NearestRed;
using Tochki::Points;
using Variant9::MainF;

using TestSupport::Control;

namespace {

constexpr int Scale = 2;
const QColor Black{Qt::black};

// Five points and a search. The centre is (132, 116) with Z 70, a green circle 11 across; point 2
// is the nearest and turns red. No two circles touch.
void PlacePointsAndFind()
{
    TestSupport::StartPointEntry();
    TestSupport::PlacePoints(
        {{40, 40, 10}, {100, 40, 120}, {160, 40, 200}, {60, 200, 10}, {300, 260, 10}});
    TestSupport::ClickCommand(MainF->Find);
}

// The device pixels of a marker's square, cut from the drawing panel as it is drawn.
QImage DeviceSquare(const Toolkit::CircleShape *marker)
{
    const QImage panel = Points->Panel1->grab().toImage();
    const QRect square(marker->pos() * Scale, marker->size() * Scale);
    QImage pixels = panel.copy(square).convertToFormat(QImage::Format_RGB32);
    pixels.setDevicePixelRatio(1); // counted in device pixels from here on
    return pixels;
}

// The colours met walking from the middle of the square (one of its four middle pixels) to the
// pixel (x, y) on the square's edge, with each run of a colour counted.
QList<std::pair<QColor, int>> Runs(const QImage &square, int toX, int toY)
{
    const int size = square.width();
    const int fromX = toX < size / 2 ? size / 2 - 1 : size / 2;
    const int fromY = toY < size / 2 ? size / 2 - 1 : size / 2;
    const int steps = std::max(std::abs(toX - fromX), std::abs(toY - fromY));
    QList<std::pair<QColor, int>> runs;
    for (int i = 0; i <= steps; ++i) {
        const int x = fromX + (toX - fromX) * i / steps;
        const int y = fromY + (toY - fromY) * i / steps;
        const QColor colour = square.pixelColor(x, y);
        if (!runs.isEmpty() && runs.last().first == colour)
            ++runs.last().second;
        else
            runs.append({colour, 1});
    }
    return runs;
}

QString Describe(const QList<std::pair<QColor, int>> &runs)
{
    QStringList parts;
    for (const auto &[colour, count] : runs)
        parts << QStringLiteral("%1 x%2").arg(colour.name()).arg(count);
    return parts.join(u',');
}

// The box a text needs in a widget's font, wrapped to the given width when asked to.
QRect TextBox(const QWidget *widget, const QString &text, int width, bool wrap)
{
    const int flags = Qt::AlignLeft | Qt::AlignTop | (wrap ? Qt::TextWordWrap : 0);
    return widget->fontMetrics().boundingRect(QRect(0, 0, width, 10000), flags, text);
}

} // namespace

class tst_HiDpi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { fixture_.Init(TestSupport::PointEntryFixture::Start::NotPressed); }
    void cleanup() { fixture_.Cleanup(); }

    void windowsScale_data();
    void windowsScale();
    void markersStayRoundAndCrisp_data();
    void markersStayRoundAndCrisp();
    void wrappedTextsFitTheirBoxes_data();
    void wrappedTextsFitTheirBoxes();
    void toolbarCaptionsFitTheirButtons();
    void bottomPanelTextsFitSideBySide();

private:
    TestSupport::PointEntryFixture fixture_;
};

void tst_HiDpi::initTestCase()
{
    QVERIFY2(qFuzzyCompare(qApp->devicePixelRatio(), qreal(Scale)),
             "run with QT_SCALE_FACTOR=2, as ctest does");
}

void tst_HiDpi::windowsScale_data()
{
    QTest::addColumn<Control>("window");
    QTest::addColumn<QSize>("clientSize");
    QTest::newRow("main window") << Control::MainWindow << QSize(320, 216);
    QTest::newRow("point entry window") << Control::PointEntryWindow << QSize(442, 488);
    QTest::newRow("about window") << Control::AboutWindow << QSize(374, 196);
}

void tst_HiDpi::windowsScale()
{
    QFETCH(Control, window);
    QFETCH(QSize, clientSize);
    QWidget *form = TestSupport::Widget(window);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QCOMPARE(form->size(), clientSize);
    QCOMPARE(form->windowHandle()->devicePixelRatio(), qreal(Scale));
    QCOMPARE(form->grab().toImage().size(), clientSize * Scale);
}

void tst_HiDpi::markersStayRoundAndCrisp_data()
{
    QTest::addColumn<int>("point");
    QTest::addColumn<int>("diameter");
    QTest::addColumn<QColor>("fill");
    QTest::newRow("point with Z 10, 15 across") << 1 << 15 << MarkerWhite;
    QTest::newRow("point with Z 200, 4 across") << 3 << 4 << MarkerWhite;
    QTest::newRow("nearest point, red, 7 across") << 2 << 7 << NearestRed;
    QTest::newRow("centre, green, 11 across") << 0 << 11 << CentreGreen;
}

void tst_HiDpi::markersStayRoundAndCrisp()
{
    QFETCH(int, point);
    QFETCH(int, diameter);
    QFETCH(QColor, fill);
    PlacePointsAndFind();
    const Toolkit::CircleShape *marker = point ? Tochki::PointMarkers[point] : Tochki::CentreMarker;
    QCOMPARE(marker->width(), diameter);
    const QImage square = DeviceSquare(marker);
    const int size = diameter * Scale;
    QCOMPARE(square.size(), QSize(size, size));

    // Crisp: only the fill, the outline and the panel, no blended edge pixels.
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QColor c = square.pixelColor(x, y);
            QVERIFY2(c == fill || c == Black || c == Toolkit::FormColour,
                     qPrintable(QStringLiteral("(%1,%2) is %3").arg(x).arg(y).arg(c.name())));
        }
    }
    // Round: the same under either mirror and the swap of rows and columns.
    QCOMPARE(square.mirrored(true, false), square);
    QCOMPARE(square.mirrored(false, true), square);
    QImage swapped(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            swapped.setPixel(y, x, square.pixel(x, y));
    }
    QCOMPARE(swapped, square);

    // From the middle outwards: fill, then the outline, 1 pixel of the design drawn 2 pixels
    // wide. Straight across it meets the square's edge, so the circle spans the whole square;
    // towards a corner the panel shows beyond the outline.
    const QList<std::pair<QColor, int>> across = Runs(square, size - 1, size / 2);
    QCOMPARE(across.size(), 2);
    QCOMPARE(across[0].first, fill);
    QCOMPARE(across[1], std::make_pair(Black, Scale));
    const QList<std::pair<QColor, int>> toCorner = Runs(square, size - 1, size - 1);
    QVERIFY2(toCorner.size() == 3 && toCorner[0].first == fill && toCorner[1].first == Black &&
                 toCorner[1].second <= 2 * Scale && toCorner[2].first == Toolkit::FormColour,
             qPrintable(Describe(toCorner)));
}

void tst_HiDpi::wrappedTextsFitTheirBoxes_data()
{
    QTest::addColumn<Control>("label");
    QTest::newRow("task text") << Control::TaskText;
    QTest::newRow("about text") << Control::AboutText;
    QTest::newRow("answer") << Control::Answer;
}

void tst_HiDpi::wrappedTextsFitTheirBoxes()
{
    QFETCH(Control, label);
    PlacePointsAndFind();
    const auto *shown = qobject_cast<QLabel *>(TestSupport::Widget(label));
    QVERIFY(shown);
    QVERIFY(!shown->text().isEmpty());
    const QRect box = shown->contentsRect();
    const QRect needed = TextBox(shown, shown->text(), box.width(), true);
    QVERIFY2(needed.width() <= box.width() && needed.height() <= box.height(),
             qPrintable(QStringLiteral("needs %1x%2, has %3x%4")
                            .arg(needed.width())
                            .arg(needed.height())
                            .arg(box.width())
                            .arg(box.height())));
}

void tst_HiDpi::toolbarCaptionsFitTheirButtons()
{
    for (auto *command : {MainF->Start, MainF->Find, MainF->Clear, MainF->About}) {
        const QToolButton *button = TestSupport::CommandButton(command);
        const int needed = button->fontMetrics().horizontalAdvance(command->text());
        QVERIFY2(needed < button->width(),
                 qPrintable(QStringLiteral("%1 needs %2").arg(command->text()).arg(needed)));
    }
}

void tst_HiDpi::bottomPanelTextsFitSideBySide()
{
    TestSupport::StartPointEntry();
    // The widest read-out a point on the panel gives.
    TestSupport::MoveOnPanel({441, 431});
    QCOMPARE(Points->Label2->text(), QStringLiteral("X=441"));
    const QList<QWidget *> row{Points->Label2, Points->Label1, Points->Edit1};
    const QStringList names{QStringLiteral("X read-out"), QStringLiteral("Z caption")};
    for (qsizetype i = 0; i + 1 < row.size(); ++i) {
        QVERIFY2(row[i]->geometry().right() < row[i + 1]->x(),
                 qPrintable(names[i] + QStringLiteral(" reaches into the next box")));
    }
    for (QLabel *label : {Points->Label1, Points->Label2, Points->Label3}) {
        QVERIFY(TextBox(label, label->text(), 1000, false).width() <= label->width());
        QVERIFY(Points->Panel2->rect().contains(label->geometry()));
    }
    const int digits = Points->Edit1->fontMetrics().horizontalAdvance(QStringLiteral("120"));
    QVERIFY(digits < Points->Edit1->width() - 6);
}

CENTROID_WIDGET_TEST_MAIN(tst_HiDpi)
#include "tst_hidpi.moc"
