// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds in the real windows, through Qt's accessibility interfaces: the
// windows' and panels' roles, names for the controls that show no text, the markers' tooltips as
// their descriptions, the nearest point and the centre named for what their colours show, the
// labels and message boxes read out as they are shown, the Z box's text and selection as a screen
// reader reads them and its text as a screen reader sets it, the windows' texts said once as
// they open, what is announced after a placement, a re-size, Find and a move of the crosshair,
// and a toolbar button pressed while Space holds it.
#include "support/testsupport.h"

#include "about/oproge.h"
#include "points/tochki.h"
#include "toolkit/accessibility.h"
#include "toolkit/apptitle.h"
#include "variant9.h"

#include <QAccessible>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using Mechanics::MarkerWhite;
using Mechanics::NearestRed;
using Tochki::PointMarkers;
using Tochki::Points;
using Variant9::MainF;

using TestSupport::Control;

using TestSupport::MessageTexts::ErrorCaption;
using TestSupport::MessageTexts::NotAnInteger;
using TestSupport::MessageTexts::TooFewPoints;
using TestSupport::MessageTexts::ZNotAboveZero;

namespace {

// The interface a screen reader finds for an object; the test stops when there is none.
QAccessibleInterface *Accessible(QObject *object,
                                 std::source_location from = std::source_location::current())
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(object);
    if (!interface)
        TestSupport::StopSetUp(
            object ? QStringLiteral("no accessible interface for the %1 \"%2\"")
                         .arg(QString::fromLatin1(object->metaObject()->className()),
                              object->objectName())
                   : QStringLiteral("no object to find an accessible interface for"),
            from);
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
void PlaceThreePointsAndFind(std::source_location from = std::source_location::current())
{
    TestSupport::StartPointEntry(from);
    TestSupport::PlacePoints({{100, 100, 10}, {200, 120, 10}, {151, 201, 10}});
    TestSupport::ClickCommand(MainF->Find);
    if (!Tochki::CentreMarkerShown)
        TestSupport::StopSetUp(QStringLiteral("Find showed no centre marker"), from);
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
        const QMetaObject *kind = child->object()->metaObject();
        const bool decoration =
            kind == &QWidget::staticMetaObject ||
            (kind == &QFrame::staticMetaObject && child->role() == QAccessible::Client);
        if (!decoration && child->text(QAccessible::Name).isEmpty())
            unnamed << QString::fromLatin1(child->object()->metaObject()->className());
    }
}

// Every interface below `interface` whose role a screen reader takes for a window of its own.
void CollectInnerWindows(QAccessibleInterface *interface, QStringList &found)
{
    for (int i = 0; i < interface->childCount(); ++i) {
        QAccessibleInterface *child = interface->child(i);
        const QAccessible::Role role = child->role();
        if (role == QAccessible::Window || role == QAccessible::Border ||
            role == QAccessible::Dialog)
            found << QString::fromLatin1(child->object()->metaObject()->className());
        CollectInnerWindows(child, found);
    }
}

// The message last announced to a screen reader: the name of the text label in the accessible
// notification in the status line once it has shown.
QString Announced()
{
    auto *announcement = qApp->findChild<QObject *>(QStringLiteral("announcement"));
    if (!announcement)
        return {};
    QAccessibleInterface *interface = Accessible(announcement);
    if (interface->role() != QAccessible::Notification || interface->state().invisible)
        return {};
    QAccessibleInterface *line = interface->parent();
    if (!line || line->role() != QAccessible::StatusBar || line->indexOfChild(interface) != 0)
        return {};
    QAccessibleInterface *text = interface->childCount() == 1 ? interface->child(0) : nullptr;
    if (!text || text->role() != QAccessible::StaticText ||
        text->parent()->object() != announcement)
        return {};
    return text->text(QAccessible::Name);
}

