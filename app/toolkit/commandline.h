// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

namespace Toolkit {

// Answers --help and --version on stdout before the application object exists, so that they
// need no display. Returns the exit code when the command line asks for one of them, or
// nothing when the program is to start; other arguments are ignored.
std::optional<int> AnswerCommandLine(int argc, char **argv);

} // namespace Toolkit
