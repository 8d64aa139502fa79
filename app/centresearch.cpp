// SPDX-License-Identifier: GPL-3.0-or-later
#include "centresearch.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace Mechanics {

namespace {

// Exact integer division rounded to nearest, halves to even; the count is positive.
std::int32_t RoundedMean(std::int64_t sum, std::int64_t count)
{
    // Division truncates toward zero, so the correction below steps away from zero. The remainder
    // takes the sum's sign, hence the absolute value. Sum -7 over 2 points: quotient -3, doubled
    // remainder 2 equals the count, -3 is odd, so the result is -4; sum 5 over 2 stays at 2.
    std::int64_t quotient = sum / count;
    const std::int64_t twiceRemainder = 2 * std::llabs(sum % count);
    const std::int64_t awayFromZero = sum < 0 ? -1 : 1;
    if (twiceRemainder > count || (twiceRemainder == count && quotient % 2 != 0))
        quotient += awayFromZero;
    return static_cast<std::int32_t>(quotient);
}

// Euclidean distance; the squares are summed exactly in 64 bits before the one square root.
double PointDistance(const TMaterialPoint &A, const TMaterialPoint &B)
{
    // Widened before subtracting, so a difference too large for 32 bits does not overflow.
    const std::int64_t dx = std::int64_t{B.X} - A.X;
    const std::int64_t dy = std::int64_t{B.Y} - A.Y;
    const std::int64_t dz = std::int64_t{B.Z} - A.Z;
    return std::sqrt(static_cast<double>(dx * dx + dy * dy + dz * dz));
}

QString CoordinatesText(const TMaterialPoint &p)
{
    return QStringLiteral("X=%1  Y=%2  Z=%3").arg(p.X).arg(p.Y).arg(p.Z);
}

} // namespace

TMaterialPoint CentreOfGravity(std::span<const TMaterialPoint> points)
{
    std::int64_t sumX = 0;
    std::int64_t sumY = 0;
    std::int64_t sumZ = 0;
    for (const TMaterialPoint &p : points) {
        sumX += p.X;
        sumY += p.Y;
        sumZ += p.Z;
    }
    // Signed on purpose: an unsigned count would turn a negative sum into a huge positive one in
    // the division. An empty span gives a zero divisor.
    const auto count = static_cast<std::int64_t>(points.size());
    return {RoundedMean(sumX, count), RoundedMean(sumY, count), RoundedMean(sumZ, count)};
}

int NearestPoint(const TMaterialPoint &centre, std::span<const TMaterialPoint> points)
{
    int best = 1;
    double smallest = PointDistance(centre, points[0]);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double d = PointDistance(centre, points[i]);
        // Equality also replaces the best, so the last of equally near points wins: distances 5,
        // 3, 3 give number 3.
        if (d <= smallest) {
            smallest = d;
            best = static_cast<int>(i) + 1;
        }
    }
    return best;
}

QString CentreAnswerLine(const TMaterialPoint &centre)
{
    return QStringLiteral("Координаты центра тяжести: ") + CoordinatesText(centre);
}

QString NearestAnswerLine(const TMaterialPoint &nearest)
{
    return QStringLiteral("Искомая точка с координатами: ") + CoordinatesText(nearest);
}

} // namespace Mechanics
