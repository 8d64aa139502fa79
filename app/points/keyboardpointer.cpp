// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboardpointer.h"

#include <algorithm>

namespace Tochki {

// Resolves one position from three sources in order: the pointer's own place, the last mouse spot,
// the area's centre. Area, mouse and movement updates run through Change, which compares the
// resolved position before and after and emits Moved only on a difference. Use fixes the place
// without a signal, since the position stays the same.
KeyboardPointer::KeyboardPointer(QObject *parent)
    : QObject(parent)
{
}

QPoint KeyboardPointer::Position() const
{
    if (place_)
        return Inside(*place_);
    if (mouseSeen_)
        return Inside(*mouseSeen_);
    return Inside({area_.width() / 2, area_.height() / 2});
}

QPoint KeyboardPointer::Inside(QPoint spot) const
{
    // The inner max keeps the upper bound at 0 for an empty area; std::clamp is undefined when its
    // bounds cross.
    return {std::clamp(spot.x(), 0, std::max(area_.width() - 1, 0)),
            std::clamp(spot.y(), 0, std::max(area_.height() - 1, 0))};
}

void KeyboardPointer::Change(const auto &update)
{
    const QPoint before = Position();
    update();
    if (place_)
        place_ = Inside(*place_);
    if (Position() != before)
        emit Moved(Position());
}

void KeyboardPointer::SetArea(QSize area)
{
    Change([&] { area_ = area; });
}

void KeyboardPointer::MouseSeenAt(QPoint spot)
{
    if (spot.x() < 0 || spot.y() < 0 || spot.x() >= area_.width() || spot.y() >= area_.height())
        return;
    Change([&] { mouseSeen_ = spot; });
}

void KeyboardPointer::Use()
{
    if (!place_)
        place_ = Position();
}

void KeyboardPointer::Move(Direction direction, bool large)
{
    // Sets place_ first, because the steps below dereference it.
    Use();
    const int step = large ? LargeStep : Step;
    Change([&] {
        switch (direction) {
        case Direction::Left:
            place_->rx() -= step;
            break;
        case Direction::Right:
            place_->rx() += step;
            break;
        case Direction::Up:
            place_->ry() -= step;
            break;
        case Direction::Down:
            place_->ry() += step;
            break;
        }
    });
}

} // namespace Tochki
