// SPDX-License-Identifier: GPL-3.0-or-later
// The program worked from the keyboard alone, with real key events sent to its windows: the
// toolbar's focus and keys, the commands' shortcuts and what a screen reader learns of them,
// Tab in the point entry window, the drawing panel's crosshair and its clicks, held keys that
// click once, Esc on the about window, and the keys of message boxes.
#include "support/testsupport.h"

#include "about/oproge.h"
#include "points/drawingpanel.h"
#include "points/tochki.h"
#include "toolkit/apptitle.h"
#include "toolkit/crosshair.h"
#include "variant9.h"

#include <QAccessible>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using Mechanics::TMaterialPoint;
using Tochki::PointCoords;
using Tochki::PointCount;
using Tochki::PointMarkers;
using Tochki::Points;
using Variant9::MainF;

using TestSupport::MessageTexts::NotAnInteger;
using TestSupport::MessageTexts::TableFull;
using TestSupport::MessageTexts::TooFewPoints;
using TestSupport::MessageTexts::ZNotAboveZero;

using TestSupport::Control;

namespace {

// Half the panel's width and height: arrows_data stops the crosshair at (441, 431), so the panel
// is 442 by 432 pixels. QRect::center() would give (220, 215) for that size, one pixel less each
// way.
constexpr QPoint PanelCentre{221, 216};

using TestSupport::Activate;
using TestSupport::KeyClick;

// A null widget, or one that is not a QToolButton, gives the placeholder text, because
// qobject_cast returns null for both. A lost focus thus shows up as a failed comparison of
// captions, not as a crash.
QString Caption(QWidget *widget)
{
    auto *button = qobject_cast<QToolButton *>(widget);
    return button ? button->text() : QStringLiteral("(no button)");
}

// The main window's commands, as the tables name them.
enum class CommandId { Start, Find, Clear, About };

// Looks the command up while the test runs. The tables hold a CommandId because Qt Test calls a
// _data function before init() has run for its rows, so a pointer taken there could be out of
// date.
Toolkit::Command *CommandOf(CommandId command)
{
    switch (command) {
    case CommandId::Start:
        return MainF->Start;
    case CommandId::Find:
        return MainF->Find;
    case CommandId::Clear:
        return MainF->Clear;
    case CommandId::About:
        return MainF->About;
    }
    return nullptr;
}

// One Tab from the Z box, where a click leaves the focus, to the drawing panel.
void TabToPanel()
{
    // The key goes to the active window, so Points is activated first. The check that follows
    // stops the test during its set-up if the focus is elsewhere, since one Tab would then land on
    // some other widget and later failures would mislead.
    Activate(Points);
    if (Points->focusWidget() != Points->Edit1)
        TestSupport::StopSetUp(QStringLiteral("the focus is not in the Z box before Tab"));
    TestSupport::TabTo(Points->Panel1);
}

// The place is in the panel's own coordinates and can be read while the cross is hidden:
// typedDigitsOnThePanelGoToTheZBox reads it after the focus has left the panel.
QPoint Crosshair()
{
    return Points->Panel1->Pointer()->Position();
}

// The crosshair that the drawing panel shows while it has the focus.
QWidget *DrawnCrosshair()
{
    return Points->Panel1->Crosshair();
}

// What is wrong with the cross drawn at `spot` of the drawing panel, empty when nothing is: each
// arm that lies on the panel is black 3 pixels from the spot, 1 pixel wide, with white on either
// side, and the crosshair lies over the spot.
QString CrossFaultAt(QPoint spot)
{
    // The checks go from cheap to exact: shown at all, lying over the spot, then the pixels. The
    // first fault found is returned as text for QVERIFY2 to print. The crosshair's geometry is in
    // the window's coordinates, hence PanelInWindow.
    if (!DrawnCrosshair()->isVisible())
        return QStringLiteral("no crosshair shown");
    if (!DrawnCrosshair()->geometry().contains(TestSupport::PanelInWindow(spot)))
        return QStringLiteral("the crosshair is not over the spot");
    // The window is grabbed, cut to the panel's rectangle, so that the crosshair drawn over the
    // panel is in the image. The image's origin is the panel's top-left corner, so panel
    // coordinates index it directly.
    const QImage drawn = Points->grab(Points->Panel1->geometry()).toImage();
    // A grab on a high-density screen has more pixels than the widget has units. At a ratio of 2
    // the panel's point (7, 3) is read from the image at (14, 6).
    const int scale = qRound(drawn.devicePixelRatio());
    const QRect panel = Points->Panel1->rect();
    const auto colour = [&](QPoint at) { return drawn.pixelColor(at * scale); };
    const auto where = [](QPoint at) { return QStringLiteral("(%1, %2)").arg(at.x()).arg(at.y()); };
    // Near an edge some arms fall outside the panel and are skipped. For the spot (0, 0) the arms
    // at (-3, 0) and (0, -3) are left out, and those at (3, 0) and (0, 3) are still checked.
    for (QPoint arm : {QPoint(3, 0), QPoint(-3, 0), QPoint(0, 3), QPoint(0, -3)}) {
        const QPoint at = spot + arm;
        if (!panel.contains(at))
            continue;
        if (colour(at) != QColor(Qt::black))
            return QStringLiteral("no black arm at ") + where(at);
        // The step at right angles to the arm: a horizontal arm is checked above and below, a
        // vertical one left and right. For the spot (0, 0) and the arm (3, 0) the sides are (3, 1)
        // and (3, -1), and the second is off the panel and passes unchecked.
        const QPoint across = arm.x() != 0 ? QPoint(0, 1) : QPoint(1, 0);
        for (QPoint side : {at + across, at - across}) {
            if (panel.contains(side) && colour(side) != QColor(Qt::white))
                return QStringLiteral("no white beside the arm at ") + where(side);
        }
    }
    return {};
}

// The two coordinate labels joined by a space, such as "X=221 Y=216", so that one comparison
// covers both.
QString Readout()
{
    return Points->Label2->text() + u' ' + Points->Label3->text();
}

// How far the program has been taken before the keys are sent. Each state after AtStart has the
// point entry window open; the last two add one or three points.
enum class Setup { AtStart, PointEntryOpen, OnePoint, ThreePoints };

// Arrow keys, each with Shift or not.
using ArrowKeys = QList<std::pair<Qt::Key, bool>>;
// Keys with the text they type.
using TypedKeys = QList<std::pair<Qt::Key, QString>>;

// Brings the program from the state init() leaves to the wanted one. Points go in through
// TestSupport::PlacePoint, after which Clear is enabled; Tochki::AddPoint, called directly in
// other tests, leaves Clear as it was. The point entry window may be left active, so callers
// activate the window they need afterwards.
void Prepare(Setup setup)
{
    if (setup == Setup::AtStart)
        return;
    TestSupport::StartPointEntry();
    // OnePoint takes just the first spot, which is why later tests expect point 1 at (100, 100).
    // With equal Z the three spots average to (451 / 3, 421 / 3), about (150, 140), so Find has a
    // centre well inside the panel.
    const QList<QPoint> spots{{100, 100}, {200, 120}, {151, 201}};
    const int count = setup == Setup::OnePoint ? 1 : setup == Setup::ThreePoints ? 3 : 0;
    for (int i = 0; i < count; ++i)
        TestSupport::PlacePoint(spots[i]);
}

// The keys that press a focused control, as rows of a key and its modifiers.
void AddPressKeyRows()
{
    // Adds the columns as well as the rows, so a _data function that calls this must not add "key"
    // or "modifiers" itself, and its test must fetch them under these names and types.
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Space") << Qt::Key_Space << Qt::KeyboardModifiers();
    QTest::newRow("Enter") << Qt::Key_Return << Qt::KeyboardModifiers();
    // Qt reports the keypad's Enter as Key_Enter with the keypad modifier, and the main one as
    // Key_Return. Code that accepts one key, or insists on no modifiers, would miss the other, so
    // both have a row.
    QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

} // namespace

// QTest::addColumn and QFETCH need these types known to Qt's meta-type system, and the macro has
// to stand outside any namespace. The list types are declared through their aliases because the
// comma in std::pair<Qt::Key, bool> would split the macro's argument in two.
Q_DECLARE_METATYPE(CommandId)
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(TypedKeys)
Q_DECLARE_METATYPE(ArrowKeys)
Q_DECLARE_METATYPE(Mechanics::TMaterialPoint)

class tst_Keyboard : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // Qt Test runs the private slots as tests, apart from init, cleanup and those ending in _data.
    // A _data slot fills the table for the slot with the same name before the suffix, so both must
    // be renamed together or QFETCH finds no data.
    void toolbarTabCycle_data();
    void toolbarTabCycle();
    void keysPressTheFocusedButton_data();
    void keysPressTheFocusedButton();
    void keysShowTheFocus_data();
    void keysShowTheFocus();
    void shortcuts_data();
    void shortcuts();
    void screenReaderFindsTheShortcuts();
    void nothingLooksFocusedBeforeTheKeyboard();
    void tabInThePointEntryWindow();
    void crosshairStart_data();
    void crosshairStart();
    void arrows_data();
    void arrows();
    void crosshairKeepsItsPlace();
    void crosshairIsDrawnOnTopWhileFocused();
    void spaceOrEnterPlacesAPoint_data();
    void spaceOrEnterPlacesAPoint();
    void spaceOrEnterOnAMarker_data();
    void spaceOrEnterOnAMarker();
    void heldKeyOnThePanelClicksOnce_data();
    void heldKeyOnThePanelClicksOnce();
    void refusals_data();
    void refusals();
    void otherKeysChangeNothing_data();
    void otherKeysChangeNothing();
    void typedDigitsOnThePanelGoToTheZBox_data();
    void typedDigitsOnThePanelGoToTheZBox();
    void startPutsTheFocusInTheZBox_data();
    void startPutsTheFocusInTheZBox();
    void pointerTextForScreenReaders();
    void escClosesTheAboutWindow();
    void messageBoxKeys_data();
    void messageBoxKeys();

private:
    // The texts of the boxes seen since the last call.
    QStringList TakeBoxes();

