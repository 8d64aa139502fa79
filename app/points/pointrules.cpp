// SPDX-License-Identifier: GPL-3.0-or-later
#include "pointrules.h"

#include <algorithm>

namespace Mechanics {

std::int32_t MarkerSize(std::int32_t z)
{
    const std::int32_t d = 15 - z / 15;
    // Z from 1 to 14 gives 15, 150 gives 5, and 165 or more stays at 4; the limit of 40 needs Z of
    // -375 or less.
    return std::min(std::max(d, 4), 40);
}

QString PointHintText(const TMaterialPoint &p, int n)
{
    return CentreHintText(p) + QStringLiteral("\n№ точки=") + QString::number(n);
}

QString CentreHintText(const TMaterialPoint &c)
{
    return QStringLiteral("x=%1\ny=%2\nz=%3").arg(c.X).arg(c.Y).arg(c.Z);
}

QString PointName(int n)
{
    return QStringLiteral("Точка %1").arg(n);
}

QString NearestPointName(int n)
{
    return PointName(n) + QStringLiteral(", ближайшая к центру тяжести");
}

QString CentreName()
{
    return QStringLiteral("Центр тяжести");
}

QString PointAnnouncement(const TMaterialPoint &p, int n)
{
    // The arg calls bind to this literal before the + joins it, so %1 here is X, not the point's
    // number.
    return PointName(n) + QStringLiteral(": X=%1 Y=%2 Z=%3").arg(p.X).arg(p.Y).arg(p.Z);
}

} // namespace Mechanics
