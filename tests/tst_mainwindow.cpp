// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/oproge.h"
#include "points/tochki.h"
#include "support/testsupport.h"
#include "toolkit/apptitle.h"
#include "toolkit/look.h"
#include "variant9.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QToolTip>

using Variant9::MainF;

using TestSupport::Control;

namespace {

// One thing a user does; the table gives the command states a sequence of them leaves.
enum class UserAction {
    Start,
    Find,
    Clear,
    About,
    Place,   // a left click on the bare panel
    Refused, // a left click on the bare panel with a Z of 0
    Right,   // a right click on the bare panel
    Resize,  // a left click on the first point's marker
    Move,
    Type, // a digit typed in the Z box
    Close // the point entry window closed
};

// Whether each command is enabled.
struct CommandStates {
    bool start;
    bool find;
    bool clear;
    bool about;
    // QCOMPARE compares the two structs through this operator, so a difference in a single command
    // fails the row.
    friend bool operator==(const CommandStates &, const CommandStates &) = default;
};

// For QCOMPARE's message.
char *toString(const CommandStates &states)
{
    // QCOMPARE finds this function through the type's namespace, so it must stay beside
    // CommandStates. The returned text is allocated on the heap, and Qt Test frees it after
    // printing. The states {false, true, false, true} read "Start off, Find on, Clear off, About
    // on".
    return QTest::toString(QStringLiteral("Start %1, Find %2, Clear %3, About %4")
                               .arg(states.start ? "on" : "off", states.find ? "on" : "off",
                                    states.clear ? "on" : "off", states.about ? "on" : "off"));
}

} // namespace

// The macro specialises a Qt template, so it has to stand at global scope, after the unnamed
// namespace has closed. The data tables carry both types as columns.
Q_DECLARE_METATYPE(UserAction)
Q_DECLARE_METATYPE(CommandStates)

class tst_MainWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowsAtStartUp();
    void layout();
    void toolbarItems_data();
    void toolbarItems();
    void commandStates_data();
    void commandStates();
    void disabledButtonsIgnoreTheUser();
    void commandClickRunsWhateverTheState();
    void commandFailureIsReported();
    void aboutShowsOneWindowAndKeepsItsPlace();
    void aboutWindowLayout();
    void pointEntryWindowLayout_data();
    void pointEntryWindowLayout();
    void closingMainWindowEndsTheProgram();

private:
    // Not a slot, because Qt Test would run a private slot as a test of its own.
    void DoUserAction(UserAction action);
    // One fixture serves the whole class; init() and cleanup() set it up and clear it around each
    // test and each data row.
    TestSupport::PointEntryFixture fixture_;
};

void tst_MainWindow::init()
{
    // The windows start with Start not yet pressed, so a test that needs the point entry window
    // has to press Start itself.
    fixture_.Init(TestSupport::PointEntryFixture::Start::NotPressed);
}

void tst_MainWindow::cleanup()
{
    fixture_.Cleanup();
}

