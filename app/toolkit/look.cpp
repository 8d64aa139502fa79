// SPDX-License-Identifier: GPL-3.0-or-later
#include "look.h"

#include "resources/centroid.xpm"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFrame>

#include <cstdio>

namespace Toolkit {

namespace {

struct FormFace {
    QString family;
    bool installed;
};

FormFace ChooseFormFace()
{
    // Western editions of Windows have "MS Sans Serif" without Cyrillic letters: Qt would draw
    // those in a fallback face of other widths, and the texts would overflow their boxes.
    const QStringList families = QFontDatabase::families();
    const QString designed = QStringLiteral("MS Sans Serif");
    if (families.contains(designed) &&
        QFontDatabase::writingSystems(designed).contains(QFontDatabase::Cyrillic))
        return {designed, true};
    const QString metricCompatible = QStringLiteral("Liberation Sans");
    if (families.contains(metricCompatible))
        return {metricCompatible, true};
    std::fprintf(stderr,
                 "%s: neither MS Sans Serif with Cyrillic letters nor Liberation Sans is "
                 "installed: the texts are drawn in another face and may not fit their boxes\n",
                 qPrintable(QCoreApplication::applicationName()));
    return {metricCompatible, false};
}

// One face, chosen once from the installed ones: a list whose first family is missing makes
// Qt ask fontconfig for the fallbacks of that family for every font size, a large part of the
// start-up time.
const FormFace &TheFormFace()
{
    static const FormFace face = ChooseFormFace();
    return face;
}

} // namespace

QFont FormFont(int pixelHeight)
{
    QFont font;
    font.setFamilies({TheFormFace().family});
    font.setPixelSize(pixelHeight);
    return font;
}

bool FormFaceInstalled()
{
    return TheFormFace().installed;
}

QStringList CarriedFonts()
{
    QStringList files;
    const QString named = QStringLiteral(CENTROID_CARRIED_FONTS);
    for (const QString &file : named.split(u',', Qt::SkipEmptyParts))
        files << (file.startsWith(u':') ? file
                                        : QCoreApplication::applicationDirPath() + u'/' + file);
    return files;
}

QStringList AddFonts(const QStringList &files)
{
    QStringList failures;
    for (const QString &file : files) {
        if (QFontDatabase::addApplicationFont(file) != -1)
            continue;
        failures << QStringLiteral("cannot load the font %1: %2")
                        .arg(file, QFile::exists(file) ? QStringLiteral("not a font it can read")
                                                       : QStringLiteral("no such file"));
    }
    return failures;
}

bool AddProgramFonts()
{
    const QStringList failures = AddFonts(CarriedFonts());
    for (const QString &failure : failures)
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                     qPrintable(failure));
    return failures.isEmpty();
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
