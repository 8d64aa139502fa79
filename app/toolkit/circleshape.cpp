// SPDX-License-Identifier: GPL-3.0-or-later
#include "circleshape.h"

#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace Toolkit {

CircleShape::CircleShape(QWidget *parent)
    : QWidget(parent)
{
    setToolTipDuration(TooltipDuration);
}

void CircleShape::SetFill(const QColor &fill)
{
    if (fill == fill_)
        return;
    fill_ = fill;
    update();
}

bool CircleShape::event(QEvent *event)
{
    // A screen reader reads out what the tooltip shows, whenever the tooltip changes.
    if (event->type() == QEvent::ToolTipChange)
        setAccessibleDescription(toolTip());
    return QWidget::event(event);
}

void CircleShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(fill_);
    // With a 1-pixel pen this ellipse covers the pixels 0..width-1, the whole square.
    painter.drawEllipse(QRectF(0.5, 0.5, width() - 1, height() - 1));
}

void CircleShape::mousePressEvent(QMouseEvent *event)
{
    // Other buttons capture nothing: let the press go on to the parent, as if the control were
    // not there (a right press during a left press here leaves that left press to this control).
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // A left press outside the square reaches this control only through another button's hold
    // and belongs to what lies under the pointer.
    const bool inSquare = rect().contains(event->position().toPoint());
    // A second left press while the first is held here is the keyboard's click, made within the
    // mouse's press: its release must leave the mouse's press to this control.
    innerPress_ = inSquare && leftPressIsMine_;
    leftPressIsMine_ = inSquare;
    event->setAccepted(inSquare);
    if (inSquare)
        emit pressed();
}

void CircleShape::mouseReleaseEvent(QMouseEvent *event)
{
    // The release that ends a left press here stays here, so it cannot place anything beneath.
    const bool mine = event->button() == Qt::LeftButton && leftPressIsMine_;
    if (event->button() == Qt::LeftButton)
        leftPressIsMine_ = std::exchange(innerPress_, false);
    event->setAccepted(mine);
}

void CircleShape::mouseMoveEvent(QMouseEvent *event)
{
    // Moves during a left press made here belong to this control; other moves go on to the
    // parent, which decides what lies under the pointer.
    event->setAccepted(event->buttons().testFlag(Qt::LeftButton) && leftPressIsMine_);
}

} // namespace Toolkit