void tst_MainWindow::windowsAtStartUp()
{
    // The pointers are checked first because the checks below go through them.
    QVERIFY(MainF && Tochki::Points && OProge::Help);
    QVERIFY(!Tochki::Points->isVisible());
    QVERIFY(!OProge::Help->isVisible());
    QCOMPARE(Tochki::PointCount, 0);
    QVERIFY(!Tochki::CentreMarkerShown);
    // Only the main window keeps the program running.
    QVERIFY(MainF->testAttribute(Qt::WA_QuitOnClose));
    // Qt ends the program when the last visible window with this attribute closes. Without it
    // these two windows can stay open and not hold the program, which
    // closingMainWindowEndsTheProgram() relies on.
    QVERIFY(!Tochki::Points->testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(!OProge::Help->testAttribute(Qt::WA_QuitOnClose));
}

void tst_MainWindow::layout()
{
    MainF->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainF));
    QCOMPARE(MainF->windowTitle(), QStringLiteral("Задача о центре тяжести"));
    QCOMPARE(MainF->size(), QSize(320, 216));
    QCOMPARE(MainF->pos(), QPoint(96, 21));
    QCOMPARE(MainF->palette().color(QPalette::Window), Toolkit::FormColour);
    QCOMPARE(MainF->font().pixelSize(), 11);
    QCOMPARE(MainF->Bevel1->geometry(), QRect(16, 40, 289, 161));
    QCOMPARE(MainF->ToolBar1->geometry(), QRect(0, 0, 320, 29));

    QCOMPARE(MainF->Label1->font().pixelSize(), 16);
    QCOMPARE(MainF->Label1->pos(), QPoint(24, 48));
    QCOMPARE(MainF->Label1->width(), 271);
    QVERIFY(MainF->Label1->wordWrap());
    // Word for word, «коррдинаты» as it is.
    QCOMPARE(MainF->Label1->text(),
             QStringLiteral("В трехмерном пространстве задайте множество материальных точек, "
                            "указав коррдинаты X, Y, Z. Программа найдет ту из них, которая "
                            "наиболее близко расположена к центру тяжести этого множества."));
    // The wrapped text fits inside the bevel's frame.
    QVERIFY(MainF->Bevel1->geometry().contains(MainF->Label1->geometry()));

    // The toolbar follows the window's width.
    MainF->resize(500, 216);
    // The toolbar may take its new width only when later events are handled, so the test lets
    // events run until it has. The bevel must stay 289 wide: only the toolbar stretches.
    QVERIFY(QTest::qWaitFor([&] { return MainF->ToolBar1->width() == 500; }));
    QCOMPARE(MainF->ToolBar1->width(), 500);
    QCOMPARE(MainF->Bevel1->geometry(), QRect(16, 40, 289, 161));

    // The picture is measured in device pixels, so the coordinates below are the window's own at a
    // scale of 1.
    const QImage shot = MainF->grab().toImage();
    // This pixel lies left of the bevel, which starts at x 16, and below the toolbar, which ends
    // at y 28: bare form.
    QCOMPARE(shot.pixelColor(10, 100), Toolkit::FormColour);
    // The bevel is a lowered 1-pixel box: darker along its top and left, lighter along its
    // bottom and right, the form's colour just inside.
    const QColor form = Toolkit::FormColour;
    // The bevel starts at (16, 40) and is 289 by 161, so its last column is 16 + 289 - 1 = 304 and
    // its last row is 40 + 161 - 1 = 200. Each sample sits on one edge, away from the corners,
    // where a dark and a light side meet.
    QVERIFY(shot.pixelColor(16, 100).lightness() < form.lightness());
    QVERIFY(shot.pixelColor(100, 40).lightness() < form.lightness());
    QVERIFY(shot.pixelColor(304, 100).lightness() > form.lightness());
    QVERIFY(shot.pixelColor(100, 200).lightness() > form.lightness());
    // Column 17 is the first inside the 1-pixel frame, and the label's text starts no further left
    // than x 24, so nothing else is drawn here.
    QCOMPARE(shot.pixelColor(17, 100), form);
}

void tst_MainWindow::toolbarItems_data()
{
    QTest::addColumn<Control>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("left");
    QTest::addColumn<bool>("enabled");
    // The buttons are 35 wide and 43 apart from left edge to left edge, which leaves gaps of 8: 8,
    // 51, 94, 137.
    QTest::newRow("Start") << Control::StartButton << "Start" << 8 << true;
    QTest::newRow("Find") << Control::FindButton << "Find" << 51 << false;
    QTest::newRow("Clear") << Control::ClearButton << "Clear" << 94 << false;
    QTest::newRow("About") << Control::AboutButton << "About" << 137 << true;
}

void tst_MainWindow::toolbarItems()
{
    QFETCH(Control, item);
    QFETCH(QString, caption);
    QFETCH(int, left);
    QFETCH(bool, enabled);
    MainF->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainF));
    auto *button = qobject_cast<QToolButton *>(TestSupport::Widget(item));
    QVERIFY(button);
    QCOMPARE(button->text(), caption);
    // The button takes its caption and enabled state from this action, so the state is compared on
    // both: the action's own, and what the user meets on the button.
    QAction *action = button->defaultAction();
    QCOMPARE(button->geometry(), QRect(left, 2, 35, 21));
    QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextOnly);
    QVERIFY(button->icon().isNull());
    QCOMPARE(action->isEnabled(), enabled);
    QCOMPARE(button->isEnabled(), enabled);
    // No tooltip repeats the caption.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
    // An action without a tooltip of its own offers its text as one, which would repeat the
    // caption. The event is sent directly, so no hover delay has to pass before the check below.
    QApplication::sendEvent(button, &help);
    QVERIFY(!QToolTip::isVisible());
}

