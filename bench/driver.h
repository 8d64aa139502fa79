// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/testsupport.h"

#include <QPoint>

// Drives the program in-process as a user would, with the tests' driver: real mouse events sent
// through its windows as Qt routes a user's (QTest's QWindow overloads), never calls to its
// handlers. What only the benchmarks need is here.
namespace BenchDriver {

using TestSupport::ClickCommand;
using TestSupport::ClickOnPanel;
using TestSupport::PressCommand;
using TestSupport::PressOnPanel;
using TestSupport::ReleaseCommand;
using TestSupport::ReleaseOnPanel;

// The program's windows made and the point entry window shown through Start. A step of the
// driver that fails throws TestSupport::SetUpFailed; Run() turns it into Fail().
void StartProgram();
void StopProgram();

// Points lie on a 40-pixel grid, so that no marker covers another's place.
QPoint GridPoint(int k);

// Delivers everything posted, the paints above all, before it returns.
void ForcePaint();
// Leaves nothing pending from what came before.
void Settle();

[[noreturn]] void Fail(const char *why);

// Runs a benchmark's main part; a failed set-up step stops the benchmark with its reason, so that
// nothing is measured in a state the driver did not reach.
template <typename Body> int Run(Body &&body)
{
    try {
        return body();
    } catch (const TestSupport::SetUpFailed &failure) {
        Fail(failure.what());
    }
}

} // namespace BenchDriver