// How a screen reader or another assistive program changes an entry box's text: "set value" (UI
// Automation, VoiceOver), AT-SPI's "set text contents", an insertion or a deletion.
enum class TextChange { SetValue, SetTextContents, Insert, Delete };

// What happens to a window after it has opened and its text was said.
enum class LaterEvent { ActivatedAgain, ShownAgain, RestoredFromMinimised, Resized };

// Lets the event loop handle what is posted so far, the calls a window's events posted included.
void Settle(std::source_location from = std::source_location::current())
{
    bool handled = false;
    QTimer::singleShot(0, qApp, [&] { handled = true; });
    if (!QTest::qWaitFor([&] { return handled; }))
        TestSupport::StopSetUp(QStringLiteral("the event loop did not get to a posted call"), from);
    QCoreApplication::processEvents();
}

// Shows a window and makes it the active one, as a desktop does for a window that opens.
void OpenActive(QWidget *window, std::source_location from = std::source_location::current())
{
    window->show();
    TestSupport::Activate(window, from);
}

} // namespace

Q_DECLARE_METATYPE(TextChange)
Q_DECLARE_METATYPE(LaterEvent)

class tst_Accessibility : public QObject {
    Q_OBJECT
private slots:
    void init() { fixture_.Init(TestSupport::PointEntryFixture::Start::NotPressed); }
    void cleanup() { fixture_.Cleanup(); }

    void roles_data();
    void roles();
    void noFrameInsideAWindow();
    void messageBoxesAreReadWhole_data();
    void messageBoxesAreReadWhole();
    void controlsWithoutText_data();
    void controlsWithoutText();
    void zBoxIsReadAsAnEditableText();
    void zBoxTextIsOneRun_data();
    void zBoxTextIsOneRun();
    void zBoxSelectionIsReadAsSelected_data();
    void zBoxSelectionIsReadAsSelected();
    void zBoxTakesTheTextAScreenReaderSets_data();
    void zBoxTakesTheTextAScreenReaderSets();
    void zBoxDeletesTheDigitsAScreenReaderNames_data();
    void zBoxDeletesTheDigitsAScreenReaderNames();
    void zBoxSelectsWhatAScreenReaderSelects_data();
    void zBoxSelectsWhatAScreenReaderSelects();
    void windowTextsAreSaidAsTheWindowsOpen_data();
    void windowTextsAreSaidAsTheWindowsOpen();
    void windowTextsAreNotSaidAgain_data();
    void windowTextsAreNotSaidAgain();
    void pointMarkers();
    void markerDescriptionFollowsItsTooltip();
    void centreMarker();
    void nearestPointIsNamedAsItIsPainted();
    void announcements_data();
    void announcements();
    void statusLineShowsWhileThereIsAMessage_data();
    void statusLineShowsWhileThereIsAMessage();
    void labelsAreReadAsShown_data();
    void labelsAreReadAsShown();
    void everyVisibleControlIsNamed();
    void heldSpaceShowsTheButtonPressed_data();
    void heldSpaceShowsTheButtonPressed();

private:
    TestSupport::PointEntryFixture fixture_;
};

void tst_Accessibility::roles_data()
{
    QTest::addColumn<Control>("widget");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("main window") << Control::MainWindow << QAccessible::Window
                                 << QStringLiteral("Задача о центре тяжести");
    QTest::newRow("point entry window")
        << Control::PointEntryWindow << QAccessible::Window << "Points";
    QTest::newRow("about window") << Control::AboutWindow << QAccessible::Window
                                  << QStringLiteral("О программе");
    QTest::newRow("drawing panel")
        << Control::DrawingPanel << QAccessible::Grouping << QStringLiteral("Поле для точек");
    QTest::newRow("bottom panel") << Control::BottomPanel << QAccessible::Grouping << "";
    QTest::newRow("main window's bevel") << Control::MainBevel << QAccessible::Client << "";
    QTest::newRow("about window's bevel") << Control::AboutBevel << QAccessible::Client << "";
}