    // One fixture serves the whole run. init() and cleanup() bracket every row of every test with
    // its Init and Cleanup, so a row starts without the points and windows of the one before.
    TestSupport::PointEntryFixture fixture_;
};

void tst_Keyboard::init()
{
    // Start is left unpressed, so the toolbar begins with Start and About enabled. Tests that need
    // the point entry window open it themselves through StartPointEntry or Prepare.
    fixture_.Init(TestSupport::PointEntryFixture::Start::NotPressed);
    // A keyboard user closes a box with Enter.
    fixture_.Boxes().CloseByKey(Qt::Key_Return);
    // The window is shown before it is activated, and activation comes last, because the tests
    // rely on the first enabled button having the focus by the time their first key is sent.
    MainF->show();
    Activate(MainF);
}

void tst_Keyboard::cleanup()
{
    fixture_.Cleanup();
}

QStringList tst_Keyboard::TakeBoxes()
{
    QStringList texts;
    for (const TestSupport::BoxSeen &box : fixture_.TakeBoxes())
        texts << box.text;
    return texts;
}

void tst_Keyboard::toolbarTabCycle_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QStringList>("cycle");
    QTest::newRow("at start: Start and About") << Setup::AtStart << QStringList{"Start", "About"};
    QTest::newRow("point entry open: Find and About")
        << Setup::PointEntryOpen << QStringList{"Find", "About"};
    QTest::newRow("a point placed: Find, Clear and About")
        << Setup::OnePoint << QStringList{"Find", "Clear", "About"};
}

