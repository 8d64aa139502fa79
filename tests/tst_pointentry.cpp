// SPDX-License-Identifier: GPL-3.0-or-later
// The point entry window driven with real mouse and key events: placing points, the Z box and
// its refusals, the key filter, the pointer read-out, the full table, focus, closing.
#include "support/testsupport.h"

#include "points/tochki.h"
#include "toolkit/apptitle.h"
#include "variant9.h"

#include <QFrame>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>

#include <memory>
#include <optional>

using Mechanics::MarkerWhite;
using Mechanics::TMaterialPoint;
using Tochki::PointCoords;
using Tochki::PointCount;
using Tochki::PointMarkers;
using Tochki::Points;
using Variant9::MainF;

using TestSupport::MessageTexts::ErrorCaption;
using TestSupport::MessageTexts::NotAnInteger;
using TestSupport::MessageTexts::TableFull;
using TestSupport::MessageTexts::ZNotAboveZero;

namespace {

// Types key by key. Enter and backspace go as their keys; a character beyond Latin-1 goes with
// its Unicode key code, as a keyboard layout sends it (keyClicks would send it without text).
void TypeIntoZBox(const QString &keys)
{
    // Each key goes straight to Edit1, not to whichever control has the focus, so this helper
    // tests the box's filter and nothing about focus.
    for (QChar c : keys) {
        // Enter and backspace are picked out first because both lie below 0x80 and would otherwise
        // be sent by keyClicks as plain text. In the last branch the key code is the capital's
        // while the text keeps its case: ж goes as key U+0416 with the text "ж".
        if (c == u'\r')
            QTest::keyClick(Points->Edit1, Qt::Key_Return);
        else if (c == u'\b')
            QTest::keyClick(Points->Edit1, Qt::Key_Backspace);
        else if (c.unicode() < 0x80)
            QTest::keyClicks(Points->Edit1, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, Points->Edit1, Qt::Key(c.toUpper().unicode()),
                                QString(c), Qt::NoModifier);
    }
}

// The places the mouse scripts name; see At() for where they lie.
enum class Spot { Start, Bare, Marker, NearMarker, BottomPanel };

// In drawing-panel coordinates; the panel is 432 pixels high, the bottom panel lies below it.
// Point 1's marker covers (100, 100)..(114, 114).
QPoint At(Spot spot)
{
    // The switch has no default, so a compiler that warns about unhandled enumerators can point
    // here when a Spot is added.
    switch (spot) {
    // The caller parks the mouse here before a script runs, so a read-out still showing X=200,
    // Y=150 at the end means that no step changed it.
    case Spot::Start:
        return {200, 150};
    // It shares its X with Start and differs in Y alone, so the Y read-out is what tells the two
    // apart.
    case Spot::Bare:
        return {200, 200};
    case Spot::Marker:
        return {105, 105};
    // Ten pixels left of and above the marker's corner, so it is bare panel, yet a short drag away
    // from Marker.
    case Spot::NearMarker:
        return {90, 90};
    // Y 450 is past the drawing panel's last row, 431, so the event lands on the panel below
    // although it is given in drawing-panel coordinates.
    case Spot::BottomPanel:
        return {200, 450};
    }
    // Reached only by a value that is none of the enumerators; it keeps the function from ending
    // without a return.
    return {};
}

// One step of a mouse script: a real mouse event at a spot, made by Press, Release, Click or
// Move below, or Enter on the drawing panel, the keyboard's click at its pointer, made by
// EnterOnPanel.
struct MouseStep {
    // Press and Release are separate steps so that a script can hold one button while it moves or
    // uses another; Click is both at one spot.
    enum class Action { Press, Release, Click, Move, EnterOnPanel } action;
    // Qt::NoButton for Move and EnterOnPanel; for the other actions PlayMouseScript fails the test
    // if it finds no button here.
    Qt::MouseButton button;
    // Not read for EnterOnPanel, which acts where the panel's own pointer stands.
    Spot spot;
};

MouseStep Press(Qt::MouseButton button, Spot spot)
{
    return {MouseStep::Action::Press, button, spot};
}

MouseStep Release(Qt::MouseButton button, Spot spot)
{
    return {MouseStep::Action::Release, button, spot};
}

MouseStep Click(Qt::MouseButton button, Spot spot)
{
    return {MouseStep::Action::Click, button, spot};
}

MouseStep Move(Spot spot)
{
    return {MouseStep::Action::Move, Qt::NoButton, spot};
}

// Tab to the panel, then Enter: the pointer, not yet used, stands where the mouse last was.
MouseStep EnterOnPanel()
{
    // Spot::Start only fills the field here; playback never looks at it for this action.
    return {MouseStep::Action::EnterOnPanel, Qt::NoButton, Spot::Start};
}

using MouseScript = QList<MouseStep>;

// Plays a mouse script from the start spot. As a real pointer does, the mouse moves to a spot
// before a button goes down or up there.
void PlayMouseScript(const MouseScript &script)
{
    // This must agree with where the mouse really is: the caller has to move it to Start first, or
    // a first button step at Start would go out without the move it needs.
    QPoint pointer = At(Spot::Start);
    for (const MouseStep &step : script) {
        // The key step is finished before any spot is looked up, and it leaves the tracked pointer
        // alone because the mouse itself has not moved. The next mouse step is therefore still
        // compared with the last mouse spot.
        if (step.action == MouseStep::Action::EnterOnPanel) {
            TestSupport::TabTo(Points->Panel1);
            TestSupport::KeyClick(Points, Qt::Key_Return);
            continue;
        }
        const QPoint at = At(step.spot);
        const bool withButton = step.action != MouseStep::Action::Move;
        // QFAIL returns from this helper only, not from the test that called it, so the caller has
        // to ask whether the test has failed before it checks results.
        if (withButton && step.button == Qt::NoButton)
            QFAIL("a press, release or click without a button");
        // A Move step sends its event even when the spot is unchanged; a button step sends one
        // only on a change of spot. In Press(right, Bare), Click(left, Marker) the mouse goes from
        // (200, 200) to (105, 105) with the right button down, and only then clicks.
        if (at != pointer || !withButton)
            TestSupport::MoveOnPanel(at);
        pointer = at;
        switch (step.action) {
        case MouseStep::Action::Press:
            TestSupport::PressOnPanel(at, step.button);
            break;
        case MouseStep::Action::Release:
            TestSupport::ReleaseOnPanel(at, step.button);
            break;
        case MouseStep::Action::Click:
            TestSupport::ClickOnPanel(at, step.button);
            break;
        // The move has already been sent above, and EnterOnPanel left the loop body earlier; both
        // are listed so that the switch names every action.
        case MouseStep::Action::Move:
        case MouseStep::Action::EnterOnPanel:
            break;
        }
    }
}

} // namespace