void tst_Accessibility::roles()
{
    QFETCH(Control, widget);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    TestSupport::StartPointEntry();
    OProge::Help->show();
    QAccessibleInterface *interface = Accessible(TestSupport::Widget(widget));
    QCOMPARE(interface->role(), role);
    QCOMPARE(interface->text(QAccessible::Name), name);
}

void tst_Accessibility::noFrameInsideAWindow()
{
    PlaceThreePointsAndFind();
    OProge::Help->show();
    for (QWidget *window : {static_cast<QWidget *>(MainF), static_cast<QWidget *>(Points),
                            static_cast<QWidget *>(OProge::Help)}) {
        QStringList inner;
        CollectInnerWindows(Accessible(window), inner);
        QVERIFY2(inner.isEmpty(),
                 qPrintable(window->windowTitle() + QStringLiteral(": ") + inner.join(u',')));
    }
}

void tst_Accessibility::messageBoxesAreReadWhole_data()
{
    QTest::addColumn<QString>("z");
    QTest::addColumn<int>("points");
    // An empty caption stands for the application's title.
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::newRow("Find with two points") << "10" << 2 << QString() << TooFewPoints;
    QTest::newRow("Z of 0") << "0" << 1 << ErrorCaption << ZNotAboveZero;
    QTest::newRow("error report for a Z that is no number")
        << "1a" << 1 << QString() << NotAnInteger("1a");
}

void tst_Accessibility::messageBoxesAreReadWhole()
{
    QFETCH(QString, z);
    QFETCH(int, points);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    if (caption.isEmpty())
        caption = Toolkit::ApplicationTitle();
    // Closed as a keyboard user closes it, once it is the focus window.
    fixture_.Boxes().CloseByKey(Qt::Key_Return);
    TestSupport::StartPointEntry();
    TestSupport::SetZText(z);
    for (int i = 0; i < points; ++i)
        TestSupport::ClickOnPanel({40 + 60 * i, 60});
    if (points == 2)
        TestSupport::ClickCommand(MainF->Find);
    const auto boxes = fixture_.TakeBoxes();
    QCOMPARE(boxes.size(), std::size_t{1});
    const TestSupport::BoxSeen &box = boxes.front();
    QCOMPARE(box.role, QAccessible::AlertMessage);
    QCOMPARE(box.accessibleName, caption);
    QCOMPARE(box.accessibleValue, text);
    // The label a screen reader reads out with the box, besides its button.
    QCOMPARE(box.labels, QStringList{text});
    // Said again once the box is active, also when a screen reader missed the box's window.
    QCOMPARE(Announced(), text);
}

void tst_Accessibility::controlsWithoutText_data()
{
    QTest::addColumn<Control>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("drawing panel") << Control::DrawingPanel << QStringLiteral("Поле для точек");
    QTest::newRow("Z box") << Control::ZBox << QStringLiteral("Координата Z");
}

void tst_Accessibility::controlsWithoutText()
{
    QFETCH(Control, control);
    QFETCH(QString, name);
    TestSupport::StartPointEntry();
    QCOMPARE(Name(TestSupport::Widget(control)), name);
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

void tst_Accessibility::zBoxTextIsOneRun_data()
{
    QTest::addColumn<QString>("z");
    QTest::addColumn<int>("offset");
    QTest::newRow("two digits, at the start") << "10" << 0;
    QTest::newRow("two digits, at the cursor after them") << "10" << 2;
    QTest::newRow("three digits, in the middle") << "120" << 1;
    QTest::newRow("empty") << "" << 0;
}

// A screen reader reads the box's line as far as the run of text attributes goes.
void tst_Accessibility::zBoxTextIsOneRun()
{
    QFETCH(QString, z);
    QFETCH(int, offset);
    TestSupport::StartPointEntry();
    TestSupport::SetZText(z);
    QAccessibleTextInterface *text = Accessible(Points->Edit1)->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), z.size());
    int start = -1;
    int end = -1;
    QCOMPARE(text->attributes(offset, &start, &end), QString());
    QCOMPARE(start, 0);
    QCOMPARE(end, z.size());
    QCOMPARE(text->text(start, end), z);
    QCOMPARE(text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end), z);
}

