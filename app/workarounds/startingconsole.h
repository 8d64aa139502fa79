// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Toolkit {

// Makes stdout and stderr reach the console the program was started from, before it answers
// on them (--help, --version). Does nothing where they already lead somewhere. False when stdout
// led nowhere and could not be given that console: the answer cannot be written.
bool UseStartingConsole();

} // namespace Toolkit