// The boxes that some actions raise (too few points, a refused Z) are closed and not looked at
// here.
void tst_MainWindow::DoUserAction(UserAction action)
{
    switch (action) {
    case UserAction::Start:
        TestSupport::ClickCommand(MainF->Start);
        // Later actions click on this window's panel, so it must be on screen first. A failure
        // here returns from this function only; the caller has to ask whether the test has failed.
        QVERIFY(QTest::qWaitForWindowExposed(Tochki::Points));
        break;
    case UserAction::Find:
        TestSupport::ClickCommand(MainF->Find);
        break;
    case UserAction::Clear:
        TestSupport::ClickCommand(MainF->Clear);
        break;
    case UserAction::About:
        TestSupport::ClickCommand(MainF->About);
        break;
    case UserAction::Place:
        // The place follows the current point count, so points put down in a row do not fall on
        // one another: the first at (50, 60), the second at (70, 60), the third at (90, 60).
        TestSupport::ClickOnPanel({50 + 20 * Tochki::PointCount, 60});
        break;
    case UserAction::Refused:
        TestSupport::SetZText(QStringLiteral("0"));
        TestSupport::ClickOnPanel({300, 300});
        // The Z is put back to an accepted value, or a later Place in the same sequence would be
        // refused as well.
        TestSupport::SetZText(QStringLiteral("10"));
        break;
    case UserAction::Right:
        TestSupport::ClickOnPanel({300, 300}, Qt::RightButton);
        break;
    case UserAction::Resize:
        // Two pixels right of and below (50, 60), where Place puts the first point, so the press
        // lands on its marker. The sequence must have placed a point before.
        TestSupport::PressOnPanel({52, 62});
        TestSupport::ReleaseOnPanel({52, 62});
        break;
    case UserAction::Move:
        TestSupport::MoveOnPanel({200, 200});
        break;
    case UserAction::Type:
        QTest::keyClicks(Tochki::Points->Edit1, QStringLiteral("5"));
        break;
    case UserAction::Close:
        Tochki::Points->close();
        break;
    }
    // Boxes are taken after every action, so a test that wants to read a box must click the
    // command itself, as commandFailureIsReported() does with Find.
    fixture_.TakeBoxes();
}

void tst_MainWindow::commandStates_data()
{
    using enum UserAction;
    QTest::addColumn<QList<UserAction>>("actions");
    QTest::addColumn<CommandStates>("states"); // of Start, Find, Clear and About
    // The values stand in the order of the struct's fields. About is on in all three, and Start is
    // on only while the point entry window is closed.
    const CommandStates atStart{true, false, false, true};
    const CommandStates started{false, true, false, true};
    const CommandStates clearable{false, true, true, true};
    // With no element to deduce from, the empty list has to name its type; the other rows leave it
    // to the compiler.
    QTest::newRow("start-up") << QList<UserAction>{} << atStart;
    QTest::newRow("Start") << QList{Start} << started;
    QTest::newRow("a placed point enables Clear") << QList{Start, Place} << clearable;
    // Clear is enabled by the release of a left click on the panel, whether or not the Z is
    // accepted; the next row shows that a right click does not count.
    QTest::newRow("a refused Z enables Clear too") << QList{Start, Refused} << clearable;
    QTest::newRow("a right click does not") << QList{Start, Right} << started;
    QTest::newRow("re-sizing does not") << QList{Start, Place, Clear, Place, Resize} << clearable;
    QTest::newRow("moves and typing change nothing") << QList{Start, Move, Type} << started;
    // Three points are the fewest Find accepts; with two it would raise its box instead of finding
    // the centre.
    QTest::newRow("Find changes nothing") << QList{Start, Place, Place, Place, Find} << clearable;
    QTest::newRow("Clear changes nothing") << QList{Start, Place, Clear} << clearable;
    QTest::newRow("About changes nothing") << QList{About, Start, About} << started;
    QTest::newRow("closing re-arms Start") << QList{Start, Place, Close} << atStart;
    // Clear was enabled before the window closed, and must not come back enabled with it. The next
    // row adds a left click, and even a refused one enables it again.
    QTest::newRow("reopening leaves Clear disabled")
        << QList{Start, Place, Close, Start} << started;
    QTest::newRow("until the next release")
        << QList{Start, Place, Close, Start, Refused} << clearable;
}

void tst_MainWindow::commandStates()
{
    QFETCH(QList<UserAction>, actions);
    QFETCH(CommandStates, states);
    MainF->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainF));
    for (const UserAction action : actions) {
        DoUserAction(action);
        // A failed check inside DoUserAction() does not leave this function, so without this the
        // remaining actions would run on a broken state.
        if (QTest::currentTestFailed())
            return;
    }
    const CommandStates actual{MainF->Start->isEnabled(), MainF->Find->isEnabled(),
                               MainF->Clear->isEnabled(), MainF->About->isEnabled()};
    QCOMPARE(actual, states);
    // In every row Find is enabled exactly while the point entry window is open.
    QCOMPARE(Tochki::Points->isVisible(), MainF->Find->isEnabled());
}