void tst_Accessibility::zBoxSelectionIsReadAsSelected_data()
{
    QTest::addColumn<QString>("z");
    QTest::addColumn<QList<QKeyCombination>>("keys"); // pressed in the box, its cursor at the end
    QTest::addColumn<int>("start");                   // where the selection starts
    QTest::addColumn<QString>("selected");
    const QKeyCombination shiftLeft(Qt::ShiftModifier, Qt::Key_Left);
    QTest::newRow("nothing selected") << "120" << QList<QKeyCombination>{} << 3 << "";
    QTest::newRow("the last two digits, by Shift+Left")
        << "120" << QList<QKeyCombination>{shiftLeft, shiftLeft} << 1 << "20";
    QTest::newRow("the middle digit, by Shift+Right")
        << "1205"
        << QList<QKeyCombination>{Qt::Key_Home, Qt::Key_Right,
                                  QKeyCombination(Qt::ShiftModifier, Qt::Key_Right)}
        << 1 << "2";
    QTest::newRow("two digits before the last, by Shift+Left")
        << "1205" << QList<QKeyCombination>{Qt::Key_Left, shiftLeft, shiftLeft} << 1 << "20";
    QTest::newRow("the whole text, by Ctrl+A")
        << "120" << QList<QKeyCombination>{QKeyCombination(Qt::ControlModifier, Qt::Key_A)} << 0
        << "120";
}

// What a screen reader says of a selection made with the keys: it asks for the selection's
// range and then for the text of that range.
void tst_Accessibility::zBoxSelectionIsReadAsSelected()
{
    QFETCH(QString, z);
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(int, start);
    QFETCH(QString, selected);
    TestSupport::StartPointEntry();
    TestSupport::Activate(Points);
    QCOMPARE(QApplication::focusWidget(), Points->Edit1);
    TestSupport::SetZText(z);
    for (const QKeyCombination key : keys)
        TestSupport::KeyClick(Points, key.key(), key.keyboardModifiers());
    QCOMPARE(Points->Edit1->selectedText(), selected);
    QAccessibleTextInterface *text = Accessible(Points->Edit1)->textInterface();
    QVERIFY(text);
    QCOMPARE(text->selectionCount(), selected.isEmpty() ? 0 : 1);
    int from = -1;
    int to = -1;
    text->selection(0, &from, &to);
    if (selected.isEmpty()) {
        QCOMPARE(to - from, 0);
    } else {
        QCOMPARE(from, start);
        QCOMPARE(to, start + selected.size());
    }
    QCOMPARE(text->text(from, to), selected);
    // The digits on either side of the selection, as the cursor reaches them.
    QCOMPARE(text->text(0, start), z.left(start));
    QCOMPARE(text->text(start + int(selected.size()), int(z.size())),
             z.mid(start + selected.size()));
}

void tst_Accessibility::zBoxTakesTheTextAScreenReaderSets_data()
{
    QTest::addColumn<TextChange>("change");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown"); // the box's text afterwards, from 10
    QTest::addColumn<int>("z");         // the next point's Z; 0: the error report instead
    QTest::newRow("its value set") << TextChange::SetValue << "25"
                                   << "25" << 25;
    QTest::newRow("its value set to a text that is no number") << TextChange::SetValue << "2a"
                                                               << "2a" << 0;
    QTest::newRow("its text contents set") << TextChange::SetTextContents << "37"
                                           << "37" << 37;
    QTest::newRow("a digit inserted after the first") << TextChange::Insert << "5"
                                                      << "150" << 150;
    QTest::newRow("the second digit deleted") << TextChange::Delete << ""
                                              << "1" << 1;
}

