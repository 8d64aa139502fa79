// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "keyboardpointer.h"
#include "workarounds/browserkeys.h"

#include <QFrame>
#include <QPointer>

class QKeyEvent;
class QMouseEvent;
class QWindow;

namespace Toolkit {
class CircleShape;
class Crosshair;
} // namespace Toolkit

namespace Tochki {

// The drawing panel: a sunken frame on which the markers (CircleShapes) lie as its children.
//
// Mouse: only a left press captures the mouse, although Qt gives every later press, move and
// release to the widget that took the first press of any button. So a left press that reaches the
// panel only through another button's hold goes on to the marker under the pointer, or is dropped
// outside the panel, and that press's moves and release do not act on the panel; and moves made
// without the left button over another control of the window that holds the mouse reach the panel
// when they lie over it.
//
// Keyboard: the panel takes the focus by Tab only, so that clicks leave it in the Z box. While it
// has the focus a crosshair shows the keyboard pointer, which the arrow keys move (Shift for
// large steps). Space and Enter send the panel a left press and release there, routed as the
// mouse's: on a marker's square the marker gets them, on the bare panel the panel does. Keys the
// panel does not use go on to its window.
//
// Both come out as the same signals, in panel coordinates: PointerMoved and Released for the
// panel, and a marker's own pressed signal for a marker.
class DrawingPanel : public QFrame {
    Q_OBJECT
public:
    // What lies at a spot of the panel.
    struct Hit {
        enum class Place { Outside, Bare, Marker } Where;
        // The topmost marker whose square holds the spot; set for a Marker only.
        Toolkit::CircleShape *Marker;
    };

    // `window` is the panel's parent: the crosshair is drawn on it.
    explicit DrawingPanel(QWidget *window);
    ~DrawingPanel() override;

    // The one hit test: what a mouse press at this spot reaches.
    Hit HitAt(QPoint spot) const;

    // Moves without the left button that Qt gives `control` while it holds the mouse are seen
    // by the panel too, in its coordinates.
    void SeeMovesThrough(QWidget *control);

    KeyboardPointer *Pointer() { return &pointer_; }
    // The crosshair that shows the keyboard pointer; visible while the panel has the focus.
    Toolkit::Crosshair *Crosshair() const { return crosshair_; }
    // Where the keyboard pointer is and what it is on, for a screen reader: "X=120 Y=80", and
    // the marker's own name after it when it is on a marker's square. Announced at each move.
    QString PointerText() const;

signals:
    // The pointer moved over the panel, or anywhere while a button pressed on it is held.
    void PointerMoved(Qt::MouseButtons buttons, QPoint at);
    // A button was released on the panel, not ending a left press that a marker or another
    // control took; the keyboard's click on the bare panel comes here too.
    void Released(Qt::MouseButton button, QPoint at);
    // The keyboard moved its pointer or clicked with it, at this spot.
    void KeyboardPointerUsed(QPoint at);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
#if CENTROID_QT_BROWSER_TYPES_KEYS_BEHIND_BOXES
    void keyReleaseEvent(QKeyEvent *event) override;
#endif

private:
    // Who took the left press now held: the panel, a marker it handed the press to, or nobody
    // here (a press outside the panel, held for another control).
    enum class LeftOwner { None, Panel, Marker, Elsewhere };

    bool KeyUsed(const QKeyEvent &key);
#if CENTROID_QT_BROWSER_TYPES_KEYS_BEHIND_BOXES
    // A press key went down on the panel: its release clicks.
    bool pressed_ = false;
#endif
    void MoveKeyboardPointer(KeyboardPointer::Direction direction, bool large);
    void ClickAtKeyboardPointer();
    void ShowCrosshair(bool shown);
    void WatchMouseOn(QWindow *window);
    // Hands a mouse event of the panel to a marker, in the marker's coordinates.
    void HandTo(Toolkit::CircleShape *marker, const QMouseEvent &event);

    KeyboardPointer pointer_;
    Toolkit::Crosshair *crosshair_;
    LeftOwner leftOwner_ = LeftOwner::None;
    QPointer<Toolkit::CircleShape> leftMarker_;
    QPointer<QWindow> watchedWindow_;
};

} // namespace Tochki