// These types are used as data columns, and QTest stores columns by meta-type. The macro
// specialises a Qt template, so it stands at global scope, after the unnamed namespace and ahead
// of the first addColumn or QFETCH that uses them.
Q_DECLARE_METATYPE(Spot)
Q_DECLARE_METATYPE(std::optional<Spot>)
Q_DECLARE_METATYPE(MouseScript)

class tst_PointEntry : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init and cleanup around every data row, not just around every test function, so
    // rows can each count their points from 1.
    void init();
    void cleanup();

    // Qt Test pairs a slot with its rows by name: placing_data fills the table, then placing runs
    // once for each row. Renaming one without the other breaks the pair.
    void placing_data();
    void placing();
    void refusedZ_data();
    void refusedZ();
    void mouseScripts_data();
    void mouseScripts();
    void dragOutsideWindowGivesNegativeX();
    void readOut_data();
    void readOut();
    void keyFilter_data();
    void keyFilter();
    void inputMethodCommitsAreFiltered_data();
    void inputMethodCommitsAreFiltered();
    void tableHoldsHundredPoints();
    void focusStaysInZBox();
    void closingAndStartingAgain();

private:
    std::vector<TestSupport::BoxSeen> TakeBoxes() { return fixture_.TakeBoxes(); }
    // One fixture object serves the whole run, as the test class is constructed once; its Init and
    // Cleanup are what separate one row from the next.
    TestSupport::PointEntryFixture fixture_;
};

void tst_PointEntry::init()
{
    fixture_.Init();
}

void tst_PointEntry::cleanup()
{
    fixture_.Cleanup();
}

void tst_PointEntry::placing_data()
{
    // The Z is given twice, as the text put in the box and as the number expected in the table,
    // because the two can differ, as in "007" and 7.
    QTest::addColumn<QString>("zText");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("z");
    QTest::addColumn<int>("diameter");
    QTest::addColumn<QString>("tooltip");
    QTest::newRow("default Z") << "10" << QPoint(120, 45) << 10 << 15
                               << QStringLiteral("x=120\ny=45\nz=10\n№ точки=1");
    // (0, 0) itself cannot be sent: QTest takes a null position for the window's centre.
    QTest::newRow("left column of the panel, on its frame")
        << "10" << QPoint(0, 25) << 10 << 15 << QStringLiteral("x=0\ny=25\nz=10\n№ точки=1");
    // The zeros must be gone from the tooltip as well as from the stored Z: it shows z=7, not
    // z=007.
    QTest::newRow("leading zeros")
        << "007" << QPoint(200, 300) << 7 << 15 << QStringLiteral("x=200\ny=300\nz=7\n№ точки=1");
    // A larger Z makes a smaller marker: Z 7 and 10 both give 15 pixels, 15 gives 14, and the
    // largest Z gives 4. This row catches a diameter that never changes.
    QTest::newRow("Z 15 gives a smaller marker")
        << "15" << QPoint(30, 40) << 15 << 14 << QStringLiteral("x=30\ny=40\nz=15\n№ точки=1");
    // 2147483647 is 2^31 - 1, the largest 32-bit int; one more is refused in refusedZ_data. Y 431
    // is the panel's last row, so the 4-pixel marker runs on to row 434 and its geometry is still
    // expected whole.
    QTest::newRow("largest Z") << "2147483647" << QPoint(441, 431) << 2147483647 << 4
                               << QStringLiteral("x=441\ny=431\nz=2147483647\n№ точки=1");
}

