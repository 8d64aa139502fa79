// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

namespace Toolkit {

// Only a left press captures the mouse here, but Qt gives the moves that follow a press of any
// button to the widget that took it. Watching such a widget, this hands every move made without
// the left button to a panel of the same window, in the panel's coordinates, so that the panel
// sees the pointer wherever a move without capture would have reached it.
class MoveRelay : public QObject {
    Q_OBJECT
public:
    // Watches source; owned by it.
    MoveRelay(QWidget *source, QWidget *panel);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *source_;
    QWidget *panel_;
};

} // namespace Toolkit
