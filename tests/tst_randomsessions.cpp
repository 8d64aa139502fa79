// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/sessionmodel.h"
#include "support/testsupport.h"

#include "about/oproge.h"
#include "points/drawingpanel.h"
#include "points/tochki.h"
#include "toolkit/circleshape.h"
#include "variant9.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

#include <deque>
#include <map>
#include <random>

// Long random sessions of real user input on the program's windows, each event followed by a
// comparison of every window with an independent model of what they must show.
//   CENTROID_SESSION_SEED    the first session's seed (later sessions count up from it)
//   CENTROID_SESSION_EVENTS  the number of events to play in all

using Reference::Session;
using Tochki::Points;
using Variant9::MainF;

namespace {

// Fixed, so that a run without the environment variable plays the same sessions each time.
constexpr quint64 DefaultSeed = 20240917;
// With 2500 events a session this makes eight sessions, or more when some of them stop early at a
// mismatch.
constexpr qint64 DefaultEvents = 20000;
constexpr int SessionLength = 2500;
// Grabbing the panel's picture is much more work than reading properties, so pixels are compared
// only at events 0, 97, 194 and so on, and only if the point entry window is up then.
constexpr int PixelCheckInterval = 97;
// Mismatches beyond this number are still counted and still fail the test, but their details are
// not printed.
constexpr int DetailedReports = 5;

// An unset variable, or text that is not a whole number, makes the conversion fail and gives the
// fallback. A plain "0" converts, so as a number of events it means that no session is played.
quint64 SettingOr(const char *name, quint64 fallback)
{
    bool ok = false;
    const quint64 value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

QString Text(const std::u16string &text)
{
    return QString::fromStdU16String(text);
}

// The title the program file's name gives, worked out here from the rule itself.
std::u16string TitleOfThisProgram()
{
    // Takes the part after the last slash up to its first dot, so "/opt/MyTest.v2.bin" gives
    // "MyTest" and then "Mytest". A name without a dot is kept whole.
    QString name = QCoreApplication::applicationFilePath();
    name = name.mid(name.lastIndexOf(u'/') + 1);
    name = name.left(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    std::u16string title = name.toStdU16String();
    // Starts at 1 because the first character keeps its case; only the letters A to Z after it are
    // lowered.
    for (std::size_t i = 1; i < title.size(); ++i) {
        if (title[i] >= u'A' && title[i] <= u'Z')
            title[i] = static_cast<char16_t>(title[i] - u'A' + u'a');
    }
    return title;
}

// The user's mouse, sent as the window system sends it, so that Qt routes every event to the
// control a real pointer would reach, with its implicit grab.
class Mouse {
public:
    // The button is recorded before the event is sent, because Send passes held_ as the state of
    // the buttons after the change.
    void Press(QWindow *window, QPoint at, Qt::MouseButton button)
    {
        held_ = button;
        Send(window, at, button, QEvent::MouseButtonPress);
    }
    // With `pause` false, a press straight after this release makes a double click.
    void Release(QWindow *window, QPoint at, bool pause = true)
    {
        // The button has to be saved before held_ is cleared: the event names the button that
        // changed, while its state must already show it as up.
        const Qt::MouseButton button = held_;
        held_ = Qt::NoButton;
        Send(window, at, button, QEvent::MouseButtonRelease);
        if (pause)
            timestamp_ += 1000;
    }
    // No button changes in a move, but held_ still goes along as the state, which is what makes
    // the move a drag while a button is down.
    void Move(QWindow *window, QPoint to) { Send(window, to, Qt::NoButton, QEvent::MouseMove); }
    Qt::MouseButton Held() const { return held_; }

private:
    void Send(QWindow *window, QPoint at, Qt::MouseButton button, QEvent::Type type)
    {
        // The event times are made up and grow by 5 ms an event, so whether two presses form a
        // double click depends on them and not on how fast the test runs. Handling the pending
        // events before returning lets the program react before anything is compared.
        timestamp_ += 5;
        qt_handleMouseEvent(window, at, window->mapToGlobal(QPointF(at)), held_, button, type,
                            Qt::NoModifier, timestamp_);
        QCoreApplication::processEvents();
    }
    // One button at a time: a second Press without a Release would overwrite the first.
    // SessionPlayer keeps to this by sending only moves, releases and keys while a button is held.
    Qt::MouseButton held_ = Qt::NoButton;
    int timestamp_ = 0;
};

Session::Button ModelButton(Qt::MouseButton button)
{
    // Anything but left and right counts as the middle button, which suffices because PickButton
    // yields just these three.
    switch (button) {
    case Qt::LeftButton:
        return Session::Button::Left;
    case Qt::RightButton:
        return Session::Button::Right;
    default:
        return Session::Button::Middle;
    }
}

QString ButtonName(Qt::MouseButton button)
{
    return button == Qt::LeftButton    ? QStringLiteral("left")
           : button == Qt::RightButton ? QStringLiteral("right")
                                       : QStringLiteral("middle");
}

// Texts pasted into the Z box: the corners of the conversion and plain garbage.
const QStringList CornerTexts{"",
                              "   ",
                              "+",
                              "-",
                              "-5",
                              "0",
                              "00",
                              "007",
                              "$",
                              "x",
                              "X",
                              "0x",
                              "0X",
                              "$1f",
                              "x7FFFFFFF",
                              "X80000000",
                              "0xFFFFFFFF",
                              "0X100000000",
                              "$12345678",
                              "$123456789",
                              "0x000000001",
                              "2147483647",
                              "2147483648",
                              "-2147483648",
                              "-1",
                              "  42",
                              "42 ",
                              "+15",
                              " -0",
                              "1.5",
                              "1e3",
                              "ab",
                              "Ж",
                              "<b>7</b>",
                              "١٢",
                              "１２",
                              "99999999999999999999",
                              "- 3",
                              "\t5",
                              "+-1",
                              "$$1",
                              "0x-1",
                              "'12'",
                              "%s",
                              "%1",
                              "12\n3",
                              QString(QStringLiteral("12") + QChar(0) + "34")};

// What the sessions went through, to show that they reach the corners.
struct Tally {
    // One Tally is shared by reference between the sessions, so its numbers are totals for the
    // whole run. The event choices never read it.
    qint64 pointsPlaced = 0;
    qint64 searches = 0;
    std::size_t mostPoints = 0;
    std::map<QString, qint64> boxes;
    std::map<QString, qint64> keys;

    QString Summary() const
    {
        QStringList lines{
            QStringLiteral("points placed %1, searches with an answer %2, most points "
                           "at once %3; boxes:")
                .arg(pointsPlaced)
                .arg(searches)
                .arg(mostPoints)};
        // The count is filled in before the text, because a box's text may itself contain "%1",
        // which a later arg call would replace.
        for (const auto &[text, count] : boxes)
            lines << QStringLiteral("  %1 x \"%2\"").arg(count).arg(text);
        lines << QStringLiteral("keyboard:");
        for (const auto &[what, count] : keys)
            lines << QStringLiteral("  %1 x %2").arg(count).arg(what);
        return lines.join(u'\n');
    }
};

// A session: fresh windows, a model, and random user input checked after every event.
class SessionPlayer {
public:
    SessionPlayer(quint64 seed, std::u16string title, Tally &tally)
        : random_(seed)
        , model_(std::move(title))
        , tally_(tally)
    {
        // Half the sessions rarely clear, so that they fill the table.
        clearWeight_ = Chance(50) ? 1 : 15;
    }

    // Plays up to `events` events; returns the number played and the first differences found.
    std::pair<int, QStringList> Play(int events)
    {
        // Each round plays one event on both model and program and then compares them. The session
        // ends at the first event with a difference, since later ones would mostly repeat its
        // consequences; the number returned includes that event, so it can serve as the event
        // count of a replay.
        for (int played = 0; played < events; ++played) {
            const std::size_t pointsBefore = model_.points.size();
            // A search counts only when the answer goes from empty to filled, so Find pressed
            // again while an answer stands adds nothing.
            const bool answeredBefore = !model_.answer.empty();
            PlayOne();
            if (model_.points.size() == pointsBefore + 1)
                ++tally_.pointsPlaced;
            if (!answeredBefore && !model_.answer.empty())
                ++tally_.searches;
            tally_.mostPoints = std::max(tally_.mostPoints, model_.points.size());
            QStringList differences = Differences();
            // The pixel check draws its spots from the same generator as the events. Changing the
            // interval or the number of samples therefore changes everything a given seed plays
            // afterwards.
            if (pointsWindowUp() && played % PixelCheckInterval == 0)
                differences << PixelDifferences();
            if (!differences.isEmpty())
                return {played + 1, Context() + differences};
        }
        // Lets no button stay down past the end of the session. This release is neither counted as
        // an event nor compared.
        ReleaseHeldButton();
        return {events, {}};
    }

private:
    // Reads the model and not the program, so the choice of the next event does not follow a
    // program that has gone wrong.
    bool pointsWindowUp() const { return model_.pointEntryShown; }
    // Both ends are included, and low must not exceed high, so callers that pick from a list check
    // first that it is not empty. The standard leaves the distribution's algorithm open, so a seed
    // may play a different session with another standard library.
    int Uniform(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }
    bool Chance(int percent) { return Uniform(0, 99) < percent; }
    // Called before the event is carried out, so the last line of a mismatch's context is the
    // event that led to it. Only the latest 20 lines are kept.
    void Log(const QString &event)
    {
        log_.push_back(event);
        if (log_.size() > 20)
            log_.pop_front();
    }
    QStringList Context() const
    {
        return QStringList{QStringLiteral("last events:")} + QStringList(log_.begin(), log_.end());
    }

    void PlayOne()
    {
        // While a button is held the user can only drag, release or type. Commands, closing and
        // pastes wait until it is up, so a second press can never overlap the first.
        if (mouse_.Held() != Qt::NoButton) {
            const int r = Uniform(0, 99);
            if (r < 50)
                MoveTo(HeldTarget());
            else if (r < 95)
                ReleaseAt(HeldTarget());
            else
                TypeKey();
            return;
        }
        // Without the point entry window there is little to do, so half of the events click Start
        // to get it back quickly.
        if (!pointsWindowUp()) {
            const int r = Uniform(0, 99);
            if (r < 50)
                ClickCommand(MainF->Start);
            else if (r < 72)
                ClickCommand(PickCommand());
            else if (r < 77)
                ClickCommand(MainF->Clear);
            else if (r < 87)
                Shortcut();
            else
                CloseAbout();
            return;
        }
        // The limits are in thousandths and must keep rising. Clear begins at 860 and ends at 860
        // + clearWeight_: with weight 1 only 860 clears and 861 to 899 pick a command, with weight
        // 15 the values 860 to 874 clear and 875 to 899 remain. A weight of 40 or more would
        // swallow the share of PickCommand.
        const int r = Uniform(0, 999);
        if (r < 330)
            PressAt(PressTarget(), PickButton());
        else if (r < 480)
            MoveTo(FreeTarget());
        else if (r < 510)
            DoubleClickAt(PressTarget(), PickButton());
        else if (r < 740)
            TypeKey();
        else if (r < 820)
            Paste();
        else if (r < 860)
            ClickCommand(MainF->Find);
        else if (r < 860 + clearWeight_)
            ClickCommand(MainF->Clear);
        else if (r < 900)
            ClickCommand(PickCommand());
        else if (r < 960)
            PressAt(BarePanelSpot(), Qt::LeftButton);
        else if (r < 990)
            Shortcut();
        else if (r < 995)
            ClosePointEntry();
        else
            CloseAbout();
    }

    Qt::MouseButton PickButton()
    {
        const int r = Uniform(0, 99);
        return r < 70 ? Qt::LeftButton : r < 85 ? Qt::RightButton : Qt::MiddleButton;
    }
    // Clear has a weight of its own.
    Toolkit::Command *PickCommand()
    {
        // The array's size and the upper limit of the draw below belong together; a new command
        // needs both changed.
        const std::array<Toolkit::Command *, 3> commands{MainF->Start, MainF->Find, MainF->About};
        return commands[static_cast<std::size_t>(Uniform(0, 2))];
    }

    // Nothing keeps this spot clear of the markers, so it may land on one. The rows end at 431
    // because BottomSpot begins at 432.
    QPoint BarePanelSpot() { return {Uniform(0, 441), Uniform(0, 431)}; }
    // A spot in the square of a marker that shows on the panel, its corners included.
    QPoint MarkerSpot()
    {
        // Squares are cut to the panel and those wholly outside it are dropped, so the spot is
        // always one the mouse can reach. A marker at left -5 with diameter 15 keeps the columns 0
        // to 9.
        const QRect panel(0, 0, Session::WindowWidth, Session::PanelHeight);
        std::vector<QRect> squares;
        for (const auto &m : model_.markers) {
            const QRect square(static_cast<int>(m.left), static_cast<int>(m.top),
                               static_cast<int>(m.diameter), static_cast<int>(m.diameter));
            if (square.intersects(panel))
                squares.push_back(square & panel);
        }
        if (squares.empty())
            return BarePanelSpot();
        const QRect square =
            squares[static_cast<std::size_t>(Uniform(0, static_cast<int>(squares.size()) - 1))];
        // QRect's right and bottom are the last column and row inside it, so left 10 with diameter
        // 15 gives 24, a pixel that still belongs to the marker's square.
        if (Chance(25)) // a corner, outside the drawn circle
            return {Chance(50) ? square.left() : square.right(),
                    Chance(50) ? square.top() : square.bottom()};
        return {Uniform(square.left(), square.right()), Uniform(square.top(), square.bottom())};
    }
    QPoint CentreSpot()
    {
        // The model has no centre marker at times, and its square can lie off the panel. Either
        // case falls back to MarkerSpot, which in turn falls back to the bare panel.
        const auto *centre = model_.CentreMarker();
        if (!centre)
            return MarkerSpot();
        const QRect square =
            QRect(static_cast<int>(centre->left), static_cast<int>(centre->top),
                  static_cast<int>(centre->diameter), static_cast<int>(centre->diameter)) &
            QRect(0, 0, Session::WindowWidth, Session::PanelHeight);
        if (square.isEmpty())
            return MarkerSpot();
        return {Uniform(square.left(), square.right()), Uniform(square.top(), square.bottom())};
    }
    QPoint BottomSpot()
    {
        // Anywhere on the bottom panel but the entry box, whose clicks move its text cursor.
        const QRect entryBox(80, 448, 41, 21);
        // Draws again until the spot misses the box, which covers columns 80 to 120 and rows 448
        // to 468. That is a small part of the area drawn from, so the loop ends quickly.
        QPoint spot;
        do
            spot = {Uniform(0, 441), Uniform(432, 487)};
        while (entryBox.contains(spot));
        return spot;
    }
    QPoint OutsideSpot()
    {
        // The range reaches hundreds of pixels past each side, negative positions included, as a
        // drag does when the pointer leaves the window with the button down.
        const QRect window(0, 0, Session::WindowWidth, Session::WindowHeight);
        QPoint spot;
        do
            spot = {Uniform(-600, 1040), Uniform(-400, 890)};
        while (window.contains(spot));
        return spot;
    }
    QPoint PressTarget()
    {
        // Shares of 40, 40, 8 and 12 in a hundred for bare panel, markers, centre marker and
        // bottom panel.
        const int r = Uniform(0, 99);
        return r < 40   ? BarePanelSpot()
               : r < 80 ? MarkerSpot()
               : r < 88 ? CentreSpot()
                        : BottomSpot();
    }
    QPoint FreeTarget()
    {
        // Has no share outside the window, unlike HeldTarget: without a held button there is no
        // grab to bring such positions to the window.
        const int r = Uniform(0, 99);
        return r < 50 ? BarePanelSpot() : r < 85 ? MarkerSpot() : BottomSpot();
    }
    // The spot of an existing point: a drag from the bare panel released there places a second
    // point at the same coordinates, which makes ties for the nearest point.
    QPoint PointSpot()
    {
        // With no points the draw below would run from 0 to -1, which the distribution does not
        // allow.
        if (model_.points.empty())
            return BarePanelSpot();
        const auto &p = model_.points[static_cast<std::size_t>(
            Uniform(0, static_cast<int>(model_.points.size()) - 1))];
        return {static_cast<int>(p.x), static_cast<int>(p.y)};
    }
    QPoint HeldTarget()
    {
        // A drag ends outside the window in 30 of 100 cases and on an existing point in 15, so
        // that cancelled and coinciding releases both come up often.
        const int r = Uniform(0, 99);
        return r < 30   ? BarePanelSpot()
               : r < 45 ? MarkerSpot()
               : r < 60 ? PointSpot()
               : r < 70 ? BottomSpot()
                        : OutsideSpot();
    }

    static Session::Spot ModelSpot(QPoint p) { return {p.x(), p.y()}; }

    void PressAt(QPoint at, Qt::MouseButton button)
    {
        // Panel spots are sent unchanged as window positions, which requires the panel to begin at
        // the window's top-left corner. The model gets the same spot and button as the program,
        // here and in the methods that follow.
        Log(QStringLiteral("%1 press at (%2, %3)").arg(ButtonName(button)).arg(at.x()).arg(at.y()));
        model_.Press(ModelButton(button), ModelSpot(at));
        mouse_.Press(Points->windowHandle(), at, button);
    }
    void ReleaseAt(QPoint at)
    {
        // Read first, because Mouse::Release forgets the held button and the model must be told
        // which one it was.
        const Qt::MouseButton button = mouse_.Held();
        Log(QStringLiteral("%1 release at (%2, %3)")
                .arg(ButtonName(button))
                .arg(at.x())
                .arg(at.y()));
        model_.Release(ModelButton(button), ModelSpot(at));
        mouse_.Release(Points->windowHandle(), at);
    }
    void MoveTo(QPoint to)
    {
        Log(QStringLiteral("move to (%1, %2)").arg(to.x()).arg(to.y()));
        model_.Move(ModelSpot(to));
        mouse_.Move(Points->windowHandle(), to);
    }
    void DoubleClickAt(QPoint at, Qt::MouseButton button)
    {
        Log(QStringLiteral("%1 double click at (%2, %3), button still down")
                .arg(ButtonName(button))
                .arg(at.x())
                .arg(at.y()));
        // Three mouse events count as one event of the session, and the comparison follows only
        // the last. The presses are 10 ms apart at the same spot, which Qt takes for a double
        // click. The button stays down, so the next event goes through the branch for a held
        // button.
        const Session::Button b = ModelButton(button);
        model_.Press(b, ModelSpot(at));
        mouse_.Press(Points->windowHandle(), at, button);
        model_.Release(b, ModelSpot(at));
        mouse_.Release(Points->windowHandle(), at, false);
        model_.Press(b, ModelSpot(at));
        mouse_.Press(Points->windowHandle(), at, button);
    }
    void ReleaseHeldButton()
    {
        if (mouse_.Held() != Qt::NoButton)
            ReleaseAt(BarePanelSpot());
    }

    void ClickCommand(Toolkit::Command *command)
    {
        QToolButton *button = TestSupport::CommandButton(command);
        // The click goes to the button's centre through the main window, so a disabled button gets
        // it too and must show no more effect than the model expects.
        const QPoint at = button->mapTo(MainF, button->rect().center());
        // The enabled state is logged before the click, as the click itself may change it.
        Log(QStringLiteral("click %1%2")
                .arg(command->text(), command->isEnabled() ? "" : " (disabled)"));
        const Session::Spot spot{at.x(), at.y()};
        // Has to come before the model handles the click, because it looks at whether Start is
        // still enabled and where the focus was left.
        CountStart(command);
        if (command == MainF->Start)
            model_.ClickStart(spot);
        else if (command == MainF->Find)
            model_.ClickFind(spot);
        else if (command == MainF->Clear)
            model_.ClickClear(spot);
        else
            model_.ClickAbout(spot);
        // Press and release follow each other with no comparison between them, so the model treats
        // the click as a single step.
        mouse_.Press(MainF->windowHandle(), at, Qt::LeftButton);
        mouse_.Release(MainF->windowHandle(), at);
    }
    // Start opening the window that was closed with its panel focused.
    void CountStart(const Toolkit::Command *command)
    {
        if (command == MainF->Start && model_.startEnabled && model_.panelFocused)
            ++tally_.keys[QStringLiteral("Start after closing with the panel focused")];
    }
    void ClosePointEntry()
    {
        Log(QStringLiteral("close the point entry window"));
        // Closes through the window handle, as a window system's close request would, and not
        // through a command of the program.
        model_.ClosePointEntry();
        Points->windowHandle()->close();
        QCoreApplication::processEvents();
    }
    void CloseAbout()
    {
        // With the about window hidden nothing is done, yet the event still counts as played and
        // is followed by a comparison.
        if (!OProge::Help->isVisible())
            return;
        Log(QStringLiteral("close the about window"));
        model_.CloseAbout();
        OProge::Help->windowHandle()->close();
        QCoreApplication::processEvents();
    }

    // The user types into the point entry window in front.
    static void BringPointsToFront() { TestSupport::Activate(Points); }
    void Key(Qt::Key key, const QString &text, Qt::KeyboardModifiers modifiers = {})
    {
        // Done for every key, because an earlier click or shortcut may have left another window
        // active.
        BringPointsToFront();
        TestSupport::KeyClick(Points, key, text, modifiers);
        QCoreApplication::processEvents();
    }
    void TypeKey()
    {
        if (Chance(6))
            return TabKey();
        // Most keys on a focused panel are ones it responds to. The remaining 40 in 100 go through
        // the choices below as well, which shows what text keys do when the box lacks the focus.
        if (model_.panelFocused && Chance(60))
            return PanelKey();
        // The user sees whether the box's text is selected; End settles what the model leaves
        // open.
        if (model_.zSelectionUnknown && !model_.panelFocused) {
            // A selection the model cannot know would give the next key two possible results,
            // deletion of the selection or an edit at the cursor. End clears the selection, so
            // both sides start from the same state. The extra key is part of this event.
            Log(QStringLiteral("end, the box's selection being unknown"));
            model_.CursorEnd();
            Key(Qt::Key_End, QString());
        }
        // Shares of 35 digits, 25 Backspaces, 15 letters, 12 other keys and 13 editing keys in a
        // hundred.
        const int r = Uniform(0, 99);
        if (r < 60 && model_.panelFocused)
            ++tally_.keys[QStringLiteral("digit or Backspace typed on the panel")];
        if (r < 35) {
            const char16_t digit = static_cast<char16_t>(u'0' + Uniform(0, 9));
            Log(QStringLiteral("type %1").arg(QChar(digit)));
            model_.Type(digit);
            // Qt numbers the digit keys in a row from Key_0, so the digit 7 becomes Key_0 + 7,
            // which is Key_7.
            Key(Qt::Key(Qt::Key_0 + (digit - u'0')), QString(QChar(digit)));
        } else if (r < 60) {
            Log(QStringLiteral("backspace"));
            model_.Backspace();
            Key(Qt::Key_Backspace, QStringLiteral("\b"));
        } else if (r < 75) {
            TypeLetter();
        } else if (r < 87) {
            const std::array<std::pair<Qt::Key, QString>, 9> others{{{Qt::Key_Minus, "-"},
                                                                     {Qt::Key_Space, " "},
                                                                     {Qt::Key_Return, "\r"},
                                                                     {Qt::Key_Enter, "\r"},
                                                                     {Qt::Key_Tab, "\t"},
                                                                     {Qt::Key_Period, "."},
                                                                     {Qt::Key_Comma, ","},
                                                                     {Qt::Key_Plus, "+"},
                                                                     {Qt::Key_Escape, "\x1b"}}};
            const auto &[key, text] = others[static_cast<std::size_t>(Uniform(0, 8))];
            Log(QStringLiteral("type key %1").arg(QKeySequence(key).toString()));
            // Tab moves the focus, so the model has a call of its own for it. The other keys are
            // given to the model by the character they carry, and Return and Enter both carry
            // "\r".
            if (key == Qt::Key_Tab)
                model_.Tab();
            else
                model_.Type(text.at(0).unicode());
            Key(key, text);
        } else {
            EditKey();
        }
    }
    void TabKey()
    {
        const bool back = Chance(50);
        Log(back ? QStringLiteral("shift+tab") : QStringLiteral("tab"));
        ++tally_.keys[QStringLiteral("Tab or Shift+Tab")];
        // The model makes the same call for either direction, so Tab and Shift+Tab are expected to
        // have the same effect.
        model_.Tab();
        // Qt reports Shift+Tab as the separate key Backtab with the Shift modifier, and the test
        // has to send it in that form.
        if (back)
            Key(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
        else
            Key(Qt::Key_Tab, QStringLiteral("\t"));
    }
    // The keys of the focused drawing panel: arrows, Shift+arrows, Space and Enter.
    void PanelKey()
    {
        const int r = Uniform(0, 99);
        if (r < 75) {
            using Arrow = Session::Arrow;
            const std::array<std::pair<Qt::Key, Arrow>, 4> arrows{{{Qt::Key_Left, Arrow::Left},
                                                                   {Qt::Key_Right, Arrow::Right},
                                                                   {Qt::Key_Up, Arrow::Up},
                                                                   {Qt::Key_Down, Arrow::Down}}};
            const auto &[key, arrow] = arrows[static_cast<std::size_t>(Uniform(0, 3))];
            const bool shift = Chance(40);
            Log(QStringLiteral("%1%2 on the panel")
                    .arg(shift ? "shift+" : "", QKeySequence(key).toString()));
            ++tally_.keys[QStringLiteral("arrow on the panel")];
            // Shift is passed to the model as well as to the program, so the two ways an arrow can
            // act are compared separately.
            model_.ArrowOnPanel(arrow, shift);
            Key(key, QString(), shift ? Qt::ShiftModifier : Qt::NoModifier);
            return;
        }
        const std::array<std::pair<Qt::Key, QString>, 3> presses{
            {{Qt::Key_Space, " "}, {Qt::Key_Return, "\r"}, {Qt::Key_Enter, "\r"}}};
        const auto &[key, text] = presses[static_cast<std::size_t>(Uniform(0, 2))];
        Log(QStringLiteral("%1 on the panel").arg(QKeySequence(key).toString()));
        // The hit and the number of points are read before Type, which may change both. Afterwards
        // the count tells whether a point was placed; if not, a hit on a marker with a number
        // other than 0 was a point's marker, as 0 stands for the centre marker.
        const Session::Hit hit = model_.HitAt(model_.KeyboardPointer());
        const std::size_t pointsBefore = model_.points.size();
        model_.Type(text.at(0).unicode());
        ++tally_.keys[QStringLiteral("Space or Enter on the panel")];
        if (model_.points.size() > pointsBefore)
            ++tally_.keys[QStringLiteral("point placed by Space or Enter")];
        else if (hit.place == Session::Place::Marker && hit.point != 0)
            ++tally_.keys[QStringLiteral("Space or Enter on a point's marker")];
        Key(key, text);
    }
    // A command's shortcut, pressed in the point entry window or else in the main window,
    // brought to the front first (a shortcut works only while a window of the program is
    // active).
    void Shortcut()
    {
        // The order matters: index 2 must stay Clear. It is picked in 25 of 100 cases in a session
        // with weight 15 and in 1 of 100 with weight 1; otherwise one of the indexes 0, 1 and 3 is
        // drawn evenly.
        const std::array<std::pair<Qt::Key, Toolkit::Command *>, 4> shortcuts{
            {{Qt::Key_S, MainF->Start},
             {Qt::Key_F, MainF->Find},
             {Qt::Key_C, MainF->Clear},
             {Qt::Key_A, MainF->About}}};
        // Clear keeps the weight of its session, so that some sessions fill the table.
        const int pick = Chance(clearWeight_ > 1 ? 25 : 1)
                             ? 2
                             : std::array{0, 1, 3}[static_cast<std::size_t>(Uniform(0, 2))];
        const auto &[key, command] = shortcuts[static_cast<std::size_t>(pick)];
        QWidget *window = pointsWindowUp() ? static_cast<QWidget *>(Points) : MainF;
        Log(QStringLiteral("alt+%1 (%2) in the %3 window")
                .arg(QKeySequence(key).toString(), command->text(),
                     window == MainF ? "main" : "point entry"));
        // Asked before the key is sent, since the shortcut may enable or disable its own command.
        if (command->isEnabled())
            ++tally_.keys[QStringLiteral("shortcut of an enabled command")];
        CountStart(command);
        if (command == MainF->Start)
            model_.StartShortcut();
        else if (command == MainF->Find)
            model_.FindShortcut();
        else if (command == MainF->Clear)
            model_.ClearShortcut();
        else
            model_.AboutShortcut();
        TestSupport::Activate(window);
        // The key's text is the small letter, such as "s" for Key_S, as a keyboard gives it with
        // Alt alone.
        TestSupport::KeyClick(window, key, QKeySequence(key).toString().toLower(), Qt::AltModifier);
        QCoreApplication::processEvents();
    }
    void TypeLetter()
    {
        const bool cyrillic = Chance(50);
        const bool capital = Chance(50);
        // Each alphabet is one unbroken run of codes from its base: 26 Latin letters, and 32
        // Cyrillic ones from А to Я. Ё lies outside that run, so it is not typed here and appears
        // only in Garbage.
        const char16_t base = cyrillic ? (capital ? u'А' : u'а') : (capital ? u'A' : u'a');
        const char16_t letter = static_cast<char16_t>(base + Uniform(0, cyrillic ? 31 : 25));
        // Qt's key codes for letters are those of the capitals, so "ж" is sent with the code of
        // "Ж" while its text stays small.
        const QChar upper = QChar(letter).toUpper();
        Log(QStringLiteral("type letter %1").arg(QChar(letter)));
        model_.Type(letter);
        Key(Qt::Key(upper.unicode()), QString(QChar(letter)),
            capital ? Qt::ShiftModifier : Qt::NoModifier);
    }
    void EditKey()
    {
        // These keys can also arrive while the drawing panel has the focus, since TypeKey hands
        // only part of such keys to PanelKey. The model's calls must therefore allow for both
        // places.
        switch (Uniform(0, 4)) {
        case 0:
            Log(QStringLiteral("delete"));
            model_.Delete();
            Key(Qt::Key_Delete, QString());
            break;
        case 1:
            Log(QStringLiteral("left arrow"));
            model_.CursorLeft();
            Key(Qt::Key_Left, QString());
            break;
        case 2:
            Log(QStringLiteral("right arrow"));
            model_.CursorRight();
            Key(Qt::Key_Right, QString());
            break;
        case 3:
            Log(QStringLiteral("home"));
            model_.CursorHome();
            Key(Qt::Key_Home, QString());
            break;
        default:
            Log(QStringLiteral("end"));
            model_.CursorEnd();
            Key(Qt::Key_End, QString());
        }
    }
    QString PasteText()
    {
        // Half of the pastes are ordinary numbers, mostly up to 40 so that points with large
        // markers are common; 490 in 1000 are corner texts and 10 in 1000 long or short garbage,
        // which is slow to handle.
        const int r = Uniform(0, 999);
        if (r < 500)
            return QString::number(Uniform(1, Chance(80) ? 40 : 400));
        if (r < 990)
            return CornerTexts.at(Uniform(0, static_cast<int>(CornerTexts.size()) - 1));
        return Garbage();
    }
    QString Garbage()
    {
        // Up to the box's limit and a little past it; printable, left-to-right characters.
        static const QString alphabet = QStringLiteral("0123456789abcdefxX$+- .,;'<>/ЖжЯяЁёQZqz");
        // Half the texts have 32700 to 33000 characters, a range that holds QLineEdit's default
        // limit of 32767, so some fit whole and others are cut.
        const int length = Chance(50) ? Uniform(33000 - 300, 33000) : Uniform(1, 300);
        QString text;
        text.reserve(length);
        for (int i = 0; i < length; ++i)
            text += alphabet.at(Uniform(0, static_cast<int>(alphabet.size()) - 1));
        return text;
    }
    void Paste()
    {
        const QString text = PasteText();
        // Both values are filled in by one arg call, so a pasted "%1" is shown as it is and not
        // taken for a place to fill. Long texts are cut to 40 characters, with their full length
        // given.
        Log(QStringLiteral("paste \"%1\"%2")
                .arg(text.left(40), text.size() > 40
                                        ? QStringLiteral("... (%1 characters)").arg(text.size())
                                        : QString()));
        // The clipboard must hold the text before Ctrl+V is sent. Ctrl+A goes first so that the
        // paste replaces the old text, which the model plays as one step.
        QGuiApplication::clipboard()->setText(text);
        model_.PasteOver(text.toStdU16String());
        BringPointsToFront();
        TestSupport::KeyClick(Points, Qt::Key_A, Qt::ControlModifier);
        TestSupport::KeyClick(Points, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }

    QStringList Differences();
    QStringList PixelDifferences();

    // The single source of chance in a session, for events and pixel samples alike. Any added or
    // removed draw shifts all later choices of the same seed.
    std::mt19937_64 random_;
    Session model_;
    Tally &tally_;
    Mouse mouse_;
    // Gathers the message boxes the program shows, for Differences to compare with those the model
    // expects.
    TestSupport::BoxWatcher boxes_;
    std::deque<QString> log_;
    // The constructor always replaces this with 1 or 15.
    int clearWeight_ = 10;
};

} // namespace

namespace {

template <typename T> QString Shown(const T &value)
{
    QString text;
    // QDebug puts strings in quotes and escapes special characters, so a difference of only a
    // trailing space or a control character can be seen in the report.
    QDebug(&text).nospace() << value;
    return text;
}

// Adds a line to `out` when the program shows something other than the model.
template <typename A, typename B>
void Expect(QStringList &out, const QString &what, const A &program, const B &model)
{
    // Needs nothing but == between the two types, and builds the texts only on a difference. One
    // arg call fills all three places, so shown text containing "%1" stays whole.
    if (!(program == model))
        out << QStringLiteral("%1: program %2, model %3").arg(what, Shown(program), Shown(model));
}

QColor Rgb(const Session::Colour &c)
{
    return QColor(c.red, c.green, c.blue);
}

} // namespace

QStringList SessionPlayer::Differences()
{
    // Every check adds its line and goes on, so the report shows all that one event upset and not
    // just the first difference.
    QStringList out;
    Expect(out, "point entry window shown", Points->isVisible(), model_.pointEntryShown);
    Expect(out, "about window shown", OProge::Help->isVisible(), model_.aboutShown);
    Expect(out, "Start enabled", TestSupport::CommandButton(MainF->Start)->isEnabled(),
           model_.startEnabled);
    Expect(out, "Find enabled", TestSupport::CommandButton(MainF->Find)->isEnabled(),
           model_.findEnabled);
    Expect(out, "Clear enabled", TestSupport::CommandButton(MainF->Clear)->isEnabled(),
           model_.clearEnabled);
    Expect(out, "About enabled", TestSupport::CommandButton(MainF->About)->isEnabled(), true);
    // A widget without a cursor of its own reports the one it inherits, so the attribute is tested
    // too: only a hand set on the panel itself counts.
    const bool hand = Points->Panel1->testAttribute(Qt::WA_SetCursor) &&
                      Points->Panel1->cursor().shape() == Qt::PointingHandCursor;
    Expect(out, "hand pointer over the panel", hand, model_.handPointer);
    Expect(out, "Z text", Points->Edit1->text(), Text(model_.zText));
    Expect(out, "Z cursor", Points->Edit1->cursorPosition(), static_cast<int>(model_.zCursor));
    Expect(out, "X read-out", Points->Label2->text(), Text(model_.readoutX));
    Expect(out, "Y read-out", Points->Label3->text(), Text(model_.readoutY));
    Expect(out, "answer", Points->Otvet->text(), Text(model_.answer));
    // The window's own focus widget is asked for, which is remembered even while another window is
    // active.
    Expect(out, "drawing panel has the window's focus", Points->focusWidget() == Points->Panel1,
           model_.panelFocused);
    const Session::Spot pointer = model_.KeyboardPointer();
    if (model_.pointEntryShown)
        Expect(out, "keyboard pointer", Points->Panel1->Pointer()->Position(),
               QPoint(pointer.x, pointer.y));

    // Taken on both sides at each comparison even when none is expected, so a box that should not
    // have appeared shows up as a count of 1 against 0.
    const std::vector<Session::Box> expectedBoxes = model_.TakeBoxes();
    for (const Session::Box &box : expectedBoxes) {
        const QString text = Text(box.text);
        // Messages that begin with a quote repeat what was entered, so they are counted under one
        // heading; otherwise nearly every pasted text would get a line of its own in the summary.
        ++tally_
              .boxes[text.startsWith(u'\'') ? QStringLiteral("'...' is not a valid integer value.")
                                            : text];
    }
    const std::vector<TestSupport::BoxSeen> seenBoxes = boxes_.Take();
    Expect(out, "boxes shown", seenBoxes.size(), expectedBoxes.size());
    // A wrong number of boxes has been reported by now, so only the pairs that exist on both sides
    // are compared.
    for (std::size_t i = 0; i < std::min(seenBoxes.size(), expectedBoxes.size()); ++i) {
        const TestSupport::BoxSeen &seen = seenBoxes[i];
        const Session::Box &expected = expectedBoxes[i];
        const QString which = QStringLiteral("box %1 ").arg(i + 1);
        Expect(out, which + "caption", seen.caption, Text(expected.caption));
        // The start of the text and its whole length are compared, which keeps the report short
        // when a message repeats tens of thousands of pasted characters.
        Expect(out, which + "text", seen.text.left(200), Text(expected.text).left(200));
        Expect(out, which + "text length", seen.text.size(), Text(expected.text).size());
        Expect(out, which + "icon", seen.icon,
               expected.stopIcon ? QMessageBox::Critical : QMessageBox::NoIcon);
        Expect(out, which + "buttons", seen.buttons, QStringList{QStringLiteral("OK")});
        // Texts such as "<b>7</b>" are among those pasted, and a box that read them as rich text
        // would drop the tags.
        Expect(out, which + "text shown as it is", seen.ShownLiterally(), true);
    }

    Expect(out, "PointCount", static_cast<std::size_t>(Tochki::PointCount), model_.points.size());
    for (std::size_t i = 0; i < std::min<std::size_t>(model_.points.size(), Tochki::MaxPoints);
         ++i) {
        // The program numbers its points from 1 and the model's list starts at 0, so point 1 is
        // compared with element 0. The loop's limit keeps the index within MaxPoints even if the
        // model holds more.
        const Mechanics::TMaterialPoint &p = Tochki::PointCoords[static_cast<int>(i) + 1];
        const Session::Point &m = model_.points[i];
        // Gathering the coordinates into lists gives one comparison and one report line for a
        // point, showing all three values.
        Expect(out, QStringLiteral("point %1").arg(i + 1), QList<qint64>{p.X, p.Y, p.Z},
               QList<qint64>{m.x, m.y, m.z});
    }

    // Every circle on the panel, bottom to top; the hidden design-time shape stays hidden.
    const QList<Toolkit::CircleShape *> onPanel = TestSupport::MarkersOnPanel();
    const std::vector<Toolkit::CircleShape *> circles(onPanel.begin(), onPanel.end());
    Expect(out, "Shape1 hidden", Points->Shape1->isHidden(), true);
    // One more than the model's markers, as the hidden Shape1 is found here too.
    Expect(out, "circles in the window", Points->findChildren<Toolkit::CircleShape *>().size(),
           static_cast<qsizetype>(model_.markers.size()) + 1);
    Expect(out, "markers on the panel", circles.size(), model_.markers.size());
    Expect(out, "CentreMarkerShown", Tochki::CentreMarkerShown, model_.CentreMarker() != nullptr);
    // Circles and model markers are paired by layer, so a wrong stacking order is reported even
    // when all the circles are right in themselves.
    for (std::size_t i = 0; i < std::min(circles.size(), model_.markers.size()); ++i) {
        const Toolkit::CircleShape *circle = circles[i];
        const Session::Marker &m = model_.markers[i];
        const QString which =
            m.point == 0 ? QStringLiteral("centre marker (layer %1)").arg(i)
                         : QStringLiteral("marker of point %1 (layer %2)").arg(m.point).arg(i);
        Expect(out, which + " geometry", circle->geometry(),
               QRect(static_cast<int>(m.left), static_cast<int>(m.top),
                     static_cast<int>(m.diameter), static_cast<int>(m.diameter)));
        Expect(out, which + " fill", circle->Fill(), Rgb(m.fill));
        Expect(out, which + " tooltip", circle->toolTip(), Text(m.tooltip));
        // Asks whether the circle would show if the panel did, so the check also holds while the
        // point entry window is closed.
        Expect(out, which + " shown", circle->isVisibleTo(Points->Panel1), true);
        if (m.point == 0) {
            Expect(out, which + " is CentreMarker", circle == Tochki::CentreMarker, true);
        } else {
            // The tag must be the point's number, and the same number must lead to this very
            // circle in PointMarkers. Together they tie each circle to its point in both
            // directions.
            Expect(out, which + " Tag", circle->Tag, m.point);
            Expect(out, which + " is in PointMarkers", circle == Tochki::PointMarkers[m.point],
                   true);
        }
    }
    return out;
}

QStringList SessionPlayer::PixelDifferences()
{
    QStringList out;
    // Draws the panel with its child widgets into a picture. Panel coordinates are used on it
    // directly, which requires a device pixel ratio of 1.
    const QImage picture = Points->Panel1->grab().toImage();
    for (int sample = 0; sample < 40; ++sample) {
        const Session::Spot spot{Uniform(0, 441), Uniform(0, 431)};
        const auto expected = model_.PixelAt(spot);
        // The model gives no colour for some spots, and those are skipped, so fewer than 40 pixels
        // may be compared.
        if (expected)
            Expect(out, QStringLiteral("pixel (%1, %2)").arg(spot.x).arg(spot.y),
                   picture.pixelColor(spot.x, spot.y), Rgb(*expected));
    }
    return out;
}

class tst_RandomSessions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sessionsMatchTheModel();
};

namespace {

// Messages that are not dropped are passed on to this handler, so the program's own warnings still
// reach the test's output.
QtMessageHandler previousHandler = nullptr;

// The offscreen platform's notes about window features it lacks say nothing about the program.
void QuietPlatformNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Both the type and the beginning of the text must match; any other warning is passed on.
    if (type == QtWarningMsg && message.startsWith(QStringLiteral("This plugin does not support")))
        return;
    previousHandler(type, context, message);
}

} // namespace

void tst_RandomSessions::initTestCase()
{
    // QtTest calls this before the other test functions, so the filter is in place when the first
    // windows are created.
    previousHandler = qInstallMessageHandler(QuietPlatformNotes);
}

void tst_RandomSessions::sessionsMatchTheModel()
{
    const quint64 seed = SettingOr("CENTROID_SESSION_SEED", DefaultSeed);
    const auto events = static_cast<qint64>(SettingOr("CENTROID_SESSION_EVENTS", DefaultEvents));
    qInfo("random sessions from seed %llu, %lld events", seed, events);
    const std::u16string title = TitleOfThisProgram();
    qint64 played = 0;
    int mismatches = 0;
    Tally tally;
    // Runs until enough events have been played, not for a fixed number of sessions. Each round
    // plays at least one event, even one that fails at once, so the loop ends.
    for (quint64 session = 0; played < events; ++session) {
        // The last session gets what remains. A replay with, say, 731 events is under the session
        // length and so becomes a single session that stops right at the reported event.
        const int length = static_cast<int>(std::min<qint64>(SessionLength, events - played));
        TestSupport::CreateWindows();
        MainF->show();
        // The player sends events to window handles, so the window must be up first. On failure
        // QVERIFY leaves the function at once.
        QVERIFY(QTest::qWaitForWindowExposed(MainF));
        // The player is a temporary that is gone by the end of this statement, before the windows
        // it works on are destroyed. Adding the session number to the seed lets any one session be
        // replayed alone.
        auto [count, differences] = SessionPlayer(seed + session, title, tally).Play(length);
        TestSupport::DestroyWindows();
        played += count;
        if (differences.isEmpty())
            continue;
        // A mismatch does not stop the run; the next session starts with new windows and a new
        // model. The differences are filled in last because they may contain "%1" or "%2" from
        // pasted text.
        if (++mismatches <= DetailedReports)
            qWarning().noquote() << QStringLiteral(
                                        "mismatch at event %1 of the session with seed %2 "
                                        "(replay: CENTROID_SESSION_SEED=%2 "
                                        "CENTROID_SESSION_EVENTS=%1)\n  %3")
                                        .arg(count)
                                        .arg(seed + session)
                                        .arg(differences.join(QStringLiteral("\n  ")));
    }
    // Printed before the final comparison, which leaves the function when it fails, so the summary
    // appears for failed runs too.
    qInfo().noquote() << tally.Summary();
    qInfo("random sessions: %lld events played, %d mismatches", played, mismatches);
    QCOMPARE(mismatches, 0);
}

CENTROID_WIDGET_TEST_MAIN(tst_RandomSessions)
#include "tst_randomsessions.moc"