void tst_Keyboard::toolbarTabCycle()
{
    QFETCH(Setup, setup);
    QFETCH(QStringList, cycle);
    Prepare(setup);
    // Prepare may have left the point entry window in front. Without this the focus widget would
    // belong to that window and not to the toolbar.
    Activate(MainF);
    // The focus is on the first enabled button; Tab goes round the enabled ones, Shift+Tab back.
    QCOMPARE(Caption(QApplication::focusWidget()), cycle.first());
    // Runs one step past the last entry so that the wrap is tested too. For Find, Clear, About the
    // steps expect Clear, About and then, with 3 % 3 = 0, Find again.
    for (qsizetype i = 1; i <= cycle.size(); ++i) {
        KeyClick(MainF, Qt::Key_Tab);
        QCOMPARE(Caption(QApplication::focusWidget()), cycle[i % cycle.size()]);
    }
    // The forward loop ended on the first button, so the first step back has to wrap to the last
    // one. For three buttons the order expected is About, Clear, Find. Qt delivers Shift+Tab as
    // Key_Backtab with the Shift modifier, so that is what is sent.
    for (qsizetype i = cycle.size() - 1; i >= 0; --i) {
        KeyClick(MainF, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(Caption(QApplication::focusWidget()), cycle[i]);
    }
}

void tst_Keyboard::keysPressTheFocusedButton_data()
{
    // The number of Tab presses from Start, which has the focus after init(). At that point the
    // enabled buttons are Start and About, so 0 means Start and 1 means About.
    QTest::addColumn<int>("tabs");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<CommandId>("pressed");
    QTest::addColumn<int>("repeats"); // of a held key
    const auto none = Qt::KeyboardModifiers();
    const auto keypad = Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("Space on Start") << 0 << Qt::Key_Space << none << CommandId::Start << 0;
    QTest::newRow("Enter on Start") << 0 << Qt::Key_Return << none << CommandId::Start << 0;
    QTest::newRow("keypad Enter on About") << 1 << Qt::Key_Enter << keypad << CommandId::About << 0;
    QTest::newRow("Space on About") << 1 << Qt::Key_Space << none << CommandId::About << 0;
    // About stays enabled, so a repeat that clicked would click it again.
    QTest::newRow("held Space on About") << 1 << Qt::Key_Space << none << CommandId::About << 3;
    QTest::newRow("held Enter on About") << 1 << Qt::Key_Return << none << CommandId::About << 3;
    QTest::newRow("held keypad Enter on About")
        << 1 << Qt::Key_Enter << keypad << CommandId::About << 3;
}

void tst_Keyboard::keysPressTheFocusedButton()
{
    QFETCH(int, tabs);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(CommandId, pressed);
    QFETCH(int, repeats);
    for (int i = 0; i < tabs; ++i)
        KeyClick(MainF, Qt::Key_Tab);
    // Confirms that the Tabs reached the intended button. Otherwise a key pressed on the wrong one
    // would be reported as a missing click.
    QCOMPARE(QApplication::focusWidget(), TestSupport::CommandButton(CommandOf(pressed)));
    // The spy is made after the Tabs and just before the key, so its count belongs to that key
    // alone.
    QSignalSpy clicked(CommandOf(pressed), &Toolkit::Command::Clicked);
    // The press with its repeats and the release are sent separately, so a button that clicks on
    // the press, on a repeat or on the release is caught alike: together they must add up to one
    // click.
    if (repeats > 0) {
        // A held key presses once.
        TestSupport::KeyHold(MainF, key, modifiers, repeats);
        TestSupport::KeyRelease(MainF, key, modifiers);
    } else {
        KeyClick(MainF, key, modifiers);
    }
    QCOMPARE(clicked.count(), 1);
    // The cast gives both branches of the conditional one type, since the two windows are of
    // different classes.
    QWidget *opened = pressed == CommandId::Start ? static_cast<QWidget *>(Points) : OProge::Help;
    QVERIFY(opened->isVisible());
}

void tst_Keyboard::keysShowTheFocus_data()
{
    AddPressKeyRows();
}

void tst_Keyboard::keysShowTheFocus()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    Prepare(Setup::PointEntryOpen);
    Activate(MainF);
    // Find has the focus, unseen: no key has been used in the main window yet.
    QToolButton *find = TestSupport::CommandButton(MainF->Find);
    QCOMPARE(QApplication::focusWidget(), find);
    // The button's picture while it has the focus without showing it. The later comparison needs
    // this taken before any key, because the key itself is expected to change the drawing.
    const QImage unseen = find->grab().toImage();
    // With no points placed, pressing Find ends in the "too few points" box, which the fixture
    // closes with Enter. The box takes the activation away, so the main window is activated again
    // before the button is grabbed a second time.
    KeyClick(MainF, key, modifiers);
    QCOMPARE(TakeBoxes(), QStringList{TooFewPoints});
    Activate(MainF);
    QCOMPARE(QApplication::focusWidget(), find);
    const QImage afterKey = find->grab().toImage();
    QVERIFY2(afterKey != unseen, "the key left the focus unseen");
    // Drawn as Tab shows the focus: to About and back.
    KeyClick(MainF, Qt::Key_Tab);
    // With no points Clear is disabled, so the cycle is Find and About, and one Tab and one
    // Shift+Tab return to Find. The picture must then match the one after the key, pixel for
    // pixel.
    KeyClick(MainF, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), find);
    QCOMPARE(afterKey, find->grab().toImage());
}

void tst_Keyboard::shortcuts_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<Control>("window");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<CommandId>("command");
    // Whether the command emits Clicked, which is separate from whether it succeeds. Alt+F with
    // one point has true here and still ends in a box, while a disabled command has false and no
    // box.
    QTest::addColumn<bool>("runs");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("Alt+S in the main window") << Setup::AtStart << Control::MainWindow << Qt::Key_S
                                              << CommandId::Start << true << QStringList{};
    QTest::newRow("Alt+S while Start is disabled")
        << Setup::PointEntryOpen << Control::PointEntryWindow << Qt::Key_S << CommandId::Start
        << false << QStringList{};
    QTest::newRow("Alt+F before Start (Find disabled)")
        << Setup::AtStart << Control::MainWindow << Qt::Key_F << CommandId::Find << false
        << QStringList{};
    // The shortcut belongs to the main window's command but the key is sent to the point entry
    // window, so this row and its neighbours also show that shortcuts reach across windows.
    QTest::newRow("Alt+F in the point entry window, too few points")
        << Setup::OnePoint << Control::PointEntryWindow << Qt::Key_F << CommandId::Find << true
        << QStringList{TooFewPoints};
    QTest::newRow("Alt+F in the point entry window, three points")
        << Setup::ThreePoints << Control::PointEntryWindow << Qt::Key_F << CommandId::Find << true
        << QStringList{};
    QTest::newRow("Alt+C with Clear disabled")
        << Setup::PointEntryOpen << Control::PointEntryWindow << Qt::Key_C << CommandId::Clear
        << false << QStringList{};
    QTest::newRow("Alt+C in the point entry window")
        << Setup::ThreePoints << Control::PointEntryWindow << Qt::Key_C << CommandId::Clear << true
        << QStringList{};
    QTest::newRow("Alt+A in the main window") << Setup::AtStart << Control::MainWindow << Qt::Key_A
                                              << CommandId::About << true << QStringList{};
    QTest::newRow("Alt+A in the point entry window")
        << Setup::PointEntryOpen << Control::PointEntryWindow << Qt::Key_A << CommandId::About
        << true << QStringList{};
}

