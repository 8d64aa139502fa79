// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QFrame;
class QLabel;

namespace OProge {

// The about window: how the program shows its answer.
class THelp : public QWidget {
    Q_OBJECT
public:
    explicit THelp(QWidget *parent = nullptr);

    QLabel *Label2; // the explanation
    QFrame *Bevel1; // the lowered frame around it
};

extern THelp *Help;

} // namespace OProge
