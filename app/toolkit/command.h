// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAction>

namespace Toolkit {

// A toolbar command whose programmatic Click() runs its handler whatever its enabled state;
// the user can trigger it only while it is enabled. Clicked's receivers catch their own
// failures: no exception may pass through Qt's signal code.
class Command : public QAction {
    Q_OBJECT
public:
    Command(const QString &caption, QObject *parent);

    void Click() { emit Clicked(); }

signals:
    void Clicked();
};

} // namespace Toolkit
