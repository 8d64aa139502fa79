// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace Toolkit {

// A small crosshair drawn over a control at a spot of it, above the control's children. It lies
// on the control's window, not in the control, so that the control's own children (and what
// they are stacked above) stay as they are, and it lets every mouse event through to what lies
// beneath.
class Crosshair : public QWidget {
    Q_OBJECT
public:
    // Reach of each arm from the spot; the spot itself stays clear.
    static constexpr int Reach = 6;
    static constexpr int Gap = 2;

    // Hidden until shown; `over` must be a child (at any depth) of `window`.
    Crosshair(QWidget *over, QWidget *window);

    // The spot, in the coordinates of the control it is over; place it again after showing.
    void SetSpot(QPoint spot);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Place();

    QWidget *over_;
    QPoint spot_;
};

} // namespace Toolkit
