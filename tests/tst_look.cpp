// SPDX-License-Identifier: GPL-3.0-or-later
// The look of every window, message box and tooltip in the states a user sees, compared pixel
// for pixel with the reference images of this release, tests/look/<release>/scale<N>/ (ctest
// runs this at scale 1 and 2). On a platform with no set of its own the test is skipped, saying
// so. Each state is reached through the real windows with real events. A mismatch writes the
// actual and a difference image to look-failures/ beside the test binary. With
// CENTROID_LOOK_UPDATE=1 the test writes this release's references instead of comparing
// (scripts/update-look-references.sh).
#include "lookreferences.h"
#include "support/testsupport.h"

#include "about/oproge.h"
#include "points/tochki.h"
#include "toolkit/apptitle.h"
#include "variant9.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using Tochki::Points;
using Variant9::MainF;

namespace {

// Five points with five different Z (markers 15, 13, 11, 9 and 5 across). Their centre is
// (129, 139) with Z 68, an 11-pixel green circle; the last point is the nearest, and its square
// just touches the centre's.
const QList<Mechanics::TMaterialPoint> FivePoints{
    {60, 60, 10}, {200, 60, 30}, {60, 220, 60}, {200, 220, 90}, {125, 135, 150}};
constexpr QPoint OnNearestPoint{127, 137};
constexpr QPoint OnCentre{134, 144}; // the middle of the centre's marker

using TestSupport::Activate;
using TestSupport::ClickCommand;
using TestSupport::WaitUntilActive;

// The states, each reached from the last one a user passes through on the way.
void StartUp()
{
    MainF->show();
    WaitUntilActive(MainF);
}

// Before each click on the toolbar the main window is brought to the front, as a click on a
// window activates it on the desktop: the windows are drawn with the activation a user sees.
void AfterStart()
{
    StartUp();
    Activate(MainF);
    ClickCommand(MainF->Start);
    WaitUntilActive(Points);
}

void WithFivePoints()
{
    AfterStart();
    for (const Mechanics::TMaterialPoint &p : FivePoints)
        TestSupport::PlacePoint({p.X, p.Y}, QString::number(p.Z));
}

void AfterFind()
{
    WithFivePoints();
    Activate(MainF);
    ClickCommand(MainF->Find);
}

// The nearest point re-sized to 13 pixels: it comes above the centre marker, which it partly
// covers, and turns white.
void AfterResizeOverCentre()
{
    AfterFind();
    Activate(Points);
    TestSupport::SetZText(QStringLiteral("30"));
    TestSupport::PressOnPanel(OnNearestPoint);
    TestSupport::ReleaseOnPanel(OnNearestPoint);
}

// The drawing panel reached by Tab, its crosshair moved by an arrow key into the middle of the
// centre's 11-pixel marker, the tips of its arms beyond it.
void CrosshairOnCentre()
{
    AfterFind();
    Activate(Points);
    TestSupport::MoveOnPanel(OnCentre - QPoint(10, 0));
    TestSupport::TabTo(Points->Panel1);
    TestSupport::KeyClick(Points, Qt::Key_Right, Qt::ShiftModifier);
}

void AboutShown()
{
    StartUp();
    Activate(MainF);
    ClickCommand(MainF->About);
    WaitUntilActive(OProge::Help);
}

void ZNotAboveZero()
{
    AfterStart();
    TestSupport::PlacePoint({200, 200}, QStringLiteral("0"));
}

void TableFull()
{
    AfterStart();
    for (int i = 0; i < Tochki::MaxPoints; ++i)
        TestSupport::ClickOnPanel({10 + 20 * (i % 10), 10 + 20 * (i / 10)});
    TestSupport::ClickOnPanel({300, 300});
}

void FindWithTwoPoints()
{
    AfterStart();
    TestSupport::PlacePoint({100, 100});
    TestSupport::PlacePoint({200, 150});
    Activate(MainF);
    ClickCommand(MainF->Find);
}

void ZNotANumber()
{
    AfterStart();
    TestSupport::PlacePoint({200, 200}, QStringLiteral("12a"));
}

void PointerRestsOnMarker()
{
    AfterStart();
    TestSupport::PlacePoint({40, 60}, QStringLiteral("25"));
    TestSupport::MoveOnPanel({30, 50});
    TestSupport::MoveOnPanel({46, 66});
}

// The tooltip Qt shows for the pointer's place, once it is up.
QLabel *ShownTooltip()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible())
            return qobject_cast<QLabel *>(widget);
    }
    return nullptr;
}