void tst_PointEntry::placing()
{
    QFETCH(QString, zText);
    QFETCH(QPoint, at);
    QFETCH(int, z);
    QFETCH(int, diameter);
    QFETCH(QString, tooltip);
    // The answer has to hold something beforehand, or the check that placing emptied it would pass
    // without proving anything.
    Points->Otvet->setText(QStringLiteral("an earlier answer"));

    TestSupport::PlacePoint(at, zText);

    QCOMPARE(PointCount, 1);
    // The tables count from 1, so point n lies at index n and PointCount is also the index of the
    // last point.
    QCOMPARE(PointCoords[1], (TMaterialPoint{at.x(), at.y(), z}));
    Toolkit::CircleShape *marker = PointMarkers[1];
    QVERIFY(marker);
    QCOMPARE(marker->parentWidget(), Points->Panel1);
    QCOMPARE(marker->objectName(), QStringLiteral("btn1"));
    QCOMPARE(marker->Tag, 1);
    // The clicked pixel becomes the top left corner of the marker's square, not its centre. A
    // click at (120, 45) with Z 10 covers (120, 45)..(134, 59).
    QCOMPARE(marker->geometry(), QRect(at.x(), at.y(), diameter, diameter));
    QCOMPARE(marker->Fill(), MarkerWhite);
    QCOMPARE(marker->toolTip(), tooltip);
    QVERIFY(marker->isVisible());
    QVERIFY(MainF->Clear->isEnabled());
    QVERIFY(Points->Otvet->text().isEmpty());
}

void tst_PointEntry::refusedZ_data()
{
    QTest::addColumn<bool>("onMarker");
    QTest::addColumn<QString>("zText");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");
    // Two kinds of refusal are told apart by their box: text that is no int gets the application
    // title and the critical icon, while an int that is not above zero gets the error caption and
    // no icon.
    const QString title = Toolkit::ApplicationTitle();
    const int stop = QMessageBox::Critical;
    const int none = QMessageBox::NoIcon;
    // Every bad text is tried twice, once with a click that would place a new point and once with
    // a click on an existing marker, since both read the same box and must refuse alike.
    for (const bool onMarker : {false, true}) {
        const char *where = onMarker ? "re-sizing" : "placing";
        QTest::addRow("empty box, %s", where)
            << onMarker << "" << title << NotAnInteger({}) << stop;
        // One above the largest int, so it is refused as not being an integer, although it is made
        // of digits alone.
        QTest::addRow("above the largest integer, %s", where)
            << onMarker << "2147483648" << title << NotAnInteger("2147483648") << stop;
        QTest::addRow("zero, %s", where)
            << onMarker << "0" << ErrorCaption << ZNotAboveZero << none;
        // "00" reads as the integer 0, so it gets the message about zero and not the one about
        // integers.
        QTest::addRow("double zero, %s", where)
            << onMarker << "00" << ErrorCaption << ZNotAboveZero << none;
        // The key filter drops a typed minus, but text put into the box by other means can hold
        // one. -5 is a valid integer, so it is refused for its value.
        QTest::addRow("pasted negative, %s", where)
            << onMarker << "-5" << ErrorCaption << ZNotAboveZero << none;
        // The error report quotes the text as it is, never read as markup, and whole.
        for (const auto &[name, zText] :
             {std::pair{"bold markup", QStringLiteral("<b>7</b>")},
              {"line break tag", QStringLiteral("1<br>2")},
              {"unclosed tag", QStringLiteral("<i>12")},
              {"decimal digits then letters", QStringLiteral("12ab")},
              {"null character inside", QStringLiteral("12") + QChar(0) + QStringLiteral("34")}}) {
            // The expected message is built from the same text that goes into the box, so a
            // shortened or altered quotation fails. The null character is joined on as a QChar
            // because a plain C string would end at it.
            QTest::addRow("%s, %s", name, where)
                << onMarker << zText << title << NotAnInteger(zText) << stop;
        }
    }
}

