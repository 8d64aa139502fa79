// SPDX-License-Identifier: GPL-3.0-or-later
#include "variant9.h"

#include "about/oproge.h"
#include "centresearch.h"
#include "layout.h"
#include "points/tochki.h"
#include "toolkit/accessibility.h"
#include "toolkit/application.h"
#include "toolkit/commandline.h"
#include "toolkit/errorreport.h"
#include "toolkit/form.h"
#include "toolkit/geometry.h"
#include "toolkit/look.h"
#include "toolkit/messages.h"
#include "toolkit/toolbar.h"
#include "workarounds/browsermirror.h"
#include "workarounds/framecallbackrace.h"
#include "workarounds/waylandeventthreads.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace Variant9 {

// Builds the main window with its toolbar and runs the program from the command line to the exit
// code. A toolbar command reaches its handler through a guard that reports failures, and the
// handlers share the point set, its markers and the centre marker in the Tochki namespace. Start
// opens point entry and makes Find available; Find works out the centre and the nearest point;
// Clear runs Find and then empties the set. CreateForms has to run before any handler, because the
// handlers use the global window pointers unchecked.
TMainF *MainF = nullptr;

TMainF::TMainF(QWidget *parent)
    : QWidget(parent)
{
    Toolkit::SetUpForm(this, QStringLiteral("Задача о центре тяжести"),
                       Toolkit::ToQt(Layout::MainPlace), Toolkit::ToQt(Layout::MainSize));
    Bevel1 = Toolkit::MakeBevel(this, Toolkit::ToQt(Layout::MainBevel));
    CreateToolBar();
    CreateTaskText();
    // The toolbar is docked along the top across the whole width; the rest keeps its place.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The menu bar slot keeps the toolbar at the full width when the window is resized. The bevel
    // and the text are not in the layout, so it never moves them. CreateToolBar has to come
    // earlier, as it sets ToolBar1.
    layout->setMenuBar(ToolBar1);
    layout->addStretch();
}

void TMainF::CreateTaskText()
{
    // «коррдинаты» is the task's own spelling and stays (tst_mainwindow layout, tst_look).
    Label1 = new QLabel(
        QStringLiteral("В трехмерном пространстве задайте множество материальных точек, указав "
                       "коррдинаты X, Y, Z. Программа найдет ту из них, которая наиболее близко "
                       "расположена к центру тяжести этого множества."),
        this);
    // Font and word wrap are set before heightForWidth is asked below, since the height it returns
    // depends on both.
    Label1->setFont(Toolkit::FormFont(16));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The box keeps its width and fits its height to the wrapped text.
    Label1->setGeometry(Layout::TaskTextPlace.x, Layout::TaskTextPlace.y, Layout::TaskTextWidth,
                        Label1->heightForWidth(Layout::TaskTextWidth));
}

void TMainF::CreateToolBar()
{
    ToolBar1 = new Toolkit::ToolBar(this);
    ToolButton1 = AddGap();
    Start = AddCommand(QStringLiteral("Start"), Qt::ALT | Qt::Key_S, &TMainF::StartClick);
    ToolButton3 = AddGap();
    Find = AddCommand(QStringLiteral("Find"), Qt::ALT | Qt::Key_F, &TMainF::FindClick);
    ToolButton5 = AddGap();
    Clear = AddCommand(QStringLiteral("Clear"), Qt::ALT | Qt::Key_C, &TMainF::ClearClick);
    ToolButton2 = AddGap();
    About = AddCommand(QStringLiteral("About"), Qt::ALT | Qt::Key_A, &TMainF::AboutClick);
    Find->setEnabled(false);
    Clear->setEnabled(false);
}

// Makes the command, its button and its connection in one step. The handler is a member pointer
// that the lambda keeps by value and calls on this window.
Toolkit::Command *TMainF::AddCommand(const QString &caption, QKeyCombination shortcut,
                                     void (TMainF::*handler)())
{
    auto *command = new Toolkit::Command(caption, this);
    // The shortcut works in every window of the program, while the command is enabled.
    command->setShortcut(shortcut);
    command->setShortcutContext(Qt::ApplicationShortcut);
    ToolBar1->AddButton(command, Toolkit::ToQt(Layout::ToolbarButton));
    // A failure is reported over the main window.
    connect(command, &Toolkit::Command::Clicked, this,
            [this, handler] { Toolkit::Guarded(this, [this, handler] { (this->*handler)(); }); });
    return command;
}