void tst_Keyboard::shortcuts()
{
    QFETCH(Setup, setup);
    QFETCH(Control, window);
    QFETCH(Qt::Key, key);
    QFETCH(CommandId, command);
    QFETCH(bool, runs);
    QFETCH(QStringList, boxes);
    Prepare(setup);
    QWidget *in = TestSupport::Widget(window);
    Activate(in);
    // Read after Prepare and before the key, so that the comparison further down sees a letter
    // that slipped into the box. This matters most in the rows where the command is disabled and
    // the shortcut is not used up.
    const QString zBefore = Points->Edit1->text();
    QSignalSpy clicked(CommandOf(command), &Toolkit::Command::Clicked);
    KeyClick(in, key, Qt::AltModifier);
    QCOMPARE(clicked.count(), runs ? 1 : 0);
    QCOMPARE(TakeBoxes(), boxes);
    // An unused shortcut's letter is no typed character for the Z box.
    QCOMPARE(Points->Edit1->text(), zBefore);
    // An answer is expected just where Find ran and raised no box, which is the row with three
    // points. With fewer points the box is the whole result.
    if (runs && command == CommandId::Find && boxes.isEmpty())
        QVERIFY(!Points->Otvet->text().isEmpty());
    if (runs && command == CommandId::Clear)
        QCOMPARE(PointCount, 0);
    if (runs && command == CommandId::About)
        QVERIFY(OProge::Help->isVisible());
}

void tst_Keyboard::screenReaderFindsTheShortcuts()
{
    // The state after init() has Start and About enabled and Find and Clear disabled, so the loop
    // covers both cases without any set-up.
    const QList<std::pair<Toolkit::Command *, QString>> bindings{{MainF->Start, "Alt+S"},
                                                                 {MainF->Find, "Alt+F"},
                                                                 {MainF->Clear, "Alt+C"},
                                                                 {MainF->About, "Alt+A"}};
    for (const auto &[command, binding] : bindings) {
        QAccessibleInterface *button =
            QAccessible::queryAccessibleInterface(TestSupport::CommandButton(command));
        QVERIFY(button);
        QCOMPARE(button->role(), QAccessible::PushButton);
        QCOMPARE(button->text(QAccessible::Name), command->text());
        QAccessibleActionInterface *actions = button->actionInterface();
        QVERIFY(actions);
        const QString press = QAccessibleActionInterface::pressAction();
        // The binding must be reported for a disabled button as well, so that a screen reader can
        // tell the shortcut before the command can be used.
        QCOMPARE(actions->keyBindingsForAction(press), QStringList{binding});
        // A disabled button offers no press.
        QCOMPARE(actions->actionNames().contains(press), command->isEnabled());
        QCOMPARE(button->state().disabled, !command->isEnabled());
    }
    // The press a screen reader asks for is the button's click.
    QSignalSpy clicked(MainF->Start, &Toolkit::Command::Clicked);
    // The press goes through the accessibility interface with no key or mouse event, so a button
    // that clicked just from its event handlers would leave the count at 0.
    QAccessible::queryAccessibleInterface(TestSupport::CommandButton(MainF->Start))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicked.count(), 1);
}

void tst_Keyboard::nothingLooksFocusedBeforeTheKeyboard()
{
    // The first enabled button takes the focus when the window is activated, unseen.
    QCOMPARE(QApplication::focusWidget(), TestSupport::CommandButton(MainF->Start));
    const QImage withFocus = MainF->grab().toImage();
    // Taking the focus away gives a reference picture. If the two pictures are equal, the focus
    // that came with activation left no mark on the window.
    QApplication::focusWidget()->clearFocus();
    const QImage withoutFocus = MainF->grab().toImage();
    QCOMPARE(withFocus, withoutFocus);
    // With no widget focused, Tab goes to the first enabled button and does not step on to About.
    // The picture must now differ from the unfocused one.
    KeyClick(MainF, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), TestSupport::CommandButton(MainF->Start));
    QVERIFY2(MainF->grab().toImage() != withoutFocus, "Tab shows no focus on the button");
}

void tst_Keyboard::tabInThePointEntryWindow()
{
    TestSupport::StartPointEntry();
    Activate(Points);
    QCOMPARE(QApplication::focusWidget(), Points->Edit1);
    // The window has two stops, so two Tabs and then two Shift+Tabs pass each stop once in both
    // directions and end in the Z box, where the typing check below needs the focus.
    const QList<std::pair<Qt::Key, QWidget *>> steps{{Qt::Key_Tab, Points->Panel1},
                                                     {Qt::Key_Tab, Points->Edit1},
                                                     {Qt::Key_Backtab, Points->Panel1},
                                                     {Qt::Key_Backtab, Points->Edit1}};
    for (const auto &[key, focus] : steps) {
        KeyClick(Points, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget(), focus);
        // The cross has to follow the focus both ways: shown on the panel and hidden as soon as
        // the Z box has the focus.
        QCOMPARE(DrawnCrosshair()->isVisible(), focus == Points->Panel1);
    }
    // Tab moved the focus and typed nothing; the box's filter still takes digits only.
    QCOMPARE(Points->Edit1->text(), QStringLiteral("10"));
    // A QLineEdit entered by Tab normally has its text selected, and a digit would then replace
    // it. End drops the selection and puts the cursor after "10", so 5 gives "105", and the letter
    // and the minus sign add nothing.
    KeyClick(Points, Qt::Key_End);
    for (Qt::Key key : {Qt::Key_5, Qt::Key_A, Qt::Key_Minus})
        KeyClick(Points, key);
    QCOMPARE(Points->Edit1->text(), QStringLiteral("105"));
}

void tst_Keyboard::crosshairStart_data()
{
    QTest::addColumn<QList<QPoint>>("mouseMoves");
    QTest::addColumn<QPoint>("start");
    QTest::newRow("mouse never on the panel: its centre") << QList<QPoint>{} << PanelCentre;
    QTest::newRow("where the mouse was last seen")
        << QList<QPoint>{{40, 50}, {300, 77}} << QPoint(300, 77);
    // The mouse event here falls on the marker, which is a child widget of the panel, so the panel
    // must learn of moves over its children too.
    QTest::newRow("seen over a marker") << QList<QPoint>{{104, 106}} << QPoint(104, 106);
    // The second move, at y = 440, lies below the panel's last row, 431. It must not be taken as a
    // place on the panel, so the start is still the first move's spot.
    QTest::newRow("then left the panel for the bottom panel")
        << QList<QPoint>{{60, 70}, {60, 440}} << QPoint(60, 70);
}