// Where the pictures differ: the count of differing pixels, their bounding rectangle, and the
// reference faded with those pixels in magenta. Pixels outside one of the two images differ.
struct Difference {
    int pixels = 0;
    QRect bounds;
    QImage picture;
};

Difference Compare(const QImage &actualImage, const QImage &referenceImage)
{
    const QImage actual = actualImage.convertToFormat(QImage::Format_ARGB32);
    const QImage reference = referenceImage.convertToFormat(QImage::Format_ARGB32);
    const QSize size = actual.size().expandedTo(reference.size());
    Difference difference;
    difference.picture = QImage(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const bool inBoth = actual.valid(x, y) && reference.valid(x, y);
            if (inBoth && actual.pixel(x, y) == reference.pixel(x, y)) {
                const int grey = 192 + qGray(reference.pixel(x, y)) / 4;
                difference.picture.setPixel(x, y, qRgb(grey, grey, grey));
                continue;
            }
            ++difference.pixels;
            difference.bounds |= QRect(x, y, 1, 1);
            difference.picture.setPixel(x, y, qRgb(255, 0, 255));
        }
    }
    return difference;
}

QString SizeText(QSize size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

QString Describe(QRect r)
{
    return QStringLiteral("%1 at (%2,%3)").arg(SizeText(r.size())).arg(r.x()).arg(r.y());
}

} // namespace

using Steps = void (*)();
enum class Shown { MainWindow, PointEntryWindow, AboutWindow, Box, Tooltip };
Q_DECLARE_METATYPE(Steps)
Q_DECLARE_METATYPE(Shown)

class tst_Look : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void looksAsDesigned_data();
    void looksAsDesigned();

private:
    QImage Picture(Shown shown, const QString &caption);
    void CompareWithReference(const QImage &actual, const QString &name);

    int scale_ = 1;
    QString references_; // this release's folder of references at this scale
    TestSupport::PointEntryFixture fixture_;
};

void tst_Look::initTestCase()
{
    scale_ = qRound(qApp->devicePixelRatio());
    // The references are made on a screen of 1024x768 logical pixels, as ctest sets it up.
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1024, 768));
    // The text cursor stays drawn instead of blinking, so that every grab sees the same.
    QApplication::setCursorFlashTime(0);

    const QString look = QStringLiteral(CENTROID_SOURCE_DIR "/tests/look");
    const LookReferences::Platform platform = LookReferences::ThisPlatform();
    references_ = QStringLiteral("%1/%2/scale%3").arg(look, platform.set).arg(scale_);
    if (qEnvironmentVariableIntValue("CENTROID_LOOK_UPDATE") == 1) {
        // A new set may be made here, but only for a named release.
        QVERIFY2(!platform.set.isEmpty(),
                 qPrintable(QStringLiteral("cannot write references: the os-release of %1 "
                                           "names no release (ID and VERSION_ID)")
                                .arg(platform.name)));
    } else if (const QString missing = LookReferences::MissingReferences(platform, look);
               !missing.isEmpty()) {
        QSKIP(qPrintable(missing));
    }
    qInfo("%s: references in %s", qPrintable(platform.name), qPrintable(references_));
}

void tst_Look::init()
{
    fixture_.Init(TestSupport::PointEntryFixture::Start::NotPressed);
    fixture_.Boxes().KeepPictures();
}

void tst_Look::cleanup()
{
    fixture_.Cleanup();
}

