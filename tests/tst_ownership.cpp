// SPDX-License-Identifier: GPL-3.0-or-later
// Which window owns which: the point entry and about windows belong to the main window, and each
// message box to the window whose action raised it, while every window keeps its designed place
// and every box opens where a box without a window opens, centred on the screen.
#include "support/testsupport.h"

#include "about/oproge.h"
#include "points/tochki.h"
#include "toolkit/form.h"
#include "variant9.h"

#include <QAbstractButton>
#include <QPointer>
#include <QToolButton>

using Variant9::MainF;

namespace {

// What a box showed and to whom it belonged.
struct OwnedBoxSeen {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QWindow *transientParent = nullptr;
    QRect frame;
};

// Closes each modal box as it appears, with its OK button, after noting its owner and place.
class OwnerWatcher : public QObject {
public:
    OwnerWatcher()
    {
        connect(&timer_, &QTimer::timeout, this, &OwnerWatcher::Check);
        timer_.start(10);
    }
    QList<OwnedBoxSeen> seen;

private:
    void Check()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        seen.append({box->icon(), box->windowTitle(), box->text(), box->textFormat(),
                     box->windowHandle()->transientParent(), box->frameGeometry()});
        QTest::mouseClick(box->buttons().constFirst(), Qt::LeftButton);
    }
    QTimer timer_;
};

// Where a box with the same contents but no window opens.
QRect UnownedBoxFrame(const OwnedBoxSeen &seen)
{
    QMessageBox box(seen.icon, seen.caption, seen.text, QMessageBox::Ok);
    box.setTextFormat(seen.format);
    box.show();
    const QRect frame = box.frameGeometry();
    box.hide();
    return frame;
}

enum class Window { Main, Points, About };

QWidget *WindowOf(Window window)
{
    switch (window) {
    case Window::Main:
        return MainF;
    case Window::Points:
        return Tochki::Points;
    case Window::About:
        return OProge::Help;
    }
    return nullptr;
}

enum class Action { FindTooFew, ClearTooFew, PlaceWithZeroZ, PlaceNotANumber, ResizeWithZeroZ };

void Run(Action action)
{
    using namespace TestSupport;
    switch (action) {
    case Action::FindTooFew:
        QTest::mouseClick(TestSupport::CommandButton(MainF->Find), Qt::LeftButton);
        break;
    case Action::ClearTooFew:
        PlacePoint({40, 40});
        QTest::mouseClick(TestSupport::CommandButton(MainF->Clear), Qt::LeftButton);
        break;
    case Action::PlaceWithZeroZ:
        PlacePoint({40, 40}, QStringLiteral("0"));
        break;
    case Action::PlaceNotANumber:
        PlacePoint({40, 40}, QStringLiteral("z"));
        break;
    case Action::ResizeWithZeroZ:
        PlacePoint({40, 40});
        SetZText(QStringLiteral("0"));
        // Pressed on the marker's middle: the press goes to the marker.
        PressOnPanel({47, 47});
        ReleaseOnPanel({47, 47});
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(Window)
Q_DECLARE_METATYPE(Action)

class tst_Ownership : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void secondaryWindowsBelongToTheMainWindow_data();
    void secondaryWindowsBelongToTheMainWindow();
    void boxBelongsToTheWindowOfItsAction_data();
    void boxBelongsToTheWindowOfItsAction();

private:
    std::unique_ptr<OwnerWatcher> boxes_;
};

void tst_Ownership::init()
{
    boxes_ = std::make_unique<OwnerWatcher>();
    TestSupport::CreateWindows();
    TestSupport::StartPointEntry();
}

void tst_Ownership::cleanup()
{
    TestSupport::DestroyWindows();
    boxes_.reset();
}

void tst_Ownership::secondaryWindowsBelongToTheMainWindow_data()
{
    QTest::addColumn<Window>("which");
    QTest::addColumn<QPoint>("designedPlace");
    QTest::newRow("point entry window") << Window::Points << QPoint(422, 22);
    QTest::newRow("about window") << Window::About << QPoint(315, 169);
}

void tst_Ownership::secondaryWindowsBelongToTheMainWindow()
{
    QFETCH(Window, which);
    QFETCH(QPoint, designedPlace);
    QWidget *window = WindowOf(which);
    Toolkit::ShowForm(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));

    QVERIFY(window->isWindow());
    QCOMPARE(window->parentWidget(), MainF);
    // On X11 the window manager learns the owner from WM_TRANSIENT_FOR, which Qt writes only for
    // a dialog window with a transient parent; Wayland gets the parent of the toplevel.
    QCOMPARE(window->windowType(), Qt::Dialog);
    QCOMPARE(window->windowHandle()->transientParent(), MainF->windowHandle());
    // The border of a main window: a dialog would otherwise lose its minimise and maximise boxes.
    const Qt::WindowFlags border = Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                   Qt::WindowCloseButtonHint;
    QCOMPARE(window->windowFlags() & border, border);
    QCOMPARE(window->windowHandle()->flags() & border, border);
    QCOMPARE(window->pos(), designedPlace);

    // Closing only hides the window; the program goes on with the main window.
    QPointer<QWidget> alive(window);
    QVERIFY(window->close());
    QVERIFY(alive);
    QVERIFY(window->isHidden());
    QVERIFY(MainF->isVisible());
    Toolkit::ShowForm(window);
    QCOMPARE(window->pos(), designedPlace);
}

void tst_Ownership::boxBelongsToTheWindowOfItsAction_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<Window>("ownerWindow");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::newRow("Find's message") << Action::FindTooFew << Window::Main << QMessageBox::NoIcon;
    QTest::newRow("Find's message run by Clear")
        << Action::ClearTooFew << Window::Main << QMessageBox::NoIcon;
    QTest::newRow("Z refused when placing")
        << Action::PlaceWithZeroZ << Window::Points << QMessageBox::NoIcon;
    QTest::newRow("Z refused when re-sizing")
        << Action::ResizeWithZeroZ << Window::Points << QMessageBox::NoIcon;
    QTest::newRow("error report for a Z that is no number")
        << Action::PlaceNotANumber << Window::Points << QMessageBox::Critical;
}

void tst_Ownership::boxBelongsToTheWindowOfItsAction()
{
    QFETCH(Action, action);
    QFETCH(Window, ownerWindow);
    QFETCH(QMessageBox::Icon, icon);
    QWidget *owner = WindowOf(ownerWindow);
    // The main window stays the active one, as on a desktop without a window manager: the box
    // must still go to the window of the action.
    QApplication::setActiveWindow(MainF);
    Run(action);
    QTRY_COMPARE(boxes_->seen.size(), 1);

    const OwnedBoxSeen box = boxes_->seen.constFirst();
    QCOMPARE(box.icon, icon);
    QCOMPARE(box.transientParent, owner->windowHandle());
    // Centred on the screen, not on its window: where it opened before it had one.
    QCOMPARE(box.frame, UnownedBoxFrame(box));
}

CENTROID_WIDGET_TEST_MAIN(tst_Ownership)
#include "tst_ownership.moc"
