// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QKeyEvent;

namespace Toolkit {

// Space, Return or the keypad's Enter with no modifier: the keys that press the focused control
// (a toolbar button, or the drawing panel at its keyboard pointer).
bool IsPressKey(const QKeyEvent &key);

} // namespace Toolkit