// The box shows the new text and reads it back, and the next point takes it as its Z.
void tst_Accessibility::zBoxTakesTheTextAScreenReaderSets()
{
    QFETCH(TextChange, change);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(int, z);
    TestSupport::StartPointEntry();
    QAccessibleInterface *box = Accessible(Points->Edit1);
    QAccessibleEditableTextInterface *editable = box->editableTextInterface();
    QVERIFY(editable);
    switch (change) {
    case TextChange::SetValue:
        box->setText(QAccessible::Value, text);
        break;
    case TextChange::SetTextContents:
        editable->replaceText(0, box->textInterface()->characterCount(), text);
        break;
    case TextChange::Insert:
        editable->insertText(1, text);
        break;
    case TextChange::Delete:
        editable->deleteText(1, 2);
        break;
    }
    QCOMPARE(Points->Edit1->text(), shown);
    QCOMPARE(box->text(QAccessible::Value), shown);
    QCOMPARE(box->textInterface()->text(0, box->textInterface()->characterCount()), shown);
    TestSupport::ClickOnPanel({100, 100});
    QCOMPARE(Tochki::PointCount, z > 0 ? 1 : 0);
    if (z > 0)
        QCOMPARE(Tochki::PointCoords[1].Z, z);
    else
        QCOMPARE(fixture_.TakeBoxes().size(), std::size_t{1});
}

void tst_Accessibility::zBoxDeletesTheDigitsAScreenReaderNames_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("shown");
    QTest::newRow("the first digit") << "1205" << 0 << 1 << "205";
    QTest::newRow("two digits in the middle") << "1205" << 1 << 3 << "15";
    QTest::newRow("one digit in the middle") << "1205" << 2 << 3 << "125";
    QTest::newRow("the last two digits") << "1205" << 2 << 4 << "12";
}

// A deletion of a range of the text (AT-SPI's "delete text") takes those digits alone, and the
// next point takes what is left as its Z.
void tst_Accessibility::zBoxDeletesTheDigitsAScreenReaderNames()
{
    QFETCH(QString, before);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, shown);
    TestSupport::StartPointEntry();
    TestSupport::SetZText(before);
    QAccessibleInterface *box = Accessible(Points->Edit1);
    QAccessibleEditableTextInterface *editable = box->editableTextInterface();
    QVERIFY(editable);
    editable->deleteText(start, end);
    QCOMPARE(Points->Edit1->text(), shown);
    QCOMPARE(box->textInterface()->text(0, box->textInterface()->characterCount()), shown);
    TestSupport::ClickOnPanel({100, 100});
    QCOMPARE(Tochki::PointCount, 1);
    QCOMPARE(Tochki::PointCoords[1].Z, shown.toInt());
}

void tst_Accessibility::zBoxSelectsWhatAScreenReaderSelects_data()
{
    QTest::addColumn<bool>("added"); // AT-SPI's "add selection" rather than "set selection"
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("selected"); // of 1205
    QTest::addColumn<QString>("typed");    // after 7 is typed over the selection
    QTest::newRow("set: the middle digits") << false << 1 << 3 << "20"
                                            << "175";
    QTest::newRow("set: the whole text") << false << 0 << 4 << "1205"
                                         << "7";
    QTest::newRow("set: the last digit") << false << 3 << 4 << "5"
                                         << "1207";
    QTest::newRow("added: the first two digits") << true << 0 << 2 << "12"
                                                 << "705";
}