// A click on a disabled button runs nothing: no handler, so no box and no change of state.
void tst_MainWindow::disabledButtonsIgnoreTheUser()
{
    MainF->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainF));
    // The spies count the Clicked signal, which runs a command's handler, so they also catch a run
    // that leaves no visible trace.
    QSignalSpy startRuns(MainF->Start, &Toolkit::Command::Clicked);
    QSignalSpy findRuns(MainF->Find, &Toolkit::Command::Clicked);
    QSignalSpy clearRuns(MainF->Clear, &Toolkit::Command::Clicked);
    TestSupport::ClickCommand(MainF->Find);
    TestSupport::ClickCommand(MainF->Clear);
    QCOMPARE(findRuns.count(), 0);
    QCOMPARE(clearRuns.count(), 0);
    DoUserAction(UserAction::Start);
    QCOMPARE(startRuns.count(), 1);
    // The first click has disabled Start, so the second must leave its count at 1.
    TestSupport::ClickCommand(MainF->Start);
    QCOMPARE(startRuns.count(), 1);
    QVERIFY(MainF->Find->isEnabled());
    QVERIFY(!MainF->Start->isEnabled());
    QVERIFY(fixture_.TakeBoxes().empty());
}

// trigger() is the user's way in and does nothing on a disabled command, while Click() runs the
// handler regardless. The count goes 0 after the disabled trigger, 1 after Click(), 2 after the
// enabled trigger.
void tst_MainWindow::commandClickRunsWhateverTheState()
{
    Toolkit::Command command(QStringLiteral("Go"), nullptr);
    int runs = 0;
    connect(&command, &Toolkit::Command::Clicked, this, [&runs] { ++runs; });
    command.setEnabled(false);
    command.trigger();
    QCOMPARE(runs, 0);
    command.Click();
    QCOMPARE(runs, 1);
    command.setEnabled(true);
    command.trigger();
    QCOMPARE(runs, 2);
}

// A failure in a command's handler ends the handler and shows the error report over the main
// window; the program goes on. The commands cannot fail on their own: a point count beyond the
// table makes Find fail.
void tst_MainWindow::commandFailureIsReported()
{
    MainF->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainF));
    DoUserAction(UserAction::Start);
    // Fills the table with a grid of ten points to a row, 20 pixels apart: point 0 at (10, 10),
    // point 37 at (150, 70), point 99 at (190, 190).
    for (int i = 0; i < Tochki::MaxPoints; ++i)
        TestSupport::ClickOnPanel({10 + 20 * (i % 10), 10 + 20 * (i / 10)});
    Tochki::PointCount = Tochki::MaxPoints + 1;

    TestSupport::ClickCommand(MainF->Find);

    const auto boxes = fixture_.TakeBoxes();
    QCOMPARE(boxes.size(), 1u);
    QCOMPARE(boxes[0].caption, Toolkit::ApplicationTitle());
    QCOMPARE(boxes[0].text, QStringLiteral("point number outside the table."));
    QCOMPARE(boxes[0].icon, QMessageBox::Critical);
    // The report belongs to the main window even though the point entry window is open too.
    QCOMPARE(boxes[0].transientParent, MainF->windowHandle());
    QVERIFY(!Tochki::CentreMarkerShown);
    // With the count valid again the same command succeeds, which shows that the failure left the
    // program working.
    Tochki::PointCount = Tochki::MaxPoints;
    DoUserAction(UserAction::Find);
    QVERIFY(Tochki::CentreMarkerShown);
}

