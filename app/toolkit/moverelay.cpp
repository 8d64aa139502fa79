// SPDX-License-Identifier: GPL-3.0-or-later
#include "moverelay.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace Toolkit {

MoveRelay::MoveRelay(QWidget *source, QWidget *panel)
    : QObject(source)
    , source_(source)
    , panel_(panel)
{
    // The relay goes with source, its parent, but does not own the panel, which has to outlive the
    // moves relayed to it.
    source->installEventFilter(this);
}

bool MoveRelay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != source_ || event->type() != QEvent::MouseMove)
        return false;
    const auto *move = static_cast<QMouseEvent *>(event);
    if (move->buttons().testFlag(Qt::LeftButton))
        return false;
    QWidget *window = source_->window();
    // Goes through the window, an ancestor of both, since neither widget need contain the other.
    // With source at (10, 10) and the panel at (40, 0), a move at (50, 5) is (60, 15) in the
    // window and (20, 15) in the panel.
    const QPointF at = panel_->mapFrom(window, source_->mapTo(window, move->position().toPoint()));
    QMouseEvent relayed(QEvent::MouseMove, at, move->scenePosition(), move->globalPosition(),
                        move->button(), move->buttons(), move->modifiers(), move->pointingDevice());
    QCoreApplication::sendEvent(panel_, &relayed);
    // The source still sees its move, as it would without the relay.
    return false;
}

} // namespace Toolkit