// A refused Z adds and changes no point. Placing has already enabled Clear and emptied the
// answer; re-sizing has touched neither.
void tst_PointEntry::refusedZ()
{
    QFETCH(bool, onMarker);
    QFETCH(QString, zText);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(int, icon);
    // The first point goes in with a good Z, so there is a marker to click on and a record that a
    // refusal could wrongly change.
    TestSupport::PlacePoint({100, 100});
    const TMaterialPoint before = PointCoords[1];
    const QRect squareBefore = PointMarkers[1]->geometry();
    // Placing the first point has itself enabled Clear and emptied the answer. Both are set back
    // here, so what is seen later comes from the refused click alone.
    MainF->Clear->setEnabled(false);
    Points->Otvet->setText(QStringLiteral("an earlier answer"));

    TestSupport::SetZText(zText);
    // (107, 107) is the middle of the marker's square (100, 100)..(114, 114); (300, 200) is well
    // clear of it, on the bare panel.
    TestSupport::ClickOnPanel(onMarker ? QPoint(107, 107) : QPoint(300, 200));

    const auto boxes = TakeBoxes();
    // The size is checked before boxes[0] is read: QCOMPARE leaves the test on a mismatch, so an
    // empty list is never indexed.
    QCOMPARE(boxes.size(), 1u);
    QCOMPARE(boxes[0].caption, caption);
    QCOMPARE(boxes[0].text, text);
    QCOMPARE(int(boxes[0].icon), icon);
    QCOMPARE(boxes[0].buttons, QStringList{QStringLiteral("OK")});
    QVERIFY(boxes[0].ShownLiterally());
    QCOMPARE(PointCount, 1);
    QCOMPARE(PointCoords[1], before);
    QCOMPARE(PointMarkers[1]->geometry(), squareBefore);
    QCOMPARE(MainF->Clear->isEnabled(), !onMarker);
    QCOMPARE(Points->Otvet->text().isEmpty(), !onMarker);
}