// A selection a screen reader makes shows in the box, is read back as the selection, and what
// the user types next replaces it, as with a selection made by the keys.
void tst_Accessibility::zBoxSelectsWhatAScreenReaderSelects()
{
    QFETCH(bool, added);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, selected);
    QFETCH(QString, typed);
    TestSupport::StartPointEntry();
    TestSupport::Activate(Points);
    QCOMPARE(QApplication::focusWidget(), Points->Edit1);
    TestSupport::SetZText(QStringLiteral("1205"));
    QAccessibleTextInterface *text = Accessible(Points->Edit1)->textInterface();
    QVERIFY(text);
    if (added)
        text->addSelection(start, end);
    else
        text->setSelection(0, start, end);
    QCOMPARE(Points->Edit1->selectedText(), selected);
    QCOMPARE(text->selectionCount(), 1);
    int from = -1;
    int to = -1;
    text->selection(0, &from, &to);
    QCOMPARE(text->text(from, to), selected);
    TestSupport::KeyClick(Points, Qt::Key_7);
    QCOMPARE(Points->Edit1->text(), typed);
    TestSupport::ClickOnPanel({100, 100});
    QCOMPARE(Tochki::PointCount, 1);
    QCOMPARE(Tochki::PointCoords[1].Z, typed.toInt());
}

void tst_Accessibility::windowTextsAreSaidAsTheWindowsOpen_data()
{
    QTest::addColumn<Control>("window");
    QTest::addColumn<Control>("label");
    // Said when the window first appears, or each time it opens.
    QTest::addColumn<bool>("everyTime");
    QTest::newRow("the task, in the main window")
        << Control::MainWindow << Control::TaskText << false;
    QTest::newRow("the explanation, in About")
        << Control::AboutWindow << Control::AboutText << true;
}

void tst_Accessibility::windowTextsAreSaidAsTheWindowsOpen()
{
    QFETCH(Control, window);
    QFETCH(Control, label);
    QFETCH(bool, everyTime);
    auto *shown = qobject_cast<QWidget *>(TestSupport::Widget(window));
    const QString text = qobject_cast<QLabel *>(TestSupport::Widget(label))->text();
    for (int showing = 1; showing <= 2; ++showing) {
        Toolkit::Announce(QStringLiteral("-"));
        shown->show();
        shown->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown));
        const QString expected = showing == 1 || everyTime ? text : QStringLiteral("-");
        QVERIFY2(QTest::qWaitFor([&] { return Announced() == expected; }, 5000),
                 qPrintable(QStringLiteral("said: ") + Announced()));
        shown->hide();
        // Another window is active in between, as on a desktop.
        Points->show();
        Points->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Points));
        Points->hide();
    }
}

void tst_Accessibility::windowTextsAreNotSaidAgain_data()
{
    QTest::addColumn<Control>("window");
    QTest::addColumn<LaterEvent>("event");
    QTest::newRow("the task, the main window activated again")
        << Control::MainWindow << LaterEvent::ActivatedAgain;
    QTest::newRow("the task, the main window shown again")
        << Control::MainWindow << LaterEvent::ShownAgain;
    QTest::newRow("the task, the main window restored")
        << Control::MainWindow << LaterEvent::RestoredFromMinimised;
    QTest::newRow("the task, the main window resized")
        << Control::MainWindow << LaterEvent::Resized;
    QTest::newRow("the explanation, About activated again")
        << Control::AboutWindow << LaterEvent::ActivatedAgain;
    QTest::newRow("the explanation, About restored")
        << Control::AboutWindow << LaterEvent::RestoredFromMinimised;
    QTest::newRow("the explanation, About resized") << Control::AboutWindow << LaterEvent::Resized;
}

