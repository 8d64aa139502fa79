// SPDX-License-Identifier: GPL-3.0-or-later
#include "leftcapture.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace Toolkit {

LeftCapture::LeftCapture(QWidget *panel)
    : QObject(panel)
    , panel_(panel)
{
    // The panel is also the QObject parent, so this filter goes when the panel does and panel_ can
    // be a plain pointer.
    panel->installEventFilter(this);
}

bool LeftCapture::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != panel_)
        return false;
    switch (event->type()) {
    // Qt sends the second press of a quick pair as a double click in place of a press, so both
    // have to record an owner.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return PressArrived(static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonRelease:
        return ReleaseArrived(static_cast<QMouseEvent *>(event));
    case QEvent::MouseMove:
        // Moves of a left press that belongs to another control do not reach the panel.
        return static_cast<QMouseEvent *>(event)->buttons().testFlag(Qt::LeftButton) &&
               (owner_ == Owner::Child || owner_ == Owner::Elsewhere);
    default:
        return false;
    }
}

bool LeftCapture::PressArrived(QMouseEvent *press)
{
    if (press->button() != Qt::LeftButton)
        return false;
    const QPoint at = press->position().toPoint();
    if (!panel_->rect().contains(at)) {
        // Outside the panel the press belongs to a control this panel cannot reach.
        owner_ = Owner::Elsewhere;
        return true;
    }
    QWidget *child = panel_->childAt(at);
    if (!child) {
        owner_ = Owner::Panel;
        return false;
    }
    owner_ = Owner::Child;
    child_ = child;
    SendTo(child, press);
    return true;
}

bool LeftCapture::ReleaseArrived(QMouseEvent *release)
{
    if (release->button() != Qt::LeftButton)
        return false;
    // Reset before the release is sent on, so that a release with no recorded press finds None and
    // goes through to the panel.
    const Owner owner = std::exchange(owner_, Owner::None);
    // child_ turns null if the control was deleted while the button was down; the release is then
    // dropped, but still kept from the panel.
    if (owner == Owner::Child && child_)
        SendTo(child_, release);
    return owner == Owner::Child || owner == Owner::Elsewhere;
}

void LeftCapture::SendTo(QWidget *receiver, QMouseEvent *event)
{
    // mapFrom() needs the panel to be an ancestor of the receiver, which childAt() ensures. For a
    // child at (30, 20), a press at (35, 26) arrives as (5, 6).
    const QPointF local = receiver->mapFrom(panel_, event->position());
    QMouseEvent forwarded(event->type(), local, event->scenePosition(), event->globalPosition(),
                          event->button(), event->buttons(), event->modifiers(),
                          event->pointingDevice());
    QCoreApplication::sendEvent(receiver, &forwarded);
}

} // namespace Toolkit
