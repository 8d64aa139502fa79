// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"

#include "workarounds/startingconsole.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Toolkit {

namespace {

void Print(const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
}

} // namespace

std::optional<int> AnswerCommandLine(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QCommandLineParser parser;
    // A single-dash word (-reverse) is one unknown option, never letters such as -v.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Finds the centre of gravity of a set of material points placed with\n"
                       "the mouse, and the point of the set nearest to it. The platform is\n"
                       "chosen with QT_QPA_PLATFORM, as for every Qt program."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and exits."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version and exits."));
    parser.addOption(help);
    parser.addOption(version);
    // Any other argument is ignored, so the parser's complaints about them do not count.
    parser.parse(arguments);
    if (!parser.isSet(help) && !parser.isSet(version))
        return std::nullopt;
    // The help's usage line names the program as it was called, from the core application.
    int coreArgc = argc;
    const QCoreApplication core(coreArgc, argv);
    // Nowhere to answer, nor to say so: a started program's caller sees the exit code alone.
    if (!UseStartingConsole())
        return 1;
    if (parser.isSet(help))
        Print(parser.helpText());
    else
        Print(QStringLiteral("centroid %1\n").arg(QStringLiteral(CENTROID_VERSION)));
    const QByteArray programName = QFileInfo(arguments.first()).fileName().toLocal8Bit();
    return FlushOrReport(stdout, programName.constData()) ? 0 : 1;
}

bool FlushOrReport(std::FILE *stream, const char *programName)
{
    errno = 0;
    const bool flushed = std::fflush(stream) == 0;
    if (flushed && std::ferror(stream) == 0)
        return true;
    // A write that failed before the flush may have left no reason behind; then none is told.
    const int reason = flushed ? 0 : errno;
    if (reason != 0)
        std::fprintf(stderr, "%s: write error: %s\n", programName, std::strerror(reason));
    else
        std::fprintf(stderr, "%s: write error\n", programName);
    return false;
}

} // namespace Toolkit
