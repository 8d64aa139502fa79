// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QWidget>

namespace Toolkit {

// A circle control: the largest circle that fits its square bounds, a 1-pixel black outline and a
// solid fill; the corners are left unpainted so that what lies beneath shows. A left press or
// release anywhere in the square is taken by the control and goes no further.
class CircleShape : public QWidget {
    Q_OBJECT
public:
    // The tooltip stays this long once shown.
    static constexpr int TooltipDuration = 2500;

    explicit CircleShape(QWidget *parent);

    QColor Fill() const { return fill_; }
    void SetFill(const QColor &fill);

    // A number the owner gives the control; nothing in the control reads it.
    int Tag = 0;

signals:
    // A left press in the square.
    void pressed();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QColor fill_ = Qt::white;
    bool leftPressIsMine_ = false;
    // A left press made while one of this control's was held, and not yet released.
    bool innerPress_ = false;
};

} // namespace Toolkit
