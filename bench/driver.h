// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>

namespace Toolkit {
class Command;
}

// Drives the program in-process as a user would: real mouse events sent through its windows
// as Qt routes a user's (QTest's QWindow overloads), never calls to its handlers.
namespace BenchDriver {

// The program's windows made and the point entry window shown through Start.
void StartProgram();
void StopProgram();

// Points lie on a 40-pixel grid, so that no marker covers another's place.
QPoint GridPoint(int k);

void PressOnPanel(QPoint at);
void ReleaseOnPanel(QPoint at);
void ClickOnPanel(QPoint at);
void PressButton(Toolkit::Command *command);
void ReleaseButton(Toolkit::Command *command);
void ClickButton(Toolkit::Command *command);

// Delivers everything posted, the paints above all, before it returns.
void ForcePaint();
// Leaves nothing pending from what came before.
void Settle();

[[noreturn]] void Fail(const char *why);

} // namespace BenchDriver