void tst_PointEntry::mouseScripts_data()
{
    QTest::addColumn<MouseScript>("script");
    QTest::addColumn<std::optional<Spot>>("placedAt"); // where point 2 is placed, if it is
    QTest::addColumn<bool>("resized");                 // whether point 1 takes the Z 50 in the box
    QTest::addColumn<Spot>("readOut");                 // the spot the read-out shows at the end
    constexpr Qt::MouseButton left = Qt::LeftButton;
    constexpr Qt::MouseButton right = Qt::RightButton;
    constexpr Qt::MouseButton middle = Qt::MiddleButton;
    // An empty optional, for the rows in which no second point appears.
    const std::optional<Spot> none;
    QTest::newRow("left click on the bare panel")
        << MouseScript{Press(left, Spot::Bare), Release(left, Spot::Bare)}
        << std::optional(Spot::Bare) << false << Spot::Bare;
    // The point goes where the button is released, not where it was pressed: (105, 105), inside
    // the first marker's square. The marker there is not re-sized, as it never received a press.
    QTest::newRow("left press on the bare panel, released over the marker")
        << MouseScript{Press(left, Spot::NearMarker), Move(Spot::Marker),
                       Release(left, Spot::Marker)}
        << std::optional(Spot::Marker) << false << Spot::Marker;
    // The panel sees neither the press nor the release, and the read-out stays at Start because
    // the moves of this left press do not reach the panel either.
    QTest::newRow("left press on the bottom panel, released on the drawing panel")
        << MouseScript{Press(left, Spot::BottomPanel), Move(Spot::Bare), Release(left, Spot::Bare)}
        << none << false << Spot::Start;
    QTest::newRow("right click on the bare panel")
        << MouseScript{Click(right, Spot::Bare)} << none << false << Spot::Bare;
    QTest::newRow("middle click on the bare panel")
        << MouseScript{Click(middle, Spot::Bare)} << none << false << Spot::Bare;
    // Unlike a left press, this one does not tie the mouse to the marker, so the move to Bare
    // reaches the panel and shows in the read-out.
    QTest::newRow("right press on the marker, released on the bare panel")
        << MouseScript{Press(right, Spot::Marker), Move(Spot::Bare), Release(right, Spot::Bare)}
        << none << false << Spot::Bare;
    QTest::newRow("middle press on the marker, released on the bare panel")
        << MouseScript{Press(middle, Spot::Marker), Move(Spot::Bare), Release(middle, Spot::Bare)}
        << none << false << Spot::Bare;
    // The read-out stops at Bare because the marker under the pointer takes the later move, even
    // with the button still held from the panel.
    QTest::newRow("right press on the bare panel, released over the marker")
        << MouseScript{Press(right, Spot::Bare), Move(Spot::Marker), Release(right, Spot::Marker)}
        << none << false << Spot::Bare;
    // The stop at Bare gives the read-out a value of its own; without it the row could not tell
    // moves seen over the bare panel from moves never seen.
    QTest::newRow("right press on the bottom panel, released over the marker")
        << MouseScript{Press(right, Spot::BottomPanel), Move(Spot::Bare), Move(Spot::Marker),
                       Release(right, Spot::Marker)}
        << none << false << Spot::Bare;
    // A right press captures nothing: a left click while it is held acts on what lies under the
    // pointer.
    QTest::newRow("right held on the bare panel, left click on the marker")
        << MouseScript{Press(right, Spot::Bare), Click(left, Spot::Marker),
                       Release(right, Spot::Marker)}
        << none << true << Spot::Bare;
    // A left press that a marker took keeps the pointer's moves from the panel, also where it
    // reached the marker through the panel's hold of another button: the read-out stays.
    QTest::newRow("right held on the bare panel, left press on the marker, dragged off it")
        << MouseScript{Press(right, Spot::Bare), Press(left, Spot::Marker), Move(Spot::NearMarker),
                       Release(left, Spot::NearMarker), Release(right, Spot::NearMarker)}
        << none << true << Spot::Bare;
    // The keyboard's click on the marker, made while the mouse's left press holds it, leaves
    // that press to the marker: its moves and release stay off the panel.
    QTest::newRow("left press on the marker, Enter on it, dragged to the bare panel")
        << MouseScript{Press(left, Spot::Marker), EnterOnPanel(), Move(Spot::Bare),
                       Release(left, Spot::Bare)}
        << none << true << Spot::Marker;
    // The same script as the row without Enter, apart from the Enter step. That step alone turns
    // the final read-out from Bare into Marker, and the drag after it still leaves the read-out
    // alone.
    QTest::newRow("right held on the bare panel, left press on the marker, Enter on it, dragged "
                  "off it")
        << MouseScript{Press(right, Spot::Bare),
                       Press(left, Spot::Marker),
                       EnterOnPanel(),
                       Move(Spot::NearMarker),
                       Release(left, Spot::NearMarker),
                       Release(right, Spot::NearMarker)}
        << none << true << Spot::Marker;
    // The counterpart of holding the right button on the bare panel: here the left click falls on
    // the panel, so it places point 2 at (200, 200) and point 1 keeps its Z.
    QTest::newRow("right held on the marker, left click on the bare panel")
        << MouseScript{Press(right, Spot::Marker), Click(left, Spot::Bare),
                       Release(right, Spot::Bare)}
        << std::optional(Spot::Bare) << false << Spot::Bare;
    // A right click during a left press on a marker leaves that press to the marker.
    QTest::newRow("right click while the left button holds the marker")
        << MouseScript{Press(left, Spot::Marker), Click(right, Spot::Marker), Move(Spot::Bare),
                       Release(left, Spot::Bare)}
        << none << true << Spot::Start;
}

// Only a left release that the panel itself receives places a point, enables Clear and empties
// the answer; only a left press that a marker itself receives re-sizes its point.
void tst_PointEntry::mouseScripts()
{
    QFETCH(MouseScript, script);
    QFETCH(std::optional<Spot>, placedAt);
    QFETCH(bool, resized);
    QFETCH(Spot, readOut);
    // Point 1 has to be placed before the box is set to 50, so that it starts with Z 10. A 50 in
    // the table afterwards can only come from the script.
    TestSupport::PlacePoint({100, 100});
    MainF->Clear->setEnabled(false);
    Points->Otvet->setText(QStringLiteral("an earlier answer"));
    TestSupport::SetZText(QStringLiteral("50"));
    // Brings the read-out to X=200, Y=150 and puts the mouse where PlayMouseScript takes it to be.
    TestSupport::MoveOnPanel(At(Spot::Start));

    PlayMouseScript(script);
    // A failure inside the helper does not end this function; without this return the checks below
    // would judge a script that was only partly played.
    if (QTest::currentTestFailed())
        return;

    const bool placed = placedAt.has_value();
    QCOMPARE(PointCount, placed ? 2 : 1);
    // placedAt may be read only when it holds a spot. For a release at Bare the expected record is
    // (200, 200, 50), with the Z from the box.
    if (placed)
        QCOMPARE(PointCoords[2], (TMaterialPoint{At(*placedAt).x(), At(*placedAt).y(), 50}));
    QCOMPARE(PointCoords[1].Z, resized ? 50 : 10);
    // The square's corner stays at (100, 100) when the point is re-sized; only the side changes,
    // from 15 pixels for Z 10 to 12 for Z 50.
    QCOMPARE(PointMarkers[1]->geometry(), QRect(100, 100, resized ? 12 : 15, resized ? 12 : 15));
    // Clear and the answer follow placing alone: a script that re-sizes point 1 must leave Clear
    // disabled and the earlier answer in place.
    QCOMPARE(MainF->Clear->isEnabled(), placed);
    QCOMPARE(Points->Otvet->text().isEmpty(), placed);
    QCOMPARE(Points->Label2->text(), QStringLiteral("X=%1").arg(At(readOut).x()));
    QCOMPARE(Points->Label3->text(), QStringLiteral("Y=%1").arg(At(readOut).y()));
}

