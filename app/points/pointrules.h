// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>

#include <cstdint>

// The mechanics of the task, free of widgets: the material points, the markers' rules and
// texts, and the centre search.
namespace Mechanics {

// One material point: X and Y in pixels of the drawing panel, Z typed by the user (at least 1).
struct TMaterialPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Z = 0;

    friend bool operator==(const TMaterialPoint &, const TMaterialPoint &) = default;
};

// A marker's diameter for a Z value: 15 less Z/15 (truncated), kept within 4..40, so that
// distant points look smaller.
std::int32_t MarkerSize(std::int32_t z);

// The markers' fills: every point marker is white, the one nearest to the centre of the last
// search red, and the centre marker green.
inline constexpr QColor MarkerWhite{255, 255, 255};
inline constexpr QColor NearestRed{255, 0, 0};
inline constexpr QColor CentreGreen{0, 128, 0};

// The tooltip of point n's marker: x, y, z and the point's number, one per line.
QString PointHintText(const TMaterialPoint &p, int n);

// The tooltip of the centre marker: x, y and z, one per line.
QString CentreHintText(const TMaterialPoint &c);

// What a screen reader calls the markers: point n's, the same point's while it is the one
// nearest to the centre (red), and the centre's.
QString PointName(int n);
QString NearestPointName(int n);
QString CentreName();

// What a screen reader says once point n is placed or re-sized: its number and coordinates.
QString PointAnnouncement(const TMaterialPoint &p, int n);

} // namespace Mechanics
