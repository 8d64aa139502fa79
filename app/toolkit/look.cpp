// SPDX-License-Identifier: GPL-3.0-or-later
#include "look.h"

#include "resources/centroid.xpm"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFrame>

namespace Toolkit {

namespace {

QString FormFamily()
{
    // Western editions of Windows have "MS Sans Serif" without Cyrillic letters: Qt would draw
    // those in a fallback face of other widths, and the texts would overflow their boxes.
    const QString designed = QStringLiteral("MS Sans Serif");
    if (QFontDatabase::families().contains(designed) &&
        QFontDatabase::writingSystems(designed).contains(QFontDatabase::Cyrillic))
        return designed;
    return QStringLiteral("Liberation Sans");
}

} // namespace

QFont FormFont(int pixelHeight)
{
    // One family, chosen once from the installed ones: a list whose first family is missing
    // makes Qt ask fontconfig for the fallbacks of that family for every font size, a large
    // part of the start-up time.
    static const QString family = FormFamily();
    QFont font;
    font.setFamilies({family});
    font.setPixelSize(pixelHeight);
    return font;
}

void AddProgramFonts()
{
    // The Windows packages carry Liberation Sans in a folder beside the program, since Windows
    // has no font of its own that fits the design on every edition; the browser edition carries
    // it inside the program, as a resource.
    for (const QString &path :
         {QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"), QStringLiteral(":/fonts")}) {
        const QDir folder(path);
        for (const QString &file : folder.entryList({QStringLiteral("*.ttf")}, QDir::Files))
            QFontDatabase::addApplicationFont(folder.filePath(file));
    }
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
