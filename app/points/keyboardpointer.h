// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>

#include <optional>

namespace Tochki {

// The keyboard's pointer on the drawing panel, in panel coordinates, always inside the panel.
// Until its first use it stands where the mouse was last seen on the panel, else at the panel's
// centre; from its first use on it keeps its own place, whatever the mouse does.
class KeyboardPointer : public QObject {
    Q_OBJECT
public:
    enum class Direction { Left, Right, Up, Down };
    static constexpr int Step = 1;
    static constexpr int LargeStep = 10;

    explicit KeyboardPointer(QObject *parent = nullptr);

    QPoint Position() const;

    // The panel's size; a smaller panel pulls the pointer inside.
    void SetArea(QSize area);
    // The mouse pointer was seen at this spot; spots outside the panel are not on it.
    void MouseSeenAt(QPoint spot);
    // The pointer takes the place it shows and keeps it.
    void Use();
    // Uses the pointer and moves it one step, or a large step, staying inside the panel.
    void Move(Direction direction, bool large);

signals:
    // The position has changed.
    void Moved(QPoint position);

private:
    QPoint Inside(QPoint spot) const;
    void Change(const auto &update);

    QSize area_;
    std::optional<QPoint> mouseSeen_;
    std::optional<QPoint> place_;
};

} // namespace Tochki