void tst_Keyboard::crosshairStart()
{
    QFETCH(QList<QPoint>, mouseMoves);
    QFETCH(QPoint, start);
    TestSupport::StartPointEntry();
    Tochki::AddPoint(100, 100, 10); // its marker covers (100, 100) to (114, 114)
    for (QPoint at : mouseMoves)
        TestSupport::MoveOnPanel(at);
    // The mouse moves have to come before this, because the start is settled when the panel gets
    // the focus from Tab.
    TabToPanel();
    QCOMPARE(Crosshair(), start);
    // From Tab on it keeps its place: the mouse no longer moves it.
    TestSupport::MoveOnPanel({400, 30});
    QCOMPARE(Crosshair(), start);
    QWidget *drawn = DrawnCrosshair();
    QVERIFY(drawn->isVisible());
    // The start is in panel coordinates and the crosshair's geometry in the window's, so the point
    // is mapped before the two are compared.
    QCOMPARE(drawn->geometry().center(), Points->Panel1->mapTo(Points, start));
    KeyClick(Points, Qt::Key_Right);
    QCOMPARE(Crosshair(), start + QPoint(1, 0));
    QCOMPARE(Readout(), QStringLiteral("X=%1 Y=%2").arg(start.x() + 1).arg(start.y()));
}

void tst_Keyboard::arrows_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<ArrowKeys>("keys");
    QTest::addColumn<QPoint>("to");
    // From (221, 216) x goes 220, 219, 220 and y goes 215, 214, 215, which ends at (220, 215).
    // Each direction is used at least once.
    QTest::newRow("arrows move one pixel")
        << PanelCentre
        << ArrowKeys{{Qt::Key_Left, false}, {Qt::Key_Up, false},   {Qt::Key_Up, false},
                     {Qt::Key_Down, false}, {Qt::Key_Left, false}, {Qt::Key_Right, false}}
        << QPoint(220, 215);
    // From (221, 216) two Shift+Rights give x = 241, Shift+Down y = 226 and Shift+Left x = 231.
    // The last Up is without Shift and takes y to 225, which shows that the step is chosen for
    // each key.
    QTest::newRow("Shift+arrows move ten") << PanelCentre
                                           << ArrowKeys{{Qt::Key_Right, true},
                                                        {Qt::Key_Right, true},
                                                        {Qt::Key_Down, true},
                                                        {Qt::Key_Left, true},
                                                        {Qt::Key_Up, false}}
                                           << QPoint(231, 225);
    QTest::newRow("not past the top-left corner")
        << QPoint(4, 3) << ArrowKeys{{Qt::Key_Left, true}, {Qt::Key_Up, true}, {Qt::Key_Up, false}}
        << QPoint(0, 0);
    // A step of ten that would overshoot stops at the edge and is not dropped: 436 + 10 becomes
    // 441 and 428 + 10 becomes 431. The row above does the same at 0, where one more Up changes
    // nothing.
    QTest::newRow("not past the bottom-right corner")
        << QPoint(436, 428) << ArrowKeys{{Qt::Key_Right, true}, {Qt::Key_Down, true}}
        << QPoint(441, 431);
}

void tst_Keyboard::arrows()
{
    QFETCH(QPoint, from);
    QFETCH(ArrowKeys, keys);
    QFETCH(QPoint, to);
    TestSupport::StartPointEntry();
    // For the centre no mouse move is sent, so those rows rely on the start the panel chooses when
    // it has not seen the mouse.
    if (from != PanelCentre)
        TestSupport::MoveOnPanel(from);
    TabToPanel();
    for (const auto &[key, shift] : keys)
        KeyClick(Points, key, shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(Crosshair(), to);
    QCOMPARE(Readout(), QStringLiteral("X=%1 Y=%2").arg(to.x()).arg(to.y()));
    // The intersection equals the crosshair's own geometry just when all of it lies within the
    // panel. The corner rows need this, where a cross of full size around the spot would reach
    // over the neighbouring widgets.
    QCOMPARE(DrawnCrosshair()->geometry().intersected(Points->Panel1->geometry()),
             DrawnCrosshair()->geometry());
    // The cross is drawn where the keys took it, as designed.
    const QString fault = CrossFaultAt(to);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(PointCount, 0);
}

void tst_Keyboard::crosshairKeepsItsPlace()
{
    TestSupport::StartPointEntry();
    TabToPanel();
    for (int i = 0; i < 3; ++i)
        KeyClick(Points, Qt::Key_Right);
    KeyClick(Points, Qt::Key_Tab);
    QVERIFY(!DrawnCrosshair()->isVisible());
    // The mouse moves while the Z box has the focus, after the keyboard has already used the
    // crosshair. On coming back the crosshair must still be at (224, 216), three steps right of
    // the centre, and not at (10, 10).
    TestSupport::MoveOnPanel({10, 10});
    KeyClick(Points, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), Points->Panel1);
    QVERIFY(DrawnCrosshair()->isVisible());
    QCOMPARE(Crosshair(), PanelCentre + QPoint(3, 0));
}

void tst_Keyboard::crosshairIsDrawnOnTopWhileFocused()
{
    Prepare(Setup::OnePoint); // a white marker from (100, 100) to (114, 114)
    // The middle of the marker, so that all four arms fall on its white fill. The mouse is moved
    // before the first grab so that the two grabs without the crosshair are taken under the same
    // conditions.
    TestSupport::MoveOnPanel({107, 107});
    const QRect panel = Points->Panel1->geometry();
    const QImage before = Points->grab(panel).toImage();
    TabToPanel();
    const QImage focused = Points->grab(panel).toImage();
    // Black arms over the marker's white fill, the spot itself left clear.
    for (QPoint arm : {QPoint(110, 107), QPoint(104, 107), QPoint(107, 110), QPoint(107, 104)})
        QCOMPARE(focused.pixelColor(arm), QColor(Qt::black));
    QCOMPARE(focused.pixelColor(107, 107), Mechanics::MarkerWhite);
    KeyClick(Points, Qt::Key_Tab);
    // Leaving the panel must restore the picture exactly, so the crosshair may not draw into the
    // panel or the marker themselves.
    QCOMPARE(Points->grab(panel).toImage(), before);
}

void tst_Keyboard::spaceOrEnterPlacesAPoint_data()
{
    AddPressKeyRows();
}

