// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <optional>

namespace Toolkit {

// Answers --help and --version on stdout before the application object exists, so that they
// need no display. Returns the exit code when the command line asks for one of them (1 when the
// answer could not be written), or nothing when the program is to start; other arguments are
// ignored.
std::optional<int> AnswerCommandLine(int argc, char **argv);

// Flushes a stream the program has written its answer to. When some of it was lost (a full
// disk, a closed file), says so in one line on stderr, "PROGRAM: write error: REASON" as GNU
// programs do, and returns false: the program then exits with 1 in place of reporting success.
bool FlushOrReport(std::FILE *stream, const char *programName);

} // namespace Toolkit
