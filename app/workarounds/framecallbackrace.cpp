// SPDX-License-Identifier: GPL-3.0-or-later
#include "framecallbackrace.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace Toolkit {

namespace {

#if QT_VERSION < QT_VERSION_CHECK(6, 4, 3)
// Takes a close request to the main window, which ends the program, as the end of the event loop,
// leaving the window shown.
class EndOnClose : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Close)
            return QObject::eventFilter(watched, event);
        event->ignore();
        QCoreApplication::exit(0);
        return true;
    }
};
#endif

} // namespace

int ExecAvoidingFrameCallbackRace(QWidget *mainWindow)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 4, 3)
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) &&
        mainWindow->windowHandle() != nullptr) {
        mainWindow->windowHandle()->installEventFilter(new EndOnClose(mainWindow));
        const int exitCode = QApplication::exec();
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        // The desktop removes the windows as the connection closes.
        std::_Exit(exitCode);
    }
#else
    Q_UNUSED(mainWindow);
#endif
    return QApplication::exec();
}

} // namespace Toolkit
