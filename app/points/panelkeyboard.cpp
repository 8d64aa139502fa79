// SPDX-License-Identifier: GPL-3.0-or-later
#include "panelkeyboard.h"

#include "tochki.h"
#include "toolkit/accessibility.h"
#include "toolkit/circleshape.h"
#include "toolkit/crosshair.h"
#include "toolkit/errorreport.h"

#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWindow>

#include <memory>

namespace Tochki {

// Turns events of the panel and its window into keyboard pointer work, through one event filter on
// three objects. The panel's resize, focus and key events go to PanelEvent; the window's Show
// event leads to a filter on its QWindow, whose mouse events tell the pointer where the mouse is.
// Position changes reach the crosshair through the Moved signal, while the read-out and the screen
// reader are told directly after an arrow key. The pointer's area is set by the panel's Resize
// event, so until one arrives the position is 0, 0.
PanelKeyboard::PanelKeyboard(TPoints *window)
    : QObject(window)
    , window_(window)
    , crosshair_(new Toolkit::Crosshair(window->Panel1, window))
{
    window->Panel1->setFocusPolicy(Qt::TabFocus);
    window->Panel1->installEventFilter(this);
    window->installEventFilter(this);
    connect(&pointer_, &KeyboardPointer::Moved, crosshair_, &Toolkit::Crosshair::SetSpot);
}

QString PanelKeyboard::PointerText() const
{
    const QPoint at = pointer_.Position();
    QString text = QStringLiteral("X=%1 Y=%2").arg(at.x()).arg(at.y());
    if (const QWidget *marker = window_->Panel1->childAt(at))
        text += QStringLiteral(", ") + marker->accessibleName();
    return text;
}

bool PanelKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_->Panel1)
        return PanelEvent(event);
    if (watched == window_ && event->type() == QEvent::Show) {
        // The native window may not exist at construction, so its handle is fetched when the
        // window shows.
        WatchMouseOn(window_->windowHandle());
    } else if (watched == watched_) {
        // Every mouse event of the window, markers and grabs included, in window coordinates.
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
            pointer_.MouseSeenAt(window_->Panel1->mapFrom(window_, at));
            break;
        }
        default:
            break;
        }
    }
    // Watched only: the mouse and show events go on to their receivers.
    return false;
}

void PanelKeyboard::WatchMouseOn(QWindow *window)
{
    // Show can come repeatedly for the same QWindow, which needs no second installation.
    if (!window || window == watched_)
        return;
    if (watched_)
        watched_->removeEventFilter(this);
    watched_ = window;
    window->installEventFilter(this);
}

bool PanelKeyboard::PanelEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
        pointer_.SetArea(window_->Panel1->size());
        // Moved stays silent when the position survives the resize, so the crosshair is set here
        // in either case.
        crosshair_->SetSpot(pointer_.Position());
        return false;
    case QEvent::FocusIn:
        // Tab brings the user here: the pointer takes its place now and keeps it.
        if (const auto reason = static_cast<QFocusEvent *>(event)->reason();
            reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            pointer_.Use();
        ShowCrosshair(true);
        return false;
    case QEvent::FocusOut:
        ShowCrosshair(false);
        return false;
    case QEvent::KeyPress:
        return KeyPressed(static_cast<QKeyEvent *>(event));
    default:
        return false;
    }
}

void PanelKeyboard::ShowCrosshair(bool shown)
{
    crosshair_->setVisible(shown);
    crosshair_->SetSpot(pointer_.Position());
}

bool PanelKeyboard::KeyPressed(const QKeyEvent *key)
{
    // Keypad arrows carry the keypad modifier, which is masked so that they work like the others.
    // Ctrl, Alt or Meta combinations are left to the panel's normal handling.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier)
        return false;
    const bool large = modifiers == Qt::ShiftModifier;
    using Direction = KeyboardPointer::Direction;
    const auto move = [&](Direction direction) {
        pointer_.Move(direction, large);
        const QPoint at = pointer_.Position();
        window_->ShowPointerPosition(at.x(), at.y());
        Toolkit::Announce(PointerText());
        return true;
    };
    switch (key->key()) {
    case Qt::Key_Left:
        return move(Direction::Left);
    case Qt::Key_Right:
        return move(Direction::Right);
    case Qt::Key_Up:
        return move(Direction::Up);
    case Qt::Key_Down:
        return move(Direction::Down);
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A held key clicks once.
        if (!key->isAutoRepeat() && modifiers == Qt::NoModifier)
            ClickAtPointer();
        // Auto-repeats and Shift combinations are consumed too, though they do not click.
        return true;
    default:
        return PassToZBox(key);
    }
}

bool PanelKeyboard::PassToZBox(const QKeyEvent *key)
{
    // Keys without text, or with text the box refuses, stay unconsumed and follow their normal
    // path.
    if (key->text().isEmpty() || !window_->Edit1Takes(key->text()))
        return false;
    // Focus moves first, so the following keys go straight to the box; the panel's FocusOut then
    // hides the crosshair.
    window_->Edit1->setFocus(Qt::OtherFocusReason);
    // The box's own filter sees the key too, as for a key typed there.
    const std::unique_ptr<QKeyEvent> typed(key->clone());
    // sendEvent delivers synchronously and takes no ownership, so the copy can be freed on return.
    QCoreApplication::sendEvent(window_->Edit1, typed.get());
    return true;
}

void PanelKeyboard::ClickAtPointer()
{
    // Fixes the place before clicking, so later mouse moves cannot shift the pointer.
    pointer_.Use();
    const QPoint at = pointer_.Position();
    Toolkit::Guarded([&] {
        window_->ShowPointerPosition(at.x(), at.y());
        // The control a mouse press at this spot would reach: the topmost marker's square, or
        // the bare panel.
        QWidget *target = window_->Panel1->childAt(at);
        if (auto *marker = qobject_cast<Toolkit::CircleShape *>(target)) {
            if (marker->OnMouseDown)
                marker->OnMouseDown(marker, Qt::LeftButton);
        } else if (!target) {
            // A null child means the bare panel; a child that is not a CircleShape gets no click.
            window_->Panel1MouseUp(Qt::LeftButton, at.x(), at.y());
        }
    });
}

} // namespace Tochki
