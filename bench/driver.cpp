// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver.h"

#include "points/tochki.h"
#include "toolkit/application.h"

#include <QCoreApplication>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace BenchDriver {

void StartProgram()
{
    Toolkit::SetUpApplication();
    TestSupport::CreateWindows();
    // Needs the windows made just above.
    TestSupport::StartPointEntry();
    Settle();
}

void StopProgram()
{
    TestSupport::DestroyWindows();
}

QPoint GridPoint(int k)
{
    // Ten points a row: k = 37 is column 7 of row 3, so (300, 140).
    return {20 + 40 * (k % 10), 20 + 40 * (k / 10)};
}

void ForcePaint()
{
    QCoreApplication::sendPostedEvents();
}

void Settle()
{
    ForcePaint();
    // Handling events can post new ones, paints among them, which the second ForcePaint()
    // delivers.
    QCoreApplication::processEvents();
    ForcePaint();
}

void Fail(const char *why)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), why);
    std::exit(1);
}

} // namespace BenchDriver
