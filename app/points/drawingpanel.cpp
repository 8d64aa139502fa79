// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawingpanel.h"

#include "toolkit/accessibility.h"
#include "toolkit/circleshape.h"
#include "toolkit/crosshair.h"
#include "toolkit/presskey.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWindow>

#include <utility>

namespace Tochki {

DrawingPanel::DrawingPanel(QWidget *window)
    : QFrame(window)
    , crosshair_(new Toolkit::Crosshair(this, window))
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);
    connect(&pointer_, &KeyboardPointer::Moved, crosshair_, &Toolkit::Crosshair::SetSpot);
}

DrawingPanel::~DrawingPanel()
{
    // The crosshair lies on the window, which outlives the panel it is drawn over.
    delete crosshair_;
}

DrawingPanel::Hit DrawingPanel::HitAt(QPoint spot) const
{
    if (!rect().contains(spot))
        return {Hit::Place::Outside, nullptr};
    // The panel's only children are markers; the latest made or raised lies on top.
    if (auto *marker = qobject_cast<Toolkit::CircleShape *>(childAt(spot)))
        return {Hit::Place::Marker, marker};
    return {Hit::Place::Bare, nullptr};
}

void DrawingPanel::SeeMovesThrough(QWidget *control)
{
    control->installEventFilter(this);
}

QString DrawingPanel::PointerText() const
{
    const QPoint at = pointer_.Position();
    QString text = QStringLiteral("X=%1 Y=%2").arg(at.x()).arg(at.y());
    if (const Hit hit = HitAt(at); hit.Marker)
        text += QStringLiteral(", ") + hit.Marker->accessibleName();
    return text;
}

bool DrawingPanel::eventFilter(QObject *watched, QEvent *event)
{
    const bool mouse =
        event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress ||
        event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick;
    if (!mouse)
        return false;
    const auto *mouseEvent = static_cast<QMouseEvent *>(event);
    if (watched == watchedWindow_) {
        // Every mouse event of the window, markers and grabs included, in window coordinates:
        // the keyboard pointer starts where the mouse was last seen.
        pointer_.MouseSeenAt(mapFrom(window(), mouseEvent->position().toPoint()));
    } else if (event->type() == QEvent::MouseMove &&
               !mouseEvent->buttons().testFlag(Qt::LeftButton)) {
        // A control of the window that holds the mouse for another button than the left one.
        auto *control = static_cast<QWidget *>(watched);
        emit PointerMoved(
            mouseEvent->buttons(),
            mapFrom(window(), control->mapTo(window(), mouseEvent->position().toPoint())));
    }
    // The control and the window still see their events, as they would without the panel.
    return false;
}

void DrawingPanel::showEvent(QShowEvent *event)
{
    // The window has its QWindow once it shows.
    WatchMouseOn(window()->windowHandle());
    QFrame::showEvent(event);
}

void DrawingPanel::WatchMouseOn(QWindow *window)
{
    if (!window || window == watchedWindow_)
        return;
    if (watchedWindow_)
        watchedWindow_->removeEventFilter(this);
    watchedWindow_ = window;
    window->installEventFilter(this);
}

void DrawingPanel::resizeEvent(QResizeEvent *event)
{
    pointer_.SetArea(size());
    crosshair_->SetSpot(pointer_.Position());
    QFrame::resizeEvent(event);
}

void DrawingPanel::focusInEvent(QFocusEvent *event)
{
    // Tab brings the user here: the pointer takes its place now and keeps it.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        pointer_.Use();
    ShowCrosshair(true);
    QFrame::focusInEvent(event);
}

void DrawingPanel::focusOutEvent(QFocusEvent *event)
{
    ShowCrosshair(false);
    QFrame::focusOutEvent(event);
}

void DrawingPanel::ShowCrosshair(bool shown)
{
    crosshair_->setVisible(shown);
    crosshair_->SetSpot(pointer_.Position());
}