// A window's text is said as the window opens, and not again while it stays open (nor, for the
// task, ever again).
void tst_Accessibility::windowTextsAreNotSaidAgain()
{
    QFETCH(Control, window);
    QFETCH(LaterEvent, event);
    auto *opened = qobject_cast<QWidget *>(TestSupport::Widget(window));
    QWidget *other = opened == MainF ? static_cast<QWidget *>(Points) : MainF;
    // The main window's task first, for About: it is said once the main window is active.
    Toolkit::Announce(QStringLiteral("-"));
    OpenActive(MainF);
    QVERIFY(QTest::qWaitFor([] { return Announced() == MainF->Label1->text(); }));
    if (opened != MainF) {
        OpenActive(opened);
        QVERIFY(QTest::qWaitFor([] { return Announced() == OProge::Help->Label2->text(); }));
    }
    Toolkit::Announce(QStringLiteral("-"));

    switch (event) {
    case LaterEvent::ActivatedAgain:
        OpenActive(other);
        Settle();
        OpenActive(opened);
        break;
    case LaterEvent::ShownAgain:
        opened->hide();
        OpenActive(other);
        OpenActive(opened);
        break;
    case LaterEvent::RestoredFromMinimised:
        opened->setWindowState(Qt::WindowMinimized);
        OpenActive(other);
        Settle();
        opened->setWindowState(Qt::WindowNoState);
        OpenActive(opened);
        break;
    case LaterEvent::Resized:
        opened->resize(opened->size() + QSize(10, 10));
        break;
    }
    Settle();
    QCOMPARE(Announced(), QStringLiteral("-"));
}

void tst_Accessibility::pointMarkers()
{
    PlaceThreePointsAndFind();
    QAccessibleInterface *panel = Accessible(Points->Panel1);
    for (int n = 1; n <= 3; ++n) {
        QCOMPARE(Name(PointMarkers[n]), n == 2
                                            ? QStringLiteral("Точка 2, ближайшая к центру тяжести")
                                            : QStringLiteral("Точка %1").arg(n));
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

void tst_Accessibility::nearestPointIsNamedAsItIsPainted()
{
    PlaceThreePointsAndFind();
    const QString nearest2 = QStringLiteral("Точка 2, ближайшая к центру тяжести");
    QCOMPARE(Name(PointMarkers[2]), nearest2);
    // Re-sized, the red point turns white and loses the name; Find names the new nearest one,
    // point 3 once point 2 lies at Z 120.
    TestSupport::SetZText(QStringLiteral("120"));
    TestSupport::ClickOnPanel({203, 123});
    QCOMPARE(PointMarkers[2]->Fill(), MarkerWhite);
    QCOMPARE(Name(PointMarkers[2]), QStringLiteral("Точка 2"));
    TestSupport::ClickCommand(MainF->Find);
    QCOMPARE(PointMarkers[3]->Fill(), NearestRed);
    QCOMPARE(Name(PointMarkers[3]), QStringLiteral("Точка 3, ближайшая к центру тяжести"));
    QCOMPARE(Name(PointMarkers[2]), QStringLiteral("Точка 2"));
    QCOMPARE(Name(PointMarkers[1]), QStringLiteral("Точка 1"));
}

void tst_Accessibility::announcements_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("said");
    QTest::newRow("third point placed") << "" << QStringLiteral("Точка 3: X=151 Y=201 Z=10");
    QTest::newRow("point 2 re-sized") << "resize" << QStringLiteral("Точка 2: X=200 Y=120 Z=120");
    QTest::newRow("the answer after Find")
        << "find"
        << QStringLiteral("Координаты центра тяжести: X=150 Y=140 Z=10. Искомая точка с "
                          "координатами: X=200 Y=120 Z=10");
    // Clear runs Find first, but the answer it empties at once is not said: the points' removal is.
    QTest::newRow("Clear") << "clear" << QStringLiteral("Точки удалены");
    // The crosshair starts where the mouse was last seen, at point 3's corner.
    QTest::newRow("crosshair moved off point 3") << "Left" << QStringLiteral("X=150 Y=201");
    QTest::newRow("crosshair moved onto point 3")
        << "Right" << QStringLiteral("X=152 Y=201, Точка 3");
}

void tst_Accessibility::announcements()
{
    QFETCH(QString, command);
    QFETCH(QString, said);
    TestSupport::StartPointEntry();
    TestSupport::ClickOnPanel({100, 100});
    QCOMPARE(Announced(), QStringLiteral("Точка 1: X=100 Y=100 Z=10"));
    TestSupport::ClickOnPanel({200, 120});
    TestSupport::ClickOnPanel({151, 201});
    if (command == u"resize") {
        TestSupport::SetZText(QStringLiteral("120"));
        TestSupport::ClickOnPanel({203, 123});
    } else if (command == u"find") {
        TestSupport::ClickCommand(MainF->Find);
    } else if (command == u"clear") {
        TestSupport::ClickCommand(MainF->Clear);
    } else if (command == u"Left" || command == u"Right") {
        TestSupport::TabTo(Points->Panel1);
        TestSupport::KeyClick(Points, command == u"Left" ? Qt::Key_Left : Qt::Key_Right);
    }
    // The answer is said once the command is over, when the events it posted are handled.
    QCoreApplication::processEvents();
    QCOMPARE(Announced(), said);
}

void tst_Accessibility::statusLineShowsWhileThereIsAMessage_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("showing");
    QTest::newRow("a message") << "Точки удалены" << true;
    QTest::newRow("nothing") << "" << false;
    QTest::newRow("blank lines") << " \n \n" << false;
}

