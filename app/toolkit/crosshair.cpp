// SPDX-License-Identifier: GPL-3.0-or-later
#include "crosshair.h"

#include <QPainter>

namespace Toolkit {

Crosshair::Crosshair(QWidget *over, QWidget *window)
    : QWidget(window)
    , over_(over)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void Crosshair::SetSpot(QPoint spot)
{
    spot_ = spot;
    // Hidden, it only keeps the spot: the mouse moves it often while no crosshair shows.
    if (isVisible())
        Place();
}

void Crosshair::Place()
{
    // Only the part over the control shows: the square around the spot, cut to the control.
    const QPoint centre = over_->mapTo(parentWidget(), spot_);
    const QRect square(centre - QPoint(Reach, Reach), QSize(2 * Reach + 1, 2 * Reach + 1));
    const QRect control(over_->mapTo(parentWidget(), QPoint(0, 0)), over_->size());
    setGeometry(square & control);
    raise();
    update();
}

void Crosshair::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPoint c = mapFrom(parentWidget(), over_->mapTo(parentWidget(), spot_));
    // A black cross on a white outline shows on the panel's colour and on every marker fill.
    const auto arms = [&](int from, int to) {
        painter.drawLine(c.x() - to, c.y(), c.x() - from, c.y());
        painter.drawLine(c.x() + from, c.y(), c.x() + to, c.y());
        painter.drawLine(c.x(), c.y() - to, c.x(), c.y() - from);
        painter.drawLine(c.x(), c.y() + from, c.x(), c.y() + to);
    };
    painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::SquareCap));
    arms(Gap, Reach - 1);
    painter.setPen(QPen(Qt::black, 1));
    arms(Gap, Reach - 1);
}

} // namespace Toolkit
