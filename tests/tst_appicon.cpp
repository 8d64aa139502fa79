// SPDX-License-Identifier: GPL-3.0-or-later
// The application icon: what the picture is, and that every window and the application carry it.
#include "support/testsupport.h"

#include "about/oproge.h"
#include "points/tochki.h"
#include "toolkit/look.h"
#include "variant9.h"

#include <QSet>

using TestSupport::Control;

namespace {

QImage IconImage(const QIcon &icon)
{
    // QImage compares unequal when the pixel formats differ in kind, so every picture goes through
    // this one format before a test compares it.
    return icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class tst_AppIcon : public QObject {
    Q_OBJECT
private slots:
    // Runs before each data row as well as each plain test, so a row never sees a window that an
    // earlier one has shown.
    void init() { TestSupport::CreateWindows(); }
    void cleanup() { TestSupport::DestroyWindows(); }

    void picture();
    void showsTheProgramsColours_data();
    void showsTheProgramsColours();
    void everyWindowCarriesIt_data();
    void everyWindowCarriesIt();
    void applicationCarriesIt();
};

void tst_AppIcon::picture()
{
    const QImage icon = IconImage(Toolkit::AppIcon());
    // With 32 by 32 as the only size, the pixmap taken above is the stored picture itself, not one
    // scaled down from a larger size.
    QCOMPARE(Toolkit::AppIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
    // The windows carry the very picture that is installed for the desktop.
    const QImage installed(QStringLiteral(CENTROID_SOURCE_DIR "/app/resources/centroid.png"));
    // Two null images compare equal, so an unreadable file must fail here, before the comparison.
    QVERIFY2(!installed.isNull(), "the installed icon cannot be read");
    QCOMPARE(icon, installed.convertToFormat(QImage::Format_ARGB32));
    // The values include alpha, so the same red, green and blue at two opacities count as two
    // colours.
    QSet<QRgb> colours;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x)
            colours.insert(icon.pixel(x, y));
    }
    QVERIFY2(colours.size() <= 16, qPrintable(QStringLiteral("%1 colours").arg(colours.size())));
}

void tst_AppIcon::showsTheProgramsColours_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::newRow("window lavender") << Toolkit::FormColour;
    QTest::newRow("white point") << Mechanics::MarkerWhite;
    QTest::newRow("green centre") << Mechanics::CentreGreen;
    QTest::newRow("red nearest point") << Mechanics::NearestRed;
    QTest::newRow("black outline") << QColor(0, 0, 0);
}

void tst_AppIcon::showsTheProgramsColours()
{
    QFETCH(QColor, colour);
    const QImage icon = IconImage(Toolkit::AppIcon());
    // Only exact matches count, alpha included; a blended edge pixel adds nothing. A 3 by 3 block
    // gives 9 and passes, 8 pixels fail.
    int pixels = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x)
            pixels += icon.pixelColor(x, y) == colour ? 1 : 0;
    }
    // Enough to be seen, not a stray pixel.
    QVERIFY2(pixels >= 9, qPrintable(QStringLiteral("%1 pixels").arg(pixels)));
}

void tst_AppIcon::everyWindowCarriesIt_data()
{
    // The rows name windows instead of pointing to them, because this table is built before init()
    // creates any.
    QTest::addColumn<Control>("window");
    QTest::newRow("main window") << Control::MainWindow;
    QTest::newRow("point entry window") << Control::PointEntryWindow;
    QTest::newRow("about window") << Control::AboutWindow;
}

void tst_AppIcon::everyWindowCarriesIt()
{
    QFETCH(Control, window);
    QWidget *form = TestSupport::Widget(window);
    const QImage expected = IconImage(Toolkit::AppIcon());
    QVERIFY(!expected.isNull());
    QCOMPARE(IconImage(form->windowIcon()), expected);
    // windowHandle() is null until the native window exists, which showing the form ensures.
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // What the platform window hands to the desktop.
    QCOMPARE(IconImage(form->windowHandle()->icon()), expected);
}

void tst_AppIcon::applicationCarriesIt()
{
    QCOMPARE(IconImage(QApplication::windowIcon()), IconImage(Toolkit::AppIcon()));
    // Desktops match a window to its installed desktop entry by this name, and on Wayland commonly
    // take the icon from that entry.
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(CENTROID_APP_ID));
}

CENTROID_WIDGET_TEST_MAIN(tst_AppIcon)
#include "tst_appicon.moc"
