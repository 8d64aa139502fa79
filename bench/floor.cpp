// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for any Qt Widgets program: one plain window with a label, nothing else. Start-up
// time and memory of the program are compared with this.
#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Hello"));
    // Not show(): the browser's platform would show a plain window full screen, where this floor
    // is, as everywhere, a window at its own size.
    label.setVisible(true);
    return QApplication::exec();
}