void tst_Keyboard::spaceOrEnterPlacesAPoint()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    TestSupport::StartPointEntry();
    TestSupport::SetZText(QStringLiteral("20"));
    // Placed by hand so that there is something to clear: the click on the bare panel is expected
    // to empty it.
    Points->Otvet->setText(QStringLiteral("an earlier answer"));
    TabToPanel();
    KeyClick(Points, Qt::Key_Down);
    KeyClick(Points, key, modifiers);
    QCOMPARE(PointCount, 1);
    QCOMPARE(PointCoords[1], (TMaterialPoint{221, 217, 20}));
    // The crosshair starts at (221, 216) and Down takes it to (221, 217). That spot becomes the
    // marker's top-left corner, not its middle.
    QCOMPARE(PointMarkers[1]->geometry(), QRect(221, 217, 14, 14));
    QVERIFY(MainF->Clear->isEnabled());
    QVERIFY(Points->Otvet->text().isEmpty());
    // The focus stays on the panel, and the next key places the next point.
    KeyClick(Points, Qt::Key_Right, Qt::ShiftModifier);
    // Two steps of ten are needed: at x = 231 the crosshair would still be over the first marker,
    // 14 pixels wide from 221, and the key would re-size it. At 241 it is on the bare panel and
    // places point 2.
    KeyClick(Points, Qt::Key_Right, Qt::ShiftModifier);
    KeyClick(Points, key, modifiers);
    QCOMPARE(PointCount, 2);
    QCOMPARE(PointCoords[2], (TMaterialPoint{241, 217, 20}));
}

void tst_Keyboard::spaceOrEnterOnAMarker_data()
{
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<QPoint>("at");
    // The number of the point whose Z should change, counted from 1 as in PointCoords. 0 means
    // none, and the test also takes it as the sign to run Find and expect the centre's marker.
    QTest::addColumn<int>("resized");
    QTest::newRow("a marker's corner, outside its circle")
        << QList<QPoint>{{100, 100}} << QPoint(100, 100) << 1;
    // The spot (110, 110) lies in both markers and the point added later is on top, so number 2 is
    // hit. In the next row (103, 103) is above and left of the second marker's corner at (106,
    // 106), which leaves number 1.
    QTest::newRow("the topmost of two overlapping markers")
        << QList<QPoint>{{100, 100}, {106, 106}} << QPoint(110, 110) << 2;
    QTest::newRow("the lower one where the upper does not reach")
        << QList<QPoint>{{100, 100}, {106, 106}} << QPoint(103, 103) << 1;
    // Find puts the centre's marker at (150, 140); a press on it does nothing.
    QTest::newRow("the centre's marker")
        << QList<QPoint>{{100, 100}, {200, 120}, {151, 201}} << QPoint(155, 145) << 0;
}

void tst_Keyboard::spaceOrEnterOnAMarker()
{
    QFETCH(QList<QPoint>, points);
    QFETCH(QPoint, at);
    QFETCH(int, resized);
    TestSupport::StartPointEntry();
    for (QPoint p : points)
        Tochki::AddPoint(p.x(), p.y(), 10);
    if (resized == 0)
        MainF->Find->trigger();
    // Set after Find, which writes its own answer, so that the text is "kept" in every row when
    // the key is pressed.
    Points->Otvet->setText(QStringLiteral("kept"));
    TestSupport::MoveOnPanel(at);
    TestSupport::SetZText(QStringLiteral("40"));
    TabToPanel();
    KeyClick(Points, Qt::Key_Space);
    QCOMPARE(PointCount, points.size());
    for (int n = 1; n <= PointCount; ++n)
        QCOMPARE(PointCoords[n].Z, n == resized ? 40 : 10);
    // A re-size, as by a press: the marker on top, neither Clear nor the answer touched.
    QCOMPARE(Points->Panel1->childAt(at),
             resized ? PointMarkers[resized] : static_cast<QWidget *>(Tochki::CentreMarker));
    if (resized)
        QCOMPARE(PointMarkers[resized]->width(), Mechanics::MarkerSize(40));
    // Clear is still disabled because Tochki::AddPoint does not enable it. A press wrongly handled
    // as a click on the bare panel would enable it, as refusals() shows, and clear the answer as
    // well.
    QVERIFY(!MainF->Clear->isEnabled());
    QCOMPARE(Points->Otvet->text(), QStringLiteral("kept"));
}

void tst_Keyboard::heldKeyOnThePanelClicksOnce_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QList<TMaterialPoint>>("before");
    QTest::addColumn<QString>("zText");
    QTest::addColumn<QList<TMaterialPoint>>("after");
    QTest::addColumn<QStringList>("boxes");
    const auto none = Qt::KeyboardModifiers();
    const auto keypad = Qt::KeyboardModifiers(Qt::KeypadModifier);
    // On the bare panel a point placed at the crosshair lies under it, and a repeat would only
    // re-size it to the same Z: a refused Z shows whether the release's handler runs again.
    const QList<TMaterialPoint> empty;
    const QString notANumber = NotAnInteger({});
    QTest::newRow("held Space on the bare panel, no Z")
        << Qt::Key_Space << none << empty << "" << empty << QStringList{notANumber};
    // A refused Z places no point, so the panel under the crosshair stays bare and each extra
    // click would raise one more box. A single box in the list therefore proves a single click.
    QTest::newRow("held Enter on the bare panel, Z 0")
        << Qt::Key_Return << none << empty << "0" << empty << QStringList{ZNotAboveZero};
    QTest::newRow("held keypad Enter on the bare panel, no Z")
        << Qt::Key_Enter << keypad << empty << "" << empty << QStringList{notANumber};
    // The crosshair is on point 2, which shrinks to 5 pixels away from under it and leaves it
    // on point 1, which a repeat would re-size.
    const QList<TMaterialPoint> overlapping{{104, 104, 10}, {100, 100, 10}};
    // The crosshair at (110, 110) is over both markers. Z 150 shrinks point 2 to 5 pixels from
    // (100, 100), which no longer reaches it, and point 1 from (104, 104) is then on top. Point 1
    // keeping Z 10 shows that no repeat clicked.
    const QList<TMaterialPoint> resized{{104, 104, 10}, {100, 100, 150}};
    QTest::newRow("held Space on a marker that shrinks away")
        << Qt::Key_Space << none << overlapping << "150" << resized << QStringList{};
    QTest::newRow("held Enter on a marker that shrinks away")
        << Qt::Key_Return << none << overlapping << "150" << resized << QStringList{};
    QTest::newRow("held keypad Enter on a marker that shrinks away")
        << Qt::Key_Enter << keypad << overlapping << "150" << resized << QStringList{};
}

