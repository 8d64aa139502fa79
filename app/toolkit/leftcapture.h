// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

class QMouseEvent;
class QWidget;

namespace Toolkit {

// Only a left press captures the mouse here, but Qt gives every later press, and its release,
// to the widget that took the first press of any button. Watching a panel whose children are
// CircleShapes, this hands a left press that reached the panel only through another button's
// hold to the control under the pointer, and keeps that press's moves and release from acting
// on the panel.
class LeftCapture : public QObject {
    Q_OBJECT
public:
    // Watches the panel; owned by it.
    explicit LeftCapture(QWidget *panel);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Owner { None, Panel, Child, Elsewhere };

    bool PressArrived(QMouseEvent *press);
    bool ReleaseArrived(QMouseEvent *release);
    void SendTo(QWidget *receiver, QMouseEvent *event);

    QWidget *panel_;
    Owner owner_ = Owner::None;
    QPointer<QWidget> child_;
};

} // namespace Toolkit