void DrawingPanel::mousePressEvent(QMouseEvent *event)
{
    // A double click arrives here too (QWidget's own handler passes it on as a press).
    if (event->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    const Hit hit = HitAt(at);
    switch (hit.Where) {
    case Hit::Place::Outside:
        // The press belongs to a control this panel cannot reach.
        leftOwner_ = LeftOwner::Elsewhere;
        event->accept();
        return;
    case Hit::Place::Marker:
        leftOwner_ = LeftOwner::Marker;
        leftMarker_ = hit.Marker;
        HandTo(hit.Marker, *event);
        event->accept();
        return;
    case Hit::Place::Bare:
        leftOwner_ = LeftOwner::Panel;
        QFrame::mousePressEvent(event);
        return;
    }
}

void DrawingPanel::mouseMoveEvent(QMouseEvent *event)
{
    // Moves of a left press that a marker or another control took do not reach the panel.
    const bool leftHeldElsewhere =
        event->buttons().testFlag(Qt::LeftButton) &&
        (leftOwner_ == LeftOwner::Marker || leftOwner_ == LeftOwner::Elsewhere);
    if (leftHeldElsewhere) {
        event->accept();
        return;
    }
    emit PointerMoved(event->buttons(), event->position().toPoint());
    QFrame::mouseMoveEvent(event);
}

void DrawingPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const LeftOwner owner = std::exchange(leftOwner_, LeftOwner::None);
        if (owner == LeftOwner::Marker && leftMarker_)
            HandTo(leftMarker_, *event);
        if (owner == LeftOwner::Marker || owner == LeftOwner::Elsewhere) {
            event->accept();
            return;
        }
    }
    emit Released(event->button(), event->position().toPoint());
    event->accept();
}

void DrawingPanel::HandTo(Toolkit::CircleShape *marker, const QMouseEvent &event)
{
    QMouseEvent handed(event.type(), marker->mapFrom(this, event.position()), event.scenePosition(),
                       event.globalPosition(), event.button(), event.buttons(), event.modifiers(),
                       event.pointingDevice());
    QCoreApplication::sendEvent(marker, &handed);
}

void DrawingPanel::keyPressEvent(QKeyEvent *event)
{
    if (KeyUsed(*event))
        event->accept();
    else
        QFrame::keyPressEvent(event);
}

#if CENTROID_QT_BROWSER_TYPES_KEYS_BEHIND_BOXES
void DrawingPanel::keyReleaseEvent(QKeyEvent *event)
{
    // In the browser a box that the click opens must not open in the key's press
    // (workarounds/browserkeys.h).
    if (Toolkit::IsPressKey(*event) && !event->isAutoRepeat() && std::exchange(pressed_, false)) {
        ClickAtKeyboardPointer();
        event->accept();
        return;
    }
    QFrame::keyReleaseEvent(event);
}
#endif

bool DrawingPanel::KeyUsed(const QKeyEvent &key)
{
    if (Toolkit::IsPressKey(key)) {
        // A held key clicks once; in the browser when it is released (keyReleaseEvent).
#if CENTROID_QT_BROWSER_TYPES_KEYS_BEHIND_BOXES
        pressed_ = true;
#else
        if (!key.isAutoRepeat())
            ClickAtKeyboardPointer();
#endif
        return true;
    }
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier)
        return false;
    const bool large = modifiers == Qt::ShiftModifier;
    using Direction = KeyboardPointer::Direction;
    switch (key.key()) {
    case Qt::Key_Left:
        MoveKeyboardPointer(Direction::Left, large);
        return true;
    case Qt::Key_Right:
        MoveKeyboardPointer(Direction::Right, large);
        return true;
    case Qt::Key_Up:
        MoveKeyboardPointer(Direction::Up, large);
        return true;
    case Qt::Key_Down:
        MoveKeyboardPointer(Direction::Down, large);
        return true;
    default:
        return false;
    }
}

void DrawingPanel::MoveKeyboardPointer(KeyboardPointer::Direction direction, bool large)
{
    pointer_.Move(direction, large);
    emit KeyboardPointerUsed(pointer_.Position());
    Toolkit::Announce(PointerText());
}

void DrawingPanel::ClickAtKeyboardPointer()
{
    pointer_.Use();
    const QPoint at = pointer_.Position();
    emit KeyboardPointerUsed(at);
    // A left press and release at the crosshair, which the mouse handlers above route as they
    // route the mouse's own: to the marker whose square holds the spot, else to the panel.
    const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        QMouseEvent click(type, QPointF(at), mapTo(window(), QPointF(at)), mapToGlobal(QPointF(at)),
                          Qt::LeftButton, buttons, Qt::NoModifier,
                          QPointingDevice::primaryPointingDevice());
        QCoreApplication::sendEvent(this, &click);
    };
    // The mouse's own left press may be held meanwhile: it keeps its owner, whose moves and
    // release stay its own.
    const LeftOwner mouseOwner = leftOwner_;
    const QPointer<Toolkit::CircleShape> mouseMarker = leftMarker_;
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    leftOwner_ = mouseOwner;
    leftMarker_ = mouseMarker;
}

} // namespace Tochki
