// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "points/pointrules.h"

#include <QString>

#include <span>

namespace Mechanics {

// The centre of gravity of equally heavy points: the mean of each coordinate, rounded to the
// nearest integer with halves going to the even one. Requires at least one point.
TMaterialPoint CentreOfGravity(std::span<const TMaterialPoint> points);

// The number (from 1) of the point nearest to the centre in 3-D; among equally near points the
// one with the highest number. Requires at least one point.
int NearestPoint(const TMaterialPoint &centre, std::span<const TMaterialPoint> points);

// The first line of the answer: the centre's coordinates.
QString CentreAnswerLine(const TMaterialPoint &centre);
// The second line of the answer: the nearest point's coordinates.
QString NearestAnswerLine(const TMaterialPoint &nearest);

} // namespace Mechanics
