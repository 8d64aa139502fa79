// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Toolkit {

// The application's message box: the given text and caption, one OK button, no icon; modal.
void MessageBox(const QString &text, const QString &caption);

// The plain message dialog: the application title as caption, no icon, one "OK" button,
// centred on the screen; modal.
void ShowMessage(const QString &text);

} // namespace Toolkit