void tst_Look::looksAsDesigned_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<Shown>("shown");
    QTest::addColumn<QString>("caption"); // a message box's caption, drawn by the desktop
    const QString error = TestSupport::MessageTexts::ErrorCaption;
    const QString title = Toolkit::ApplicationTitle();

    QTest::newRow("main window at start-up") << &StartUp << Shown::MainWindow << "";
    QTest::newRow("main window after Start") << &AfterStart << Shown::MainWindow << "";
    QTest::newRow("point entry window empty") << &AfterStart << Shown::PointEntryWindow << "";
    QTest::newRow("point entry window with five points")
        << &WithFivePoints << Shown::PointEntryWindow << "";
    QTest::newRow("point entry window after Find") << &AfterFind << Shown::PointEntryWindow << "";
    QTest::newRow("point entry window after a re-size over the centre")
        << &AfterResizeOverCentre << Shown::PointEntryWindow << "";
    QTest::newRow("point entry window with the crosshair on the centre")
        << &CrosshairOnCentre << Shown::PointEntryWindow << "";
    QTest::newRow("about window") << &AboutShown << Shown::AboutWindow << "";
    QTest::newRow("box for a Z below 1") << &ZNotAboveZero << Shown::Box << error;
    QTest::newRow("box for the 101st point") << &TableFull << Shown::Box << error;
    QTest::newRow("box for Find with fewer than 3 points")
        << &FindWithTwoPoints << Shown::Box << title;
    QTest::newRow("error report for a Z that is no number")
        << &ZNotANumber << Shown::Box << title;
    QTest::newRow("tooltip of a point marker") << &PointerRestsOnMarker << Shown::Tooltip << "";
}

void tst_Look::looksAsDesigned()
{
    QFETCH(Steps, steps);
    QFETCH(Shown, shown);
    QFETCH(QString, caption);

    steps();
    const QImage actual = Picture(shown, caption);
    if (QTest::currentTestFailed())
        return;

    CompareWithReference(actual, QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'-'));
}

QImage tst_Look::Picture(Shown shown, const QString &caption)
{
    // Windows are drawn with the pointer where the row's last event left it, as a user's is; the
    // windows are new in each row, so no control is hovered from an earlier one.
    switch (shown) {
    case Shown::MainWindow:
        return MainF->grab().toImage();
    case Shown::PointEntryWindow:
        return Points->grab().toImage();
    case Shown::AboutWindow:
        return OProge::Help->grab().toImage();
    case Shown::Box: {
        const auto boxes = fixture_.TakeBoxes();
        [&] {
            QCOMPARE(boxes.size(), 1u);
            QCOMPARE(boxes.front().caption, caption);
        }();
        return boxes.empty() ? QImage() : boxes.front().picture;
    }
    case Shown::Tooltip:
        [] { QVERIFY(QTest::qWaitFor([] { return ShownTooltip() != nullptr; })); }();
        return ShownTooltip() ? ShownTooltip()->grab().toImage() : QImage();
    }
    return {};
}

void tst_Look::CompareWithReference(const QImage &actual, const QString &name)
{
    const QString referencePath = QStringLiteral("%1/%2.png").arg(references_, name);
    const QImage reference(referencePath);
    if (qEnvironmentVariableIntValue("CENTROID_LOOK_UPDATE") == 1) {
        if (reference.isNull() || Compare(actual, reference).pixels > 0) {
            QDir().mkpath(QFileInfo(referencePath).path());
            QVERIFY2(actual.save(referencePath), qPrintable(referencePath));
            qInfo("wrote %s", qPrintable(referencePath));
        }
        return;
    }
    const Difference difference = reference.isNull() ? Difference{} : Compare(actual, reference);
    if (!reference.isNull() && difference.pixels == 0)
        return;

    const QString failures = QCoreApplication::applicationDirPath() +
                             QStringLiteral("/look-failures/scale%1").arg(scale_);
    QDir().mkpath(failures);
    const QString actualPath = QStringLiteral("%1/%2-actual.png").arg(failures, name);
    actual.save(actualPath);
    if (reference.isNull())
        QFAIL(qPrintable(QStringLiteral("no reference image %1; this run's picture is %2")
                             .arg(referencePath, actualPath)));
    const QString diffPath = QStringLiteral("%1/%2-diff.png").arg(failures, name);
    difference.picture.save(diffPath);
    QFAIL(qPrintable(QStringLiteral("%1 pixels differ, within %2 (picture %3, reference %4); "
                                    "actual: %5, difference: %6")
                         .arg(difference.pixels)
                         .arg(Describe(difference.bounds), SizeText(actual.size()),
                              SizeText(reference.size()), actualPath, diffPath)));
}

CENTROID_WIDGET_TEST_MAIN(tst_Look)
#include "tst_look.moc"
