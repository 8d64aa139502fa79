// SPDX-License-Identifier: GPL-3.0-or-later
// bench_events: what one user event costs, with the paint it causes, in-process on the
// offscreen platform. Each event is a real mouse or key event sent through the window as Qt
// routes a user's (QTest's QWindow overloads); the paint is forced before the clock stops.
// Everything around the event (the points it needs, the press before a release) is prepared
// untimed. Google Benchmark runs every case as single-event repetitions, interleaved at random, and
// the medians are printed as rows of the benchmark table.
#include "driver.h"
#include "points/drawingpanel.h"
#include "points/tochki.h"
#include "toolkit/crosshair.h"
#include "variant9.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace BenchDriver;
using Mechanics::MarkerSize;
using Tochki::PointCount;
using Tochki::Points;
using Variant9::MainF;

// The keyboard's focus where a case needs it, moved there by Tab: in the Z box, as a mouse user
// has it, or on the drawing panel, with its crosshair.
void FocusOn(QWidget *target)
{
    TestSupport::TabTo(target);
    if (Points->focusWidget() != target)
        Fail("Tab did not bring the focus where the case needs it");
}

QPoint CrosshairAt()
{
    return Points->Panel1->Pointer()->Position();
}

// The crosshair moved to a spot of the panel by its arrow keys, ten pixels a step while it can.
void CrosshairTo(QPoint target)
{
    FocusOn(Points->Panel1);
    const auto steps = [](int distance, Qt::Key back, Qt::Key forth) {
        for (; std::abs(distance) >= 10; distance -= distance > 0 ? 10 : -10)
            TestSupport::KeyClick(Points, distance > 0 ? forth : back, Qt::ShiftModifier);
        for (; distance != 0; distance -= distance > 0 ? 1 : -1)
            TestSupport::KeyClick(Points, distance > 0 ? forth : back);
    };
    steps(target.x() - CrosshairAt().x(), Qt::Key_Left, Qt::Key_Right);
    steps(target.y() - CrosshairAt().y(), Qt::Key_Up, Qt::Key_Down);
    if (CrosshairAt() != target || !Points->Panel1->Crosshair()->isVisible())
        Fail("the crosshair is not shown where the case needs it");
}

// Exactly `count` points on the grid, placed by clicks, with Z 10 and the focus in the Z box;
// Clear (with at least three points, so that its search shows no box) empties the set first
// where needed.
void SetPoints(int count)
{
    FocusOn(Points->Edit1);
    TestSupport::SetZText(QStringLiteral("10"));
    if (PointCount == count)
        return;
    if (PointCount > 0) {
        while (PointCount < 3)
            ClickOnPanel(GridPoint(PointCount));
        ClickCommand(MainF->Clear);
    }
    while (PointCount < count)
        ClickOnPanel(GridPoint(PointCount));
    if (PointCount != count)
        Fail("could not set up the points");
}

// One measured event: prepared untimed, then the event itself, then a check that it did its
// work (a benchmark of an event that did nothing would be worthless).
struct Case {
    const char *name;
    const char *title;
    void (*prepare)();
    void (*event)();
    bool (*done)();
    // A widget that this event must repaint.
    QWidget *(*repainted)();
};

int resizedTo = 0;
// Over a marker, so that the crosshair's paint covers what the markers draw too.
const QPoint CrosshairSpot = GridPoint(55) + QPoint(3, 3);
QPoint crosshairFrom;

const std::vector<Case> Cases = {
    {"release_adds_point_1", "Left release on the bare panel adding a point, 0 present",
     [] {
         SetPoints(0);
         PressOnPanel(GridPoint(0));
     },
     [] { ReleaseOnPanel(GridPoint(0)); }, [] { return PointCount == 1; },
     []() -> QWidget * { return Tochki::PointMarkers[1]; }},
    {"release_adds_point_100", "Left release on the bare panel adding a point, 99 present",
     [] {
         SetPoints(99);
         PressOnPanel(GridPoint(99));
     },
     [] { ReleaseOnPanel(GridPoint(99)); }, [] { return PointCount == 100; },
     []() -> QWidget * { return Tochki::PointMarkers[100]; }},
    {"press_resizes_marker", "Left press on a marker that re-sizes it, 100 present",
     [] {
         SetPoints(100);
         // Z 150 makes a 5-pixel marker, Z 10 a 15-pixel one; the press lands inside both.
         const bool small = Tochki::PointMarkers[50]->width() == MarkerSize(150);
         TestSupport::SetZText(small ? QStringLiteral("10") : QStringLiteral("150"));
         resizedTo = MarkerSize(small ? 10 : 150);
     },
     [] { PressOnPanel(GridPoint(49) + QPoint(2, 2)); },
     [] {
         ReleaseOnPanel(GridPoint(49) + QPoint(2, 2));
         return Tochki::PointMarkers[50]->width() == resizedTo;
     },
     []() -> QWidget * { return Tochki::PointMarkers[50]; }},
    {"crosshair_move", "Arrow key moving the drawing panel's crosshair over a marker, 100 present",
     [] {
         SetPoints(100);
         CrosshairTo(CrosshairSpot);
         crosshairFrom = CrosshairAt();
     },
     [] { TestSupport::KeyPress(Points, Qt::Key_Right); },
     [] {
         TestSupport::KeyRelease(Points, Qt::Key_Right);
         return CrosshairAt() == crosshairFrom + QPoint(1, 0);
     },
     []() -> QWidget * { return Points->Panel1->Crosshair(); }},
    {"enter_adds_point_100",
     "Enter on the drawing panel adding a point at the crosshair, 99 present",
     [] {
         SetPoints(99);
         CrosshairTo(GridPoint(99));
     },
     [] { TestSupport::KeyPress(Points, Qt::Key_Return); },
     [] {
         TestSupport::KeyRelease(Points, Qt::Key_Return);
         return PointCount == 100 && Tochki::PointCoords[100].X == GridPoint(99).x();
     },
     []() -> QWidget * { return Tochki::PointMarkers[100]; }},
    {"find_100", "Find with 100 points (release on its button)",
     [] {
         SetPoints(100);
         Points->Otvet->clear();
         PressCommand(MainF->Find);
     },
     [] { ReleaseCommand(MainF->Find); }, [] { return !Points->Otvet->text().isEmpty(); },
     []() -> QWidget * { return Tochki::CentreMarker; }},
    {"clear_100", "Clear with 100 points (release on its button)",
     [] {
         SetPoints(100);
         PressCommand(MainF->Clear);
     },
     [] { ReleaseCommand(MainF->Clear); }, [] { return PointCount == 0; },
     []() -> QWidget * { return Points->Panel1; }},
};

