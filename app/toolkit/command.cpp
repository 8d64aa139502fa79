// SPDX-License-Identifier: GPL-3.0-or-later
#include "command.h"

namespace Toolkit {

Command::Command(const QString &caption, QObject *parent)
    : QAction(caption, parent)
{
    // User triggers join Click() at Clicked; the checked argument of triggered is dropped.
    connect(this, &QAction::triggered, this, &Command::Clicked);
}

} // namespace Toolkit