// The panel keeps the mouse from a left press on it to the release, wherever the pointer goes.
void tst_PointEntry::dragOutsideWindowGivesNegativeX()
{
    // This marker covers (100, 60)..(114, 74), so the press at (130, 62) starts on the bare panel
    // and the move to (105, 65) passes over a marker, which must not take the mouse over.
    TestSupport::PlacePoint({100, 60});
    TestSupport::PressOnPanel({130, 62});
    TestSupport::MoveOnPanel({105, 65});
    QCOMPARE(Points->Label2->text(), QStringLiteral("X=105"));
    QCOMPARE(Points->Label3->text(), QStringLiteral("Y=65"));
    const QPoint outside = TestSupport::PanelInWindow({-12, 70});
    // Makes sure that the spot lies outside the whole window and not just outside the panel;
    // otherwise the test would not show that the mouse is kept beyond the window's edge.
    QVERIFY(outside.x() < 0);
    TestSupport::MoveOnPanel({-12, 70});
    QCOMPARE(Points->Label2->text(), QStringLiteral("X=-12"));
    QCOMPARE(Points->Label3->text(), QStringLiteral("Y=70"));
    TestSupport::ReleaseOnPanel({-12, 70});

    QCOMPARE(PointCount, 2);
    QCOMPARE(PointCoords[2], (TMaterialPoint{-12, 70, 10}));
    // A negative X is stored and used as it is, not moved to the edge: the square covers columns
    // -12 to 2, so three of its 15 columns lie within the panel.
    QCOMPARE(PointMarkers[2]->geometry(), QRect(-12, 70, 15, 15));
    QCOMPARE(PointMarkers[2]->toolTip(), QStringLiteral("x=-12\ny=70\nz=10\n№ точки=2"));
}

void tst_PointEntry::readOut_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("pressAt");
    QTest::addColumn<QPoint>("moveTo");
    QTest::addColumn<bool>("follows");
    // The marker lies at (100, 100)..(114, 114); the read-out shows (200, 150) beforehand.
    const QPoint bare(130, 40);
    const QPoint marker(107, 107);
    const QPoint start(200, 150);
    // In the rows without a button pressAt is not used; start only fills the column.
    QTest::newRow("no button, over the bare panel") << Qt::NoButton << start << bare << true;
    QTest::newRow("no button, over the marker") << Qt::NoButton << start << marker << false;
    // The marker's whole square counts, not just the circle drawn in it, so its corner keeps the
    // move from the panel too.
    QTest::newRow("no button, corner of the marker's square outside the circle")
        << Qt::NoButton << start << QPoint(100, 100) << false;
    QTest::newRow("no button, last pixel of the marker's square")
        << Qt::NoButton << start << QPoint(114, 114) << false;
    // The square's last column is 114, so 115 is the first X at which the panel gets the move
    // again. With the row before, this fixes the edge to the pixel.
    QTest::newRow("no button, just past the marker's square")
        << Qt::NoButton << start << QPoint(115, 107) << true;
    QTest::newRow("left press on the bare panel, over the marker")
        << Qt::LeftButton << start << marker << true;
    QTest::newRow("left press on the marker, over the bare panel")
        << Qt::LeftButton << marker << bare << false;
    QTest::newRow("right press on the bare panel, over the marker")
        << Qt::RightButton << start << marker << false;
    QTest::newRow("middle press on the bare panel, over the marker")
        << Qt::MiddleButton << start << marker << false;
    QTest::newRow("right press on the marker, over the bare panel")
        << Qt::RightButton << marker << bare << true;
    // Another button's press on the bottom panel captures nothing either.
    QTest::newRow("right press on the bottom panel, over the bare panel")
        << Qt::RightButton << QPoint(300, 480) << bare << true;
    QTest::newRow("right press on the bottom panel, over the marker")
        << Qt::RightButton << QPoint(300, 480) << marker << false;
    QTest::newRow("middle press on the bottom panel, over the bare panel")
        << Qt::MiddleButton << QPoint(20, 470) << bare << true;
    QTest::newRow("middle press on the X read-out, over the bare panel")
        << Qt::MiddleButton << QPoint(12, 445) << bare << true;
    QTest::newRow("middle press in the Z box, over the bare panel")
        << Qt::MiddleButton << QPoint(90, 455) << bare << true;
    // Only the left button behaves so: the panel pressed on keeps the mouse, and the drawing
    // panel's read-out does not follow.
    QTest::newRow("left press on the bottom panel, over the bare panel")
        << Qt::LeftButton << QPoint(300, 480) << bare << false;
}