void tst_MainWindow::aboutShowsOneWindowAndKeepsItsPlace()
{
    MainF->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainF));
    // Hidden top-level windows are counted as well, and the about window exists from start-up, so
    // opening it must leave this number unchanged.
    const int windowsBefore = int(QApplication::topLevelWidgets().size());
    DoUserAction(UserAction::About);
    QVERIFY(QTest::qWaitForWindowExposed(OProge::Help));
    QCOMPARE(OProge::Help->pos(), QPoint(315, 169));
    OProge::Help->setGeometry(400, 300, 380, 200);
    // Read back rather than assumed, since the window system may adjust the geometry asked for.
    const QRect moved = OProge::Help->geometry();

    // Tried once with the window still open and, below, once after closing it: neither may move it
    // back to its first place or size.
    DoUserAction(UserAction::About);
    QCOMPARE(OProge::Help->geometry(), moved);
    OProge::Help->close();
    QVERIFY(!OProge::Help->isVisible());
    DoUserAction(UserAction::About);
    QVERIFY(OProge::Help->isVisible());
    QCOMPARE(OProge::Help->geometry(), moved);
    QCOMPARE(int(QApplication::topLevelWidgets().size()), windowsBefore);

    // The other windows work as usual while it is open.
    DoUserAction(UserAction::Start);
    // A point can be placed with the about window open, so that window does not block the others.
    DoUserAction(UserAction::Place);
    QCOMPARE(Tochki::PointCount, 1);
}

void tst_MainWindow::aboutWindowLayout()
{
    OProge::THelp *help = OProge::Help;
    QCOMPARE(help->windowTitle(), QStringLiteral("О программе"));
    QCOMPARE(help->size(), QSize(374, 196));
    QCOMPARE(help->palette().color(QPalette::Window), Toolkit::FormColour);
    QCOMPARE(help->Label2->geometry(), QRect(32, 24, 316, 145));
    // The frame spans x 16 to 360 and y 16 to 176; the text box, x 32 to 347 and y 24 to 168, lies
    // wholly inside it.
    QCOMPARE(help->Bevel1->geometry(), QRect(16, 16, 345, 161));
    QCOMPARE(help->Label2->font().pixelSize(), 16);
    QVERIFY(help->Label2->wordWrap());
    QVERIFY(help->Label2->text().startsWith(QStringLiteral("Найденный центр тяжести")));
    QVERIFY(help->Label2->text().endsWith(QStringLiteral("заданного множества.")));
    // The whole text fits its fixed box.
    QVERIFY(help->Label2->heightForWidth(316) <= 145);
    // The frame is drawn above the text box, outside it.
    QVERIFY(help->children().indexOf(help->Bevel1) > help->children().indexOf(help->Label2));
}

void tst_MainWindow::pointEntryWindowLayout_data()
{
    // Each control's place in its parent; an empty size is a label's, which fits its text.
    QTest::addColumn<Control>("control");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QSize>("size");
    QTest::newRow("window") << Control::PointEntryWindow << QPoint(422, 22) << QSize(442, 488);
    QTest::newRow("drawing panel") << Control::DrawingPanel << QPoint(0, 0) << QSize(442, 432);
    // The bottom panel starts where the drawing panel ends, and their heights, 432 + 56, make up
    // the window's 488.
    QTest::newRow("bottom panel") << Control::BottomPanel << QPoint(0, 432) << QSize(442, 56);
    QTest::newRow("X read-out") << Control::XReadOut << QPoint(8, 8) << QSize();
    QTest::newRow("Y read-out") << Control::YReadOut << QPoint(8, 32) << QSize();
    QTest::newRow("Z label") << Control::ZCaption << QPoint(64, 16) << QSize();
    QTest::newRow("Z box") << Control::ZBox << QPoint(80, 16) << QSize(41, 21);
    QTest::newRow("answer") << Control::Answer << QPoint(152, 8) << QSize(281, 41);
    QTest::newRow("hidden circle") << Control::HiddenCircle << QPoint(168, 184) << QSize(65, 65);
}

void tst_MainWindow::pointEntryWindowLayout()
{
    QFETCH(Control, control);
    QFETCH(QPoint, place);
    QFETCH(QSize, size);
    MainF->show();
    DoUserAction(UserAction::Start);
    QWidget *widget = TestSupport::Widget(control);
    QCOMPARE(widget->pos(), place);
    // A default QSize is -1 by -1 and so not valid, which skips the check for labels, whose size
    // depends on the font.
    if (size.isValid())
        QCOMPARE(widget->size(), size);
}

void tst_MainWindow::closingMainWindowEndsTheProgram()
{
    MainF->show();
    DoUserAction(UserAction::Start);
    DoUserAction(UserAction::About);
    // The close is put off until exec() below is running, because only a running loop can be ended
    // by it. The other two windows are still open at that moment.
    QTimer::singleShot(50, MainF, [] { MainF->close(); });
    // A guard in case the loop does not end by itself.
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(99); });
    // The loop returns 0 when the last window that counts has closed; the guard's 99 turns a hang
    // into a failed comparison.
    QCOMPARE(QApplication::exec(), 0);
}

CENTROID_WIDGET_TEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
