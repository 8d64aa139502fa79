// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Toolkit {

// The title a program file's name gives: the name without its folders ('/' or '\'), cut at its
// first dot, and every character after the first in lower case.
QString ApplicationTitleFromPath(const QString &programPath);

// The running program's title: the caption of its plain messages and of the error report.
QString ApplicationTitle();

} // namespace Toolkit
