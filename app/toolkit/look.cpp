// SPDX-License-Identifier: GPL-3.0-or-later
#include "look.h"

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