// The read-out follows the pointer over the bare panel, and everywhere during a left press that
// began there; over a marker it stays as it was.
void tst_PointEntry::readOut()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, pressAt);
    QFETCH(QPoint, moveTo);
    QFETCH(bool, follows);
    TestSupport::PlacePoint({100, 100});
    TestSupport::MoveOnPanel({200, 150});
    QCOMPARE(Points->Label2->text(), QStringLiteral("X=200"));
    QCOMPARE(Points->Label3->text(), QStringLiteral("Y=150"));

    if (button != Qt::NoButton)
        TestSupport::PressOnPanel(pressAt, button);
    TestSupport::MoveOnPanel(moveTo);
    // The texts are taken while the button is still down, so the release cannot change them. They
    // are compared only after the release, because a failed QCOMPARE returns at once and would
    // leave the button held.
    const QString x = Points->Label2->text();
    const QString y = Points->Label3->text();
    if (button != Qt::NoButton)
        TestSupport::ReleaseOnPanel(moveTo, button);

    // When the move is not to be followed, the read-out must still show the position set before
    // the press.
    const QPoint shown = follows ? moveTo : QPoint(200, 150);
    QCOMPARE(x, QStringLiteral("X=%1").arg(shown.x()));
    QCOMPARE(y, QStringLiteral("Y=%1").arg(shown.y()));
}

void tst_PointEntry::keyFilter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    // The box starts with "10" and typing goes on at its end. The result is far too large for an
    // int, yet the filter lets it stand: it judges characters, and the value is judged only when a
    // point is placed or re-sized.
    QTest::newRow("digits") << "0123456789"
                            << "100123456789";
    QTest::newRow("Latin letters") << "aZxX$"
                                   << "10";
    QTest::newRow("Cyrillic letters") << "йЯжЁ"
                                      << "10";
    QTest::newRow("minus sign") << "-"
                                << "10";
    QTest::newRow("decimal point") << "."
                                   << "10";
    QTest::newRow("space") << " "
                           << "10";
    QTest::newRow("Enter") << "\r"
                           << "10";
    QTest::newRow("backspace") << "\b"
                               << "1";
    // The third backspace meets an empty box and must do no harm.
    QTest::newRow("backspace empties the box") << "\b\b\b"
                                               << "";
    // Two backspaces clear the "10"; then 7, 0 and 5 get through while the minus, the letter, the
    // space and the point are dropped, which leaves "705".
    QTest::newRow("digits among dropped characters") << "\b\b-7a 0.5"
                                                     << "705";
}

void tst_PointEntry::keyFilter()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QSignalSpy returnPressed(Points->Edit1, &QLineEdit::returnPressed);

    TypeIntoZBox(typed);

    QCOMPARE(Points->Edit1->text(), text);
    // Checked for every row, but it matters for Enter: the key has to be stopped before the line
    // edit acts on it, not merely leave the text unchanged.
    QCOMPARE(returnPressed.count(), 0);
}

void tst_PointEntry::inputMethodCommitsAreFiltered_data()
{
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("text");
    QTest::newRow("a digit") << "5"
                             << "105";
    QTest::newRow("a Cyrillic letter") << "ж"
                                       << "10";
    // A commit is taken or dropped as a whole: "5x" adds nothing, where typing the same two
    // characters key by key would add the 5.
    QTest::newRow("a digit with a letter") << "5x"
                                           << "10";
}

// Input methods (used for Cyrillic layouts on X11) deliver typed characters as commits.
void tst_PointEntry::inputMethodCommitsAreFiltered()
{
    QFETCH(QString, commit);
    QFETCH(QString, text);
    QInputMethodEvent event;
    event.setCommitString(commit);

    // sendEvent delivers before it returns and does not take ownership, so the event can live on
    // the stack and the text can be checked at once.
    QApplication::sendEvent(Points->Edit1, &event);

    QCOMPARE(Points->Edit1->text(), text);
}

