// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolbar.h"

#include "layout.h"
#include "look.h"
#include "presskey.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>

namespace Toolkit {

ToolBar::ToolBar(QWidget *parent)
    : QWidget(parent)
    , row_(new QHBoxLayout(this))
{
    setFixedHeight(Layout::ToolbarHeight);
    UseButtonFace(this);
    row_->setContentsMargins(0, Layout::ToolbarItemTop, 0, 0);
    row_->setSpacing(0);
    row_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QToolButton *ToolBar::AddButton(QAction *action, QSize size)
{
    auto *button = new QToolButton(this);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    // Tab reaches the button, a click does not give it the focus.
    button->setFocusPolicy(Qt::TabFocus);
    button->setFixedSize(size);
    button->installEventFilter(this);
    row_->addWidget(button);
    return button;
}

QWidget *ToolBar::AddGap(int width)
{
    auto *gap = new QWidget(this);
    gap->setFixedSize(width, 1);
    row_->addWidget(gap);
    return gap;
}

bool ToolBar::eventFilter(QObject *watched, QEvent *event)
{
    // The captions say it all: the buttons show no tooltip (Qt would repeat the caption).
    if (event->type() == QEvent::ToolTip)
        return true;
    if (event->type() == QEvent::KeyPress && IsPressKey(*static_cast<QKeyEvent *>(event))) {
        auto *button = static_cast<QToolButton *>(watched);
        // The keyboard is in use: the focused button shows it, as after Tab.
        button->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        button->update();
        // Qt presses a button on Space itself; Enter clicks it here.
        if (static_cast<QKeyEvent *>(event)->key() != Qt::Key_Space) {
            if (!static_cast<QKeyEvent *>(event)->isAutoRepeat())
                button->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ToolBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(0, 0, width() - 1, 0);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, 1, width() - 1, 1);
}

} // namespace Toolkit
