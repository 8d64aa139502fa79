// SPDX-License-Identifier: GPL-3.0-or-later
// A window shown by its title bar alone, as natively on Wayland so that the desktop places it
// clear of its owner's toolbar: it always grows to its whole size and gets its minimum back,
// whether the desktop makes it active or not, and whenever it is closed, it opens in full again.
#include "support/testsupport.h"

#include "toolkit/form.h"
#include "workarounds/mutterplacement.h"

#include <QVBoxLayout>

#include <memory>

namespace {

constexpr QSize DesignedSize(300, 200);

// An owner and a window that belongs to it, with a layout that gives it a minimum size.
struct Windows {
    Windows()
    {
        owner->resize(200, 100);
        owner->show();
        auto *layout = new QVBoxLayout(form);
        auto *content = new QWidget(form);
        content->setMinimumSize(120, 80);
        layout->addWidget(content);
        form->resize(DesignedSize);
        layout->activate();
        minimum = form->minimumSize();
    }

    std::unique_ptr<QWidget> owner = std::make_unique<QWidget>();
    QWidget *form = new QWidget(owner.get(), Toolkit::SecondaryFormFlags);
    // A window of another program, as far as the window that belongs to the owner can tell.
    std::unique_ptr<QWidget> other = std::make_unique<QWidget>();
    // The minimum the layout gives the window, which the title bar alone goes below.
    QSize minimum;
};

enum class Activation { MadeActive, NeverActive };

// Shown as ShowForm shows an owned window where the desktop places it; with NeverActive another
// program's window is made active at once, as when the desktop keeps the focus there.
void Show(Windows &windows, Activation activation)
{
    Toolkit::ShowTitleBarFirst(windows.form);
    if (activation == Activation::NeverActive) {
        windows.other->show();
        windows.other->activateWindow();
    } else {
        windows.form->activateWindow();
    }
}

bool GrowsInFull(const Windows &windows)
{
    return QTest::qWaitFor([&] {
        return windows.form->size() == DesignedSize &&
               windows.form->minimumSize() == windows.minimum;
    });
}

QByteArray Sizes(const Windows &windows)
{
    const QWidget *form = windows.form;
    return QStringLiteral("%1x%2, minimum %3x%4")
        .arg(form->width())
        .arg(form->height())
        .arg(form->minimumWidth())
        .arg(form->minimumHeight())
        .toUtf8();
}

} // namespace

Q_DECLARE_METATYPE(Activation)

class tst_MutterPlacement : public QObject {
    Q_OBJECT
private slots:
    void growsToItsSizeAfterItsTitleBar_data();
    void growsToItsSizeAfterItsTitleBar();
    void closedBeforeItGrewOpensInFull_data();
    void closedBeforeItGrewOpensInFull();
};

void tst_MutterPlacement::growsToItsSizeAfterItsTitleBar_data()
{
    QTest::addColumn<Activation>("activation");
    QTest::newRow("made active") << Activation::MadeActive;
    QTest::newRow("never made active") << Activation::NeverActive;
}

void tst_MutterPlacement::growsToItsSizeAfterItsTitleBar()
{
    QFETCH(Activation, activation);
    Windows windows;
    QVERIFY(windows.minimum.height() > 1);
    Show(windows, activation);
    QCOMPARE(windows.form->height(), 1);
    QVERIFY(QTest::qWaitForWindowExposed(windows.form));
    QVERIFY2(GrowsInFull(windows), Sizes(windows).constData());
}

void tst_MutterPlacement::closedBeforeItGrewOpensInFull_data()
{
    QTest::addColumn<Activation>("activation");
    QTest::addColumn<bool>("closeAtOnce");
    QTest::newRow("closed while its title bar is drawn") << Activation::MadeActive << true;
    QTest::newRow("closed while it waits to be made active") << Activation::NeverActive << false;
}

void tst_MutterPlacement::closedBeforeItGrewOpensInFull()
{
    QFETCH(Activation, activation);
    QFETCH(bool, closeAtOnce);
    Windows windows;
    Show(windows, activation);
    if (!closeAtOnce)
        QVERIFY(QTest::qWaitForWindowExposed(windows.form));
    QCOMPARE(windows.form->height(), 1);
    QVERIFY(windows.form->close());
    // Closed, it keeps the size it opens with.
    QCOMPARE(windows.form->size(), DesignedSize);
    QCOMPARE(windows.form->minimumSize(), windows.minimum);

    Show(windows, Activation::MadeActive);
    QCOMPARE(windows.form->height(), 1);
    QVERIFY(QTest::qWaitForWindowExposed(windows.form));
    QVERIFY2(GrowsInFull(windows), Sizes(windows).constData());
}

CENTROID_WIDGET_TEST_MAIN(tst_MutterPlacement)
#include "tst_mutterplacement.moc"