void tst_Keyboard::heldKeyOnThePanelClicksOnce()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QList<TMaterialPoint>, before);
    QFETCH(QString, zText);
    QFETCH(QList<TMaterialPoint>, after);
    QFETCH(QStringList, boxes);
    TestSupport::StartPointEntry();
    TestSupport::PlacePoints(before);
    TestSupport::MoveOnPanel({110, 110});
    // The Z text is set after the points are placed, so that the held key reads this value and not
    // one used for placing them.
    TestSupport::SetZText(zText);
    TabToPanel();
    TestSupport::KeyHold(Points, key, modifiers);
    TestSupport::KeyRelease(Points, key, modifiers);
    QCOMPARE(TakeBoxes(), boxes);
    QCOMPARE(PointCount, after.size());
    for (int n = 1; n <= PointCount; ++n)
        QCOMPARE(PointCoords[n], after[n - 1]);
}

void tst_Keyboard::refusals_data()
{
    QTest::addColumn<QString>("zText");
    QTest::addColumn<bool>("onMarker");
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("box");
    const QString notANumber = NotAnInteger({});
    QTest::newRow("empty Z on the bare panel") << "" << false << 1 << notANumber;
    QTest::newRow("Z 0 on the bare panel") << "0" << false << 1 << ZNotAboveZero;
    QTest::newRow("empty Z on a marker") << "" << true << 1 << notANumber;
    // The box's key filter drops a typed minus sign, so this value can get in just because the
    // test sets the text directly.
    QTest::newRow("Z -5 on a marker") << "-5" << true << 1 << ZNotAboveZero;
    QTest::newRow("a 101st point") << "10" << false << 100 << TableFull;
}

void tst_Keyboard::refusals()
{
    QFETCH(QString, zText);
    QFETCH(bool, onMarker);
    QFETCH(int, before);
    QFETCH(QString, box);
    TestSupport::StartPointEntry();
    // A grid of 20 columns with 20 pixels between points, more than a marker's 14, so no placing
    // click lands on an earlier marker. For 100 points the last is at (390, 90), far from the bare
    // spot (430, 420), and the first covers (15, 15).
    for (int i = 0; i < before; ++i)
        TestSupport::PlacePoint({10 + 20 * (i % 20), 10 + 20 * (i / 20)});
    // Placing the points has enabled Clear. Switching it off here lets the check below tell
    // whether the refused key enabled it again.
    MainF->Clear->setEnabled(false);
    Points->Otvet->setText(QStringLiteral("an earlier answer"));
    TestSupport::MoveOnPanel(onMarker ? QPoint(15, 15) : QPoint(430, 420));
    TestSupport::SetZText(zText);
    TabToPanel();
    KeyClick(Points, Qt::Key_Return);
    // The box came and went within the key's handling.
    QCOMPARE(TakeBoxes(), QStringList{box});
    QCOMPARE(PointCount, before);
    QCOMPARE(PointCoords[1].Z, 10);
    // On the bare panel the release's first steps stay done; a marker's press does neither.
    QCOMPARE(MainF->Clear->isEnabled(), !onMarker);
    QCOMPARE(Points->Otvet->text().isEmpty(), !onMarker);
    // The window, active again once the box has closed, gives the focus back to the panel.
    Activate(Points);
    QCOMPARE(QApplication::focusWidget(), Points->Panel1);
    QVERIFY(DrawnCrosshair()->isVisible());
}

void tst_Keyboard::otherKeysChangeNothing_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("a letter") << Qt::Key_A << Qt::KeyboardModifiers();
    QTest::newRow("a minus sign") << Qt::Key_Minus << Qt::KeyboardModifiers();
    QTest::newRow("Ctrl+5") << Qt::Key_5 << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Alt+5") << Qt::Key_5 << Qt::KeyboardModifiers(Qt::AltModifier);
    QTest::newRow("Delete") << Qt::Key_Delete << Qt::KeyboardModifiers();
    QTest::newRow("Esc") << Qt::Key_Escape << Qt::KeyboardModifiers();
    QTest::newRow("Home") << Qt::Key_Home << Qt::KeyboardModifiers();
    // Space and Enter click when pressed plainly or from the keypad. These rows show that Shift,
    // Ctrl or Alt held with them turns the click off.
    QTest::newRow("Shift+Space") << Qt::Key_Space << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("Ctrl+Enter") << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Alt+Enter") << Qt::Key_Return << Qt::KeyboardModifiers(Qt::AltModifier);
    QTest::newRow("Ctrl+V") << Qt::Key_V << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Ctrl+Left") << Qt::Key_Left << Qt::KeyboardModifiers(Qt::ControlModifier);
}

void tst_Keyboard::otherKeysChangeNothing()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    Prepare(Setup::OnePoint);
    // Needed by the Ctrl+V row: if the panel passed the paste on to the Z box, "77" would show up
    // beside or in place of "40".
    QGuiApplication::clipboard()->setText(QStringLiteral("77"));
    // A click would re-size point 1 to Z 40 or place a second point.
    TestSupport::SetZText(QStringLiteral("40"));
    TestSupport::MoveOnPanel({105, 105}); // over the marker of point 1
    TabToPanel();
    KeyClick(Points, key, modifiers);
    // The key has been tried over the marker, and five steps of ten now take the crosshair from x
    // = 105 to 155, past the marker's edge. The same key is then tried again where a click would
    // place a point.
    for (int i = 0; i < 5; ++i)
        KeyClick(Points, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(Crosshair(), QPoint(155, 105)); // on the bare panel
    KeyClick(Points, key, modifiers);
    QCOMPARE(PointCount, 1);
    QCOMPARE(PointCoords[1], (TMaterialPoint{100, 100, 10}));
    QCOMPARE(Points->Edit1->text(), QStringLiteral("40"));
    QCOMPARE(QApplication::focusWidget(), Points->Panel1);
}

