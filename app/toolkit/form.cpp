// SPDX-License-Identifier: GPL-3.0-or-later
#include "form.h"

#include "look.h"
#include "webpage.h"
#include "workarounds/mutterplacement.h"

#include <QApplication>
#include <QStyleHints>

namespace Toolkit {

bool DesktopPlacesWindows()
{
    // The prefix also matches variants such as wayland-egl; under XWayland the platform is xcb, so
    // this is false.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void SetUpForm(QWidget *form, const QString &caption, QPoint framePosition, QSize clientSize)
{
    form->setWindowTitle(caption);
    form->setWindowIcon(AppIcon());
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, FormColour);
    form->setPalette(palette);
    form->setAutoFillBackground(true);
    form->setFont(FormFont(11));
    form->resize(clientSize);
    // For a top-level window move() places the frame, while resize() sets the area inside it.
    form->move(framePosition);
}

void ShowAtDesignedSize(QWidget *form)
{
    // The browser shows a plain window full screen; the program's windows keep their size, and
    // its page grows to hold them.
    if (QGuiApplication::styleHints()->showIsFullScreen()) {
        form->setVisible(true);
        MakeRoomInPage(form->frameGeometry());
    } else {
        form->show();
    }
}

void ShowForm(QWidget *form)
{
    if (form->isHidden() && form->parentWidget() && DesktopPlacesWindows())
        ShowTitleBarFirst(form);
    else
        ShowAtDesignedSize(form);
    form->raise();
    form->activateWindow();
}

} // namespace Toolkit