QWidget *TMainF::AddGap()
{
    return ToolBar1->AddGap(Layout::ToolbarGap);
}

void TMainF::StartClick()
{
    Toolkit::ShowForm(Tochki::Points);
    Tochki::Points->Panel1->setCursor(Qt::PointingHandCursor);
    // Find and Start swap states here, and ClearClick does not swap them back.
    Find->setEnabled(true);
    Start->setEnabled(false);
}

void TMainF::AboutClick()
{
    Toolkit::ShowForm(OProge::Help);
}

void TMainF::FindClick()
{
    using namespace Tochki;
    // Returns before anything is changed, so an earlier answer and its markers stay. ClearClick
    // comes through here too: with two points the user gets this message and the points are still
    // removed.
    if (PointCount < 3) {
        Toolkit::ShowMessage(QStringLiteral("Множество не задано, минимум надо 3 точки"), this);
        return;
    }
    // Points are numbered from 1, so three points are 1, 2 and 3. The mark of an earlier Find is
    // taken off first, or two points could show as nearest.
    for (int i = 1; i <= PointCount; ++i)
        SetPointNearness(i, Nearness::Other);
    const auto points = PointCoords.First(PointCount);
    const Mechanics::TMaterialPoint C = Mechanics::CentreOfGravity(points);
    const int best = Mechanics::NearestPoint(C, points);
    Points->Otvet->setText(Mechanics::CentreAnswerLine(C));
    // The flag, not the pointer, tells whether a centre marker exists; a repeated Find replaces
    // the marker instead of adding a second.
    if (CentreMarkerShown)
        delete CentreMarker;
    CentreMarker = MakeMarker(
        C, {Mechanics::CentreGreen, Mechanics::CentreHintText(C), Mechanics::CentreName()});
    CentreMarkerShown = true;
    Points->Otvet->setText(Points->Otvet->text() + QStringLiteral("\n\n") +
                           Mechanics::NearestAnswerLine(PointCoords[best]));
    SetPointNearness(best, Nearness::Nearest);
    // Comes last, once the answer holds both the centre line and the nearest point's line.
    Points->AnnounceAnswer();
}

void TMainF::ClearClick()
{
    using namespace Tochki;
    // Find runs first, even while disabled (tst_findclear clearRunsFindEvenWhileFindIsDisabled).
    Find->Click();
    for (int i = 1; i <= PointCount; ++i) {
        delete PointMarkers[i];
        PointMarkers[i] = nullptr;
    }
    // Reset only after the loop, which needs the old count to reach every marker. The coordinates
    // are left in PointCoords; a count of 0 is what makes the set empty.
    PointCount = 0;
    if (CentreMarkerShown) {
        delete CentreMarker;
        CentreMarker = nullptr;
        CentreMarkerShown = false;
    }
    Points->Otvet->clear();
    Toolkit::Announce(QStringLiteral("Точки удалены"));
}

void CreateForms()
{
    MainF = new TMainF;
    // The other two windows belong to the main window: the desktop shows one program.
    Tochki::Points = new Tochki::TPoints(MainF);
    OProge::Help = new OProge::THelp(MainF);
    // A screen reader reads the task when the main window first appears.
    Toolkit::AnnounceWhenActive(
        MainF, [] { return MainF->Label1->text(); }, Toolkit::ShowingsTold::First);
}

// The owned windows go before their owner: deleting MainF first would delete them as its children,
// and the other two deletes would then act on freed objects.
void DestroyForms()
{
    delete OProge::Help;
    OProge::Help = nullptr;
    delete Tochki::Points;
    Tochki::Points = nullptr;
    delete MainF;
    MainF = nullptr;
}

int RunProgram(int argc, char **argv)
{
    // A command line that is answered here ends the run before the application object or any
    // window is made.
    if (const std::optional<int> answered = Toolkit::AnswerCommandLine(argc, argv))
        return *answered;
    const Toolkit::Application application(argv);
    CreateForms();
    Toolkit::ShowAtDesignedSize(MainF);
    Toolkit::OpenAccessibleMirror(MainF);
    const int exitCode = Toolkit::ExecAvoidingFrameCallbackRace(MainF);
    Toolkit::EndBeforeWaylandThreadsStop(exitCode);
    // The windows are destroyed while the local application object still lives, as Qt requires of
    // widgets; it goes only when this function returns.
    DestroyForms();
    return exitCode;
}

} // namespace Variant9