void tst_Keyboard::typedDigitsOnThePanelGoToTheZBox_data()
{
    QTest::addColumn<TypedKeys>("keys");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("zText");
    QTest::newRow("digits, at the box's cursor")
        << TypedKeys{{Qt::Key_5, "5"}, {Qt::Key_6, "6"}} << Qt::KeyboardModifiers() << "4056";
    QTest::newRow("keypad digits")
        << TypedKeys{{Qt::Key_7, "7"}} << Qt::KeyboardModifiers(Qt::KeypadModifier) << "407";
    // The key code is that of an ampersand but the text is "1", so the panel has to go by the text
    // the key types and not by its code.
    QTest::newRow("a digit typed with Shift, as on a layout with shifted digits")
        << TypedKeys{{Qt::Key_Ampersand, "1"}} << Qt::KeyboardModifiers(Qt::ShiftModifier) << "401";
    QTest::newRow("Backspace") << TypedKeys{{Qt::Key_Backspace, "\b"}} << Qt::KeyboardModifiers()
                               << "4";
    // Backspace moves the focus to the box, so the letter that follows is already the box's own
    // and its filter drops it. A letter pressed on the panel itself is covered by
    // otherKeysChangeNothing.
    QTest::newRow("Backspace, then a letter the box drops")
        << TypedKeys{{Qt::Key_Backspace, "\b"}, {Qt::Key_A, "a"}} << Qt::KeyboardModifiers() << "4";
}

void tst_Keyboard::typedDigitsOnThePanelGoToTheZBox()
{
    QFETCH(TypedKeys, keys);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, zText);
    Prepare(Setup::OnePoint);
    TestSupport::SetZText(QStringLiteral("40"));
    TestSupport::MoveOnPanel({155, 105}); // the bare panel: a click there would place a point
    TabToPanel();
    // Just the first key reaches the panel, which hands it on and gives up the focus; the rest go
    // straight to the Z box. For the first row "40" becomes "405" and then "4056".
    for (const auto &[key, text] : keys)
        KeyClick(Points, key, text, modifiers);
    QCOMPARE(Points->Edit1->text(), zText);
    QCOMPARE(QApplication::focusWidget(), Points->Edit1);
    QVERIFY(!DrawnCrosshair()->isVisible());
    QCOMPARE(PointCount, 1);
    // Typing into the box does not disturb the crosshair's place, so Tab can take the user back to
    // the same spot.
    QCOMPARE(Crosshair(), QPoint(155, 105));
    // Enter now belongs to the box, which drops it: no point is placed.
    KeyClick(Points, Qt::Key_Return);
    QCOMPARE(PointCount, 1);
}

void tst_Keyboard::startPutsTheFocusInTheZBox_data()
{
    QTest::addColumn<bool>("closedOnThePanel");
    QTest::newRow("closed with the panel focused") << true;
    QTest::newRow("closed with the Z box focused") << false;
}

void tst_Keyboard::startPutsTheFocusInTheZBox()
{
    QFETCH(bool, closedOnThePanel);
    TestSupport::StartPointEntry();
    if (closedOnThePanel)
        TabToPanel();
    // Closes the window through its QWindow and not by hiding the widget, so that the program's
    // own handling of a close runs.
    Points->windowHandle()->close();
    QVERIFY(!Points->isVisible());
    Activate(MainF);
    // Start is disabled while the point entry window is open, so Alt+S reopening the window also
    // shows that closing it has enabled Start again.
    KeyClick(MainF, Qt::Key_S, Qt::AltModifier);
    QVERIFY(Points->isVisible());
    Activate(Points);
    QCOMPARE(QApplication::focusWidget(), Points->Edit1);
    QVERIFY(!DrawnCrosshair()->isVisible());
    // The box's text is as it was and takes a typed digit at its end.
    KeyClick(Points, Qt::Key_5);
    QCOMPARE(Points->Edit1->text(), QStringLiteral("105"));
}

void tst_Keyboard::pointerTextForScreenReaders()
{
    TestSupport::StartPointEntry();
    Tochki::AddPoint(100, 100, 10);
    const Tochki::DrawingPanel *keyboard = Points->Panel1;
    // Neither the mouse nor the keyboard has been on the panel yet, so the text gives the centre,
    // where the crosshair would start.
    QCOMPARE(keyboard->PointerText(), QStringLiteral("X=221 Y=216"));
    TestSupport::MoveOnPanel({114, 100});
    // Over a marker the text adds a comma and the marker's accessible name. It is still there at x
    // = 114 and gone at 115, one arrow step further, so the two checks fix the marker's right
    // edge.
    QCOMPARE(keyboard->PointerText(),
             QStringLiteral("X=114 Y=100, ") + PointMarkers[1]->accessibleName());
    TabToPanel();
    KeyClick(Points, Qt::Key_Right);
    QCOMPARE(keyboard->PointerText(), QStringLiteral("X=115 Y=100"));
}

void tst_Keyboard::escClosesTheAboutWindow()
{
    KeyClick(MainF, Qt::Key_A, Qt::AltModifier);
    QVERIFY(OProge::Help->isVisible());
    // The new window becomes active some time after it is shown, and Esc sent before that might
    // not reach it.
    QVERIFY(QTest::qWaitForWindowActive(OProge::Help));
    KeyClick(OProge::Help, Qt::Key_Escape);
    QVERIFY(!OProge::Help->isVisible());
    // Esc means nothing to the other windows.
    TestSupport::StartPointEntry();
    // Sent to both remaining windows before either is checked, so a close set off in one window by
    // a key in the other would be noticed too.
    KeyClick(Points, Qt::Key_Escape);
    KeyClick(MainF, Qt::Key_Escape);
    QVERIFY(Points->isVisible());
    QVERIFY(MainF->isVisible());
}

void tst_Keyboard::messageBoxKeys_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Enter") << Qt::Key_Return;
    QTest::newRow("Space") << Qt::Key_Space;
    QTest::newRow("Esc") << Qt::Key_Escape;
}

void tst_Keyboard::messageBoxKeys()
{
    QFETCH(Qt::Key, key);
    // Replaces the Enter that init() chose for closing boxes. It has to be set before Alt+F, since
    // the box opens and closes while that key is being handled.
    fixture_.Boxes().CloseByKey(key);
    Prepare(Setup::PointEntryOpen);
    Activate(Points);
    // No point has been placed, so Find ends in the "too few points" box. The box is modal and its
    // handler waits for it, which means that the checks below run after the box has gone.
    KeyClick(Points, Qt::Key_F, Qt::AltModifier);
    // The key closed the box: the shortcut's handler has returned.
    QCOMPARE(TakeBoxes(), QStringList{TooFewPoints});
    QVERIFY(!QApplication::activeModalWidget());
}

// The test class is defined in a .cpp file with Q_OBJECT, so the moc output has to be included
// here, after the class, for the slots and signals to link.
CENTROID_WIDGET_TEST_MAIN(tst_Keyboard)
#include "tst_keyboard.moc"