void RunCase(benchmark::State &state, const Case &c)
{
    for (auto _ : state) {
        try {
            c.prepare();
        } catch (const TestSupport::SetUpFailed &failure) {
            state.SkipWithError(failure.what());
            break;
        }
        Settle();
        const auto start = std::chrono::steady_clock::now();
        c.event();
        ForcePaint();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (!c.done()) {
            state.SkipWithError("the event did not do its work");
            break;
        }
        state.SetIterationTime(took.count());
    }
}

// Records what is painted while it is installed on the application.
class PaintRecorder : public QObject {
public:
    std::vector<QObject *> painted;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted.push_back(watched);
        return false;
    }
};

// Runs every case once, before anything is timed: each must do its work, repaint what it
// changed within the timed part and raise no modal box (which would stop the run).
void CheckCases()
{
    // A box would stop the timed run: here it is closed and fails the run.
    TestSupport::BoxWatcher boxes;
    for (const Case &c : Cases) {
        c.prepare();
        Settle();
        PaintRecorder recorder;
        qApp->installEventFilter(&recorder);
        c.event();
        ForcePaint();
        qApp->removeEventFilter(&recorder);
        const bool done = c.done();
        if (!boxes.seen.empty())
            Fail("a modal box appeared during a measured event");
        if (!done ||
            std::count(recorder.painted.begin(), recorder.painted.end(), c.repainted()) == 0) {
            std::fprintf(stderr, "bench_events: %s: done %d, %zu paints\n", c.name, done,
                         recorder.painted.size());
            Fail("a case does not do what it measures");
        }
    }
}

// A run stopped by SkipWithError: google-benchmark 1.8 renamed the fields that tell.
template <typename Run> const char *ErrorOf(const Run &run)
{
    if constexpr (requires { run.skip_message; })
        return run.skipped ? run.skip_message.c_str() : nullptr;
    else
        return run.error_occurred ? run.error_message.c_str() : nullptr;
}

// Collects the medians and prints one table row per case.
class TableReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context &) override { return true; }
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (const char *error = ErrorOf(run))
                Fail(error);
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians_[run.run_name.function_name] = run.GetAdjustedRealTime() / 1000.0;
                repetitions_ = run.repetitions;
            }
        }
    }
    void Finalize() override
    {
        for (const Case &c : Cases) {
            const double ms = medians_.at(c.name);
            std::printf("| %s, with its paint (offscreen, median of %lld) | %.3f ms | | | at "
                        "most 1 ms | %s |\n",
                        c.title, static_cast<long long>(repetitions_), ms,
                        ms <= 1.0 ? "met" : "MISSED");
        }
    }

private:
    std::map<std::string, double> medians_;
    int64_t repetitions_ = 0;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return Run([&] {
        StartProgram();
        CheckCases();

        // Defaults first, so that options given on the command line win.
        std::vector<char *> args{argv[0]};
        std::string repetitions = "--benchmark_repetitions=25";
        std::string interleave = "--benchmark_enable_random_interleaving=true";
        std::string aggregates = "--benchmark_report_aggregates_only=true";
        args.insert(args.end(), {repetitions.data(), interleave.data(), aggregates.data()});
        args.insert(args.end(), argv + 1, argv + argc);
        int count = static_cast<int>(args.size());
        benchmark::Initialize(&count, args.data());
        for (const Case &c : Cases) {
            benchmark::RegisterBenchmark(c.name, RunCase, c)
                ->UseManualTime()
                ->Iterations(1)
                ->Unit(benchmark::kMicrosecond);
        }
        TableReporter table;
        benchmark::RunSpecifiedBenchmarks(&table);
        benchmark::Shutdown();
        StopProgram();
        return 0;
    });
}
