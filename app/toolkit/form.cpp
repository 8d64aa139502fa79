// SPDX-License-Identifier: GPL-3.0-or-later
#include "form.h"

#include "accessibility.h"
#include "appstyle.h"
#include "resources/centroid.xpm"

#include <QApplication>
#include <QFontDatabase>
#include <QFrame>

namespace Toolkit {

QFont FormFont(int pixelHeight)
{
    // One family, chosen once from the installed ones: a list whose first family is missing
    // makes Qt ask fontconfig for the fallbacks of that family for every font size, a large
    // part of the start-up time.
    static const QString family =
        QFontDatabase::families().contains(QStringLiteral("MS Sans Serif"))
            ? QStringLiteral("MS Sans Serif")
            : QStringLiteral("Liberation Sans");
    QFont font;
    font.setFamilies({family});
    font.setPixelSize(pixelHeight);
    return font;
}

QIcon AppIcon()
{
    // Built from pixels compiled in: loading an image file would make Qt look through its image
    // format plugins while the program starts.
    return QIcon(QPixmap::fromImage(QImage(centroid_xpm)));
}

void SetUpApplication()
{
    InstallAppStyle();
    InstallAccessibleRoles();
    // The system's own texts (message boxes, tooltips) in the windows' font, as on the desktop
    // the program was designed for; it also spares laying text out in a font no window uses.
    QApplication::setFont(FormFont(11));
    QApplication::setWindowIcon(AppIcon());
    // Lets the desktop match the windows to the installed entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(CENTROID_APP_ID));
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
    form->move(framePosition);
}

void ShowForm(QWidget *form)
{
    form->show();
    form->raise();
    form->activateWindow();
}

QFrame *MakeBevel(QWidget *parent, const QRect &bounds)
{
    auto *bevel = new QFrame(parent);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bevel->setLineWidth(1);
    bevel->setGeometry(bounds);
    return bevel;
}

void UseButtonFace(QWidget *control)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

} // namespace Toolkit