void tst_Accessibility::statusLineShowsWhileThereIsAMessage()
{
    QFETCH(QString, message);
    QFETCH(bool, showing);
    // After another message, so that the line was showing before.
    Toolkit::Announce(QStringLiteral("-"));
    Toolkit::Announce(message);
    auto *notification = qApp->findChild<QObject *>(QStringLiteral("announcement"));
    QVERIFY(notification);
    QAccessibleInterface *interface = Accessible(notification);
    for (QAccessibleInterface *shown : {interface->parent(), interface, interface->child(0)}) {
        QVERIFY(shown);
        QCOMPARE(!shown->state().invisible, showing);
    }
    QCOMPARE(Announced(), showing ? message : QString());
}

void tst_Accessibility::labelsAreReadAsShown_data()
{
    QTest::addColumn<Control>("label");
    QTest::newRow("answer") << Control::Answer;
    QTest::newRow("X read-out") << Control::XReadOut;
    QTest::newRow("Y read-out") << Control::YReadOut;
    QTest::newRow("Z caption") << Control::ZCaption;
    QTest::newRow("task text") << Control::TaskText;
    QTest::newRow("about text") << Control::AboutText;
}

void tst_Accessibility::labelsAreReadAsShown()
{
    QFETCH(Control, label);
    PlaceThreePointsAndFind();
    TestSupport::MoveOnPanel({30, 40});
    auto *shown = qobject_cast<QLabel *>(TestSupport::Widget(label));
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

void tst_Accessibility::heldSpaceShowsTheButtonPressed_data()
{
    QTest::addColumn<int>("tabs");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Start, focused at start-up") << 0 << "Start";
    QTest::newRow("About, reached by Tab") << 1 << "About";
}

void tst_Accessibility::heldSpaceShowsTheButtonPressed()
{
    QFETCH(int, tabs);
    QFETCH(QString, caption);
    MainF->show();
    TestSupport::Activate(MainF);
    for (int i = 0; i < tabs; ++i)
        TestSupport::KeyClick(MainF, Qt::Key_Tab);
    Toolkit::Command *command = caption == "Start" ? MainF->Start : MainF->About;
    QToolButton *button = TestSupport::CommandButton(command);
    QCOMPARE(QApplication::focusWidget(), button);
    QAccessibleInterface *interface = Accessible(button);
    QVERIFY(!interface->state().pressed);
    QSignalSpy clicked(command, &Toolkit::Command::Clicked);
    // Pressed while the key is down, its repeats included; the release clicks it.
    TestSupport::KeyHold(MainF, Qt::Key_Space);
    QVERIFY(interface->state().pressed);
    QCOMPARE(clicked.count(), 0);
    TestSupport::KeyRelease(MainF, Qt::Key_Space);
    QVERIFY(!interface->state().pressed);
    QCOMPARE(clicked.count(), 1);
}

CENTROID_WIDGET_TEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