void tst_PointEntry::tableHoldsHundredPoints()
{
    // Ten rows of ten, 20 pixels apart. With Z 10 a marker is 15 pixels wide, so each click finds
    // bare panel; a closer grid would hit earlier markers and re-size them. The last one, i = 99,
    // falls at (190, 190).
    for (int i = 0; i < Tochki::MaxPoints; ++i)
        TestSupport::ClickOnPanel({10 + 20 * (i % 10), 10 + 20 * (i / 10)});
    // The number is written out, not taken from MaxPoints, so a change of the table's size shows
    // up here.
    QCOMPARE(PointCount, 100);
    for (int n = 1; n <= 100; ++n) {
        QCOMPARE(PointMarkers[n]->Tag, n);
        QCOMPARE(PointMarkers[n]->objectName(), QStringLiteral("btn%1").arg(n));
    }
    QCOMPARE(PointCoords[100], (TMaterialPoint{190, 190, 10}));
    // The hundred clicks have already enabled Clear and emptied the answer, so both are reset to
    // see what the refused click does.
    MainF->Clear->setEnabled(false);
    Points->Otvet->setText(QStringLiteral("an earlier answer"));

    // The grid's last marker ends at 204, so this click is on the bare panel and asks for a new
    // point.
    TestSupport::ClickOnPanel({300, 300});

    const auto boxes = TakeBoxes();
    QCOMPARE(boxes.size(), 1u);
    QCOMPARE(boxes[0].caption, ErrorCaption);
    QCOMPARE(boxes[0].text, TableFull);
    QCOMPARE(boxes[0].icon, QMessageBox::NoIcon);
    QCOMPARE(boxes[0].buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(PointCount, 100);
    // Counting the widgets shows that the refused click left no stray marker on the panel, which
    // PointCount alone would not reveal.
    QCOMPARE(Points->Panel1->findChildren<Toolkit::CircleShape *>().size(), 101); // with Shape1
    // As with a refused Z, the click enables Clear and empties the answer even though no point is
    // added.
    QVERIFY(MainF->Clear->isEnabled());
    QVERIFY(Points->Otvet->text().isEmpty());
}

void tst_PointEntry::focusStaysInZBox()
{
    // focusWidget follows the active window, so the checks below mean nothing until this window is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(Points));
    QCOMPARE(QApplication::focusWidget(), Points->Edit1);
    TestSupport::PlacePoint({100, 100});
    QCOMPARE(QApplication::focusWidget(), Points->Edit1);
    TestSupport::ClickOnPanel({105, 105}); // re-sizes the marker
    QCOMPARE(QApplication::focusWidget(), Points->Edit1);
    TestSupport::ClickOnPanel({200, 200}, Qt::RightButton);
    QCOMPARE(QApplication::focusWidget(), Points->Edit1);
    // The key goes to whichever widget has the focus, so the final "105" shows that the box can
    // still be typed in after the clicks, with its cursor at the end.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    QCOMPARE(Points->Edit1->text(), QStringLiteral("105"));
}

void tst_PointEntry::closingAndStartingAgain()
{
    QCOMPARE(Points->Panel1->cursor().shape(), Qt::PointingHandCursor);
    TestSupport::PlacePoint({100, 100});
    // Kept so that the end of the test can tell the same marker from a new one made in its place.
    Toolkit::CircleShape *marker = PointMarkers[1];
    // The marker has no cursor of its own and so shows its parent's. That is why changing the
    // cursor of Panel1 alone is enough for every marker on it.
    QVERIFY(!marker->testAttribute(Qt::WA_SetCursor));
    QCOMPARE(marker->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(MainF->Clear->isEnabled());

    Points->close();

    QVERIFY(!Points->isVisible());
    QVERIFY(MainF->Start->isEnabled());
    QVERIFY(!MainF->Find->isEnabled());
    // Clear was enabled just before the close, so this shows that closing switches it off.
    QVERIFY(!MainF->Clear->isEnabled());
    QCOMPARE(Points->Panel1->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(marker->cursor().shape(), Qt::ArrowCursor);

    MainF->Start->trigger();

    QVERIFY(QTest::qWaitForWindowExposed(Points));
    QVERIFY(!MainF->Start->isEnabled());
    QVERIFY(MainF->Find->isEnabled());
    // Clear stays disabled after a restart although point 1 is still in the table; in these tests
    // it is a click on the bare panel that enables it.
    QVERIFY(!MainF->Clear->isEnabled());
    QCOMPARE(Points->Panel1->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(marker->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(PointCount, 1);
    // The same widget must still be there: closing hides the window and keeps its points and
    // markers, and starting again only shows them.
    QCOMPARE(PointMarkers[1], marker);
    QVERIFY(marker->isVisible());
    QCOMPARE(marker->geometry(), QRect(100, 100, 15, 15));
}

CENTROID_WIDGET_TEST_MAIN(tst_PointEntry)
#include "tst_pointentry.moc"
