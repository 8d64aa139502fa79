// SPDX-License-Identifier: GPL-3.0-or-later
#include "apptitle.h"

#include <QCoreApplication>

namespace Toolkit {

QString ApplicationTitleFromPath(const QString &programPath)
{
    // Both searches give -1 when the path has no separator, so the name then starts at 0.
    const qsizetype lastSeparator =
        std::max(programPath.lastIndexOf(u'/'), programPath.lastIndexOf(u'\\'));
    QString name = programPath.mid(lastSeparator + 1);
    if (const qsizetype dot = name.indexOf(u'.'); dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return name;
    // The first character keeps its case: /opt/myAPP.v2.exe is cut to myAPP and gives myapp.
    return name.left(1) + name.mid(1).toLower();
}

QString ApplicationTitle()
{
    // Fixed once, like the program file it comes from. The browser runs no program file: there
    // the title comes from the file the build named the program, as centroid.exe gives it.
#ifdef CENTROID_PROGRAM_FILE
    static const QString title = ApplicationTitleFromPath(QStringLiteral(CENTROID_PROGRAM_FILE));
#else
    static const QString title = ApplicationTitleFromPath(QCoreApplication::applicationFilePath());
#endif
    return title;
}

} // namespace Toolkit
