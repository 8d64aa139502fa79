// SPDX-License-Identifier: GPL-3.0-or-later
#include "command.h"

#include "errorreport.h"

#include <QWidget>

namespace Toolkit {

Command::Command(const QString &caption, QObject *parent)
    : QAction(caption, parent)
{
    // A failure is reported over the window that holds the command.
    connect(this, &QAction::triggered, this, [this] {
        Guarded(qobject_cast<QWidget *>(this->parent()), [this] { emit Clicked(); });
    });
}

} // namespace Toolkit
