// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver.h"

#include "points/tochki.h"
#include "toolkit/form.h"
#include "variant9.h"

#include <QApplication>
#include <QFrame>
#include <QToolButton>
#include <QtTest>

#include <cstdio>
#include <cstdlib>

namespace BenchDriver {

using Tochki::Points;
using Variant9::MainF;

namespace {

QPoint PanelInWindow(QPoint at)
{
    return Points->Panel1->mapTo(Points, at);
}

QPoint ButtonInWindow(Toolkit::Command *command)
{
    QToolButton *button = nullptr;
    for (auto *candidate : MainF->ToolBar1->findChildren<QToolButton *>()) {
        if (candidate->defaultAction() == command)
            button = candidate;
    }
    if (!button)
        Fail("no toolbar button shows the command");
    return button->mapTo(MainF, button->rect().center());
}

} // namespace

void StartProgram()
{
    Toolkit::SetUpApplication();
    Variant9::CreateForms();
    MainF->show();
    if (!QTest::qWaitForWindowExposed(MainF))
        Fail("the main window was not exposed");
    ClickButton(MainF->Start);
    if (!QTest::qWaitForWindowExposed(Points))
        Fail("the point entry window was not exposed");
    Settle();
}

void StopProgram()
{
    Variant9::DestroyForms();
}

QPoint GridPoint(int k)
{
    return {20 + 40 * (k % 10), 20 + 40 * (k / 10)};
}

void PressOnPanel(QPoint at)
{
    QTest::mousePress(Points->windowHandle(), Qt::LeftButton, {}, PanelInWindow(at));
}

void ReleaseOnPanel(QPoint at)
{
    QTest::mouseRelease(Points->windowHandle(), Qt::LeftButton, {}, PanelInWindow(at));
}

void ClickOnPanel(QPoint at)
{
    PressOnPanel(at);
    ReleaseOnPanel(at);
}

void PressButton(Toolkit::Command *command)
{
    QTest::mousePress(MainF->windowHandle(), Qt::LeftButton, {}, ButtonInWindow(command));
}

void ReleaseButton(Toolkit::Command *command)
{
    QTest::mouseRelease(MainF->windowHandle(), Qt::LeftButton, {}, ButtonInWindow(command));
}

void ClickButton(Toolkit::Command *command)
{
    PressButton(command);
    ReleaseButton(command);
}

void ForcePaint()
{
    QCoreApplication::sendPostedEvents();
}

void Settle()
{
    ForcePaint();
    QCoreApplication::processEvents();
    ForcePaint();
}

void Fail(const char *why)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), why);
    std::exit(1);
}

} // namespace BenchDriver
