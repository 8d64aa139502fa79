// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "keyboardpointer.h"

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWindow;

namespace Toolkit {
class Crosshair;
}

namespace Tochki {

class TPoints;

// The drawing panel worked from the keyboard. The panel takes the focus by Tab only, so that
// clicks leave it in the Z box; while it has the focus a crosshair shows the keyboard pointer,
// which the arrow keys move (Shift for large steps) and the X= and Y= read-out follows. Space
// and Enter act as a left click there: on a marker's square a left press on that marker, on the
// bare panel a left press and release, each through the window's own handlers. Typed text
// that the Z box's filter takes (digits, Backspace) goes to the box, with the focus.
class PanelKeyboard : public QObject {
    Q_OBJECT
public:
    explicit PanelKeyboard(TPoints *window);

    KeyboardPointer *Pointer() { return &pointer_; }
    // The crosshair that shows the keyboard pointer; visible while the panel has the focus.
    Toolkit::Crosshair *Crosshair() const { return crosshair_; }
    // Where the keyboard pointer is and what it is on, for a screen reader: "X=120 Y=80", and
    // the marker's own name after it when it is on a marker's square. Announced at each move.
    QString PointerText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool PanelEvent(QEvent *event);
    bool KeyPressed(const QKeyEvent *key);
    bool PassToZBox(const QKeyEvent *key);
    void ClickAtPointer();
    void ShowCrosshair(bool shown);
    void WatchMouseOn(QWindow *window);

    TPoints *window_;
    KeyboardPointer pointer_;
    Toolkit::Crosshair *crosshair_;
    QPointer<QWindow> watched_;
};

} // namespace Tochki
