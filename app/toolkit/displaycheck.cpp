// SPDX-License-Identifier: GPL-3.0-or-later
#include "displaycheck.h"

#include <QByteArray>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace Toolkit {

namespace {

// A message with copies of its context, which may name a plugin that is unloaded later.
struct HeldMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};

const char *OrNull(const QByteArray &text)
{
    return text.isNull() ? nullptr : text.constData();
}

std::mutex heldMutex;
std::vector<HeldMessage> heldMessages;
QtMessageHandler passOn = nullptr;
QString programName;

// Hands the held messages to the handler that was installed before; heldMutex is locked.
void PassOnHeld()
{
    for (const HeldMessage &message : heldMessages) {
        const QMessageLogContext context(OrNull(message.file), message.line,
                                         OrNull(message.function), OrNull(message.category));
        passOn(message.type, context, message.text);
    }
    heldMessages.clear();
}

QString PlatformFailure(const QString &platform, bool installed, const QByteArray &x11Display,
                        const QByteArray &waylandDisplay)
{
    if (!installed)
        return QStringLiteral("the platform %1 is not installed").arg(platform);
    if (platform == QLatin1String("xcb"))
        return x11Display.isEmpty() ? QStringLiteral("no X display (DISPLAY is not set)")
                                    : QStringLiteral("no X display at DISPLAY=%1")
                                          .arg(QString::fromLocal8Bit(x11Display));
    if (platform.startsWith(QLatin1String("wayland")))
        return waylandDisplay.isEmpty()
                   ? QStringLiteral("no Wayland compositor (WAYLAND_DISPLAY is not set)")
                   : QStringLiteral("no Wayland compositor at WAYLAND_DISPLAY=%1")
                         .arg(QString::fromLocal8Bit(waylandDisplay));
    return QStringLiteral("the platform %1 could not start").arg(platform);
}

// The line printed when no display can be opened, from the platforms that Qt's notes say it
// tried and the displays the environment names.
QString DisplayFailureLine(const QStringList &qtPlatformNotes, const QByteArray &x11Display,
                           const QByteArray &waylandDisplay)
{
    // Qt's note for each platform it tried: Could not load (or find) the Qt platform plugin "xcb"
    static const QRegularExpression tried(
        QStringLiteral("^Could not (load|find) the Qt platform plugin \"([^\"]+)\""));
    QStringList failures;
    for (const QString &note : qtPlatformNotes) {
        const QRegularExpressionMatch match = tried.match(note);
        if (!match.hasMatch())
            continue;
        const QString failure = PlatformFailure(match.captured(2), match.captured(1) == u"load",
                                                x11Display, waylandDisplay);
        if (!failures.contains(failure))
            failures.append(failure);
    }
    if (failures.isEmpty())
        failures.append(QStringLiteral("no Qt platform could start"));
    return QStringLiteral("%1: cannot open a display: %2").arg(programName, failures.join(u"; "));
}

[[noreturn]] void ReportNoDisplay()
{
    QStringList notes;
    for (const HeldMessage &message : heldMessages)
        if (message.category == "qt.qpa.plugin")
            notes.append(message.text);
    const QString line = DisplayFailureLine(notes, qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"));
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
    std::fflush(stderr);
    // The application object is half made: nothing of it may run on the way out.
    std::_Exit(1);
}

void Hold(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const std::lock_guard lock(heldMutex);
    if (type == QtFatalMsg) {
        // Qt's words when none of the platforms it tried could connect to a display.
        if (text.contains(QLatin1String("no Qt platform plugin could be initialized")))
            ReportNoDisplay();
        PassOnHeld();
        passOn(type, context, text);
        return;
    }
    heldMessages.push_back({type, QByteArray(context.file), QByteArray(context.function),
                            QByteArray(context.category), context.line, text});
}

} // namespace

DisplayCheck::DisplayCheck(const char *programPath)
{
    programName = QFileInfo(QString::fromLocal8Bit(programPath)).fileName();
    previousHandler = qInstallMessageHandler(Hold);
    passOn = previousHandler;
}

DisplayCheck::~DisplayCheck()
{
    Release();
}

void DisplayCheck::Release()
{
    if (released)
        return;
    released = true;
    qInstallMessageHandler(previousHandler);
    const std::lock_guard lock(heldMutex);
    PassOnHeld();
}

} // namespace Toolkit
