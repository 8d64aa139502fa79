// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QAction;
class QHBoxLayout;
class QToolButton;

namespace Toolkit {

// A row of text-only tool buttons docked along the top of a window, with the height and the
// items' top of layout.h's toolbar, an etched line along its top edge, in the button-face colour.
// Tab and Shift+Tab (and the arrows) move the focus through the enabled buttons, Space and
// Enter press the focused one; the buttons look focused only once the keyboard is in use, and
// a screen reader finds each command's shortcut as its button's key binding (the program's
// accessible interfaces, AccessibleFactory).
class ToolBar : public QWidget {
    Q_OBJECT
public:
    explicit ToolBar(QWidget *parent);

    // A button of a fixed size showing the action's caption and following its enabled state.
    QToolButton *AddButton(QAction *action, QSize size);
    // An empty gap between buttons.
    QWidget *AddGap(int width);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QHBoxLayout *row_;
};

} // namespace Toolkit
