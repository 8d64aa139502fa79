// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/command.h"
#include "toolkit/toolbar.h"

#include <QWidget>

class QFrame;
class QLabel;

namespace Variant9 {

// The main window: the task in words and the toolbar with Start, Find, Clear and About.
class TMainF : public QWidget {
    Q_OBJECT
public:
    explicit TMainF(QWidget *parent = nullptr);

    QFrame *Bevel1;             // the lowered frame around the task text
    Toolkit::ToolBar *ToolBar1; // the toolbar of the four commands
    QLabel *Label1;             // the task text
    QWidget *ToolButton1;       // the toolbar's gap before Start
    Toolkit::Command *Start;
    QWidget *ToolButton3; // the toolbar's gap between Start and Find
    Toolkit::Command *Find;
    QWidget *ToolButton5; // the toolbar's gap between Find and Clear
    Toolkit::Command *About;
    Toolkit::Command *Clear;
    QWidget *ToolButton2; // the toolbar's gap between Clear and About

    void StartClick();
    void AboutClick();
    void FindClick();
    void ClearClick();

private:
    void CreateTaskText();
    void CreateToolBar();
    Toolkit::Command *AddCommand(const QString &caption, QKeyCombination shortcut,
                                 void (TMainF::*handler)());
    QWidget *AddGap();
};

extern TMainF *MainF;

// Creates the three windows, in the order main window, point entry window, about window;
// all stay hidden.
void CreateForms();
// Destroys what CreateForms made.
void DestroyForms();
// The whole program: the windows, the main window shown, the message loop; returns the exit code.
int RunProgram(int argc, char **argv);

} // namespace Variant9
