// SPDX-License-Identifier: GPL-3.0-or-later
// bench_session: one scripted session for valgrind's callgrind, on the offscreen platform:
// start-up until the main window is painted, Start, 100 placements, Find, Clear. The counts
// of each step are dumped apart (callgrind client requests), so that bench/run.sh can print
// the instructions of each. Outside valgrind the requests do nothing.
#include "driver.h"
#include "points/tochki.h"
#include "toolkit/application.h"
#include "variant9.h"

#include <QApplication>
#include <QtTest>

#include <valgrind/callgrind.h>

int main(int argc, char **argv)
{
    using namespace BenchDriver;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Toolkit::SetUpApplication();
    Variant9::CreateForms();
    Variant9::MainF->show();
    if (!QTest::qWaitForWindowExposed(Variant9::MainF))
        Fail("the main window was not exposed");
    Settle();
    CALLGRIND_DUMP_STATS_AT("start-up");
    ClickCommand(Variant9::MainF->Start);
    Settle();
    CALLGRIND_DUMP_STATS_AT("start");
    for (int k = 0; k < Tochki::MaxPoints; ++k) {
        ClickOnPanel(GridPoint(k));
        ForcePaint();
    }
    CALLGRIND_DUMP_STATS_AT("placements");
    if (Tochki::PointCount != Tochki::MaxPoints)
        Fail("the placements did not fill the point table");
    ClickCommand(Variant9::MainF->Find);
    ForcePaint();
    CALLGRIND_DUMP_STATS_AT("find");
    if (!Tochki::CentreMarkerShown)
        Fail("Find showed no centre");
    ClickCommand(Variant9::MainF->Clear);
    ForcePaint();
    CALLGRIND_DUMP_STATS_AT("clear");
    if (Tochki::PointCount != 0 || Tochki::CentreMarkerShown)
        Fail("the session did not end with an empty set");
    Variant9::DestroyForms();
    return 0;
}
