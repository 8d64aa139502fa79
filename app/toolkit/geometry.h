// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout.h"

#include <QPoint>
#include <QRect>
#include <QSize>

// The designed geometry of layout.h as Qt's types.
namespace Toolkit {

constexpr QPoint ToQt(Layout::Point p)
{
    return {p.x, p.y};
}

constexpr QSize ToQt(Layout::Size s)
{
    return {s.width, s.height};
}

constexpr QRect ToQt(Layout::Box b)
{
    return {b.x, b.y, b.width, b.height};
}

} // namespace Toolkit
