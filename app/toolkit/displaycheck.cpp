// SPDX-License-Identifier: GPL-3.0-or-later
#include "displaycheck.h"

#include <QByteArray>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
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

// Whether a held message is a platform plugin's own note that it could not reach its display,
// in the words of Qt 6.4 to 6.8: "could not connect to display :1" (X11, category qt.qpa.xcb),
// "Failed to create wl_display (No such file or directory)" (Wayland).
bool IsDisplayNote(const QString &platform, const HeldMessage &message)
{
    if (platform == QLatin1String("xcb"))
        return message.category == "qt.qpa.xcb" &&
               message.text.startsWith(QLatin1String("could not connect to display"));
    if (platform.startsWith(QLatin1String("wayland")))
        return message.text.startsWith(QLatin1String("Failed to create wl_display"));
    return false;
}

// Why a platform that Qt tried did not start, when that is the missing display (or the
// platform's absence); nothing when it failed for another reason, such as a library it needs.
std::optional<QString> PlatformFailure(const QString &platform, bool installed, bool displayNoted,
                                       const QByteArray &x11Display,
                                       const QByteArray &waylandDisplay)
{
    if (!installed)
        return QStringLiteral("the platform %1 is not installed").arg(platform);
    if (!displayNoted)
        return std::nullopt;
    if (platform == QLatin1String("xcb"))
        return x11Display.isEmpty() ? QStringLiteral("no X display (DISPLAY is not set)")
                                    : QStringLiteral("no X display at DISPLAY=%1")
                                          .arg(QString::fromLocal8Bit(x11Display));
    return waylandDisplay.isEmpty()
               ? QStringLiteral("no Wayland compositor (WAYLAND_DISPLAY is not set)")
               : QStringLiteral("no Wayland compositor at WAYLAND_DISPLAY=%1")
                     .arg(QString::fromLocal8Bit(waylandDisplay));
}

// The line printed when no display can be opened, from the platforms that Qt's notes say it
// tried and the displays the environment names; nothing when a platform failed for a reason
// other than its display, which only Qt's own notes can tell.
std::optional<QString> DisplayFailureLine(const std::vector<HeldMessage> &messages,
                                          const QByteArray &x11Display,
                                          const QByteArray &waylandDisplay)
{
    // Qt's note for each platform it tried: Could not load (or find) the Qt platform plugin "xcb"
    static const QRegularExpression tried(
        QStringLiteral("^Could not (load|find) the Qt platform plugin \"([^\"]+)\""));
    QStringList failures;
    for (const HeldMessage &note : messages) {
        const QRegularExpressionMatch match =
            note.category == "qt.qpa.plugin" ? tried.match(note.text) : QRegularExpressionMatch();
        if (!match.hasMatch())
            continue;
        const QString platform = match.captured(2);
        const bool displayNoted =
            std::any_of(messages.begin(), messages.end(), [&](const HeldMessage &message) {
                return IsDisplayNote(platform, message);
            });
        const std::optional<QString> failure = PlatformFailure(
            platform, match.captured(1) == u"load", displayNoted, x11Display, waylandDisplay);
        if (!failure)
            return std::nullopt;
        if (!failures.contains(*failure))
            failures.append(*failure);
    }
    if (failures.isEmpty())
        return std::nullopt;
    return QStringLiteral("%1: cannot open a display: %2").arg(programName, failures.join(u"; "));
}

// Ends a start that no platform survived, with exit code 1 and without Qt's abort: in one line
// when the display is the cause, or else with Qt's held notes and its own explanation, as Qt
// prints them. heldMutex is locked.
[[noreturn]] void EndFailedStart(const QMessageLogContext &context, const QString &explanation)
{
    const std::optional<QString> line =
        DisplayFailureLine(heldMessages, qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"));
    if (line) {
        std::fprintf(stderr, "%s\n", line->toLocal8Bit().constData());
    } else {
        PassOnHeld();
        passOn(QtFatalMsg, context, explanation);
    }
    std::fflush(stdout);
    std::fflush(stderr);
    // The application object is half made: nothing of it may run on the way out.
    std::_Exit(1);
}

void Hold(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const std::lock_guard lock(heldMutex);
    if (type == QtFatalMsg) {
        // Qt's words when none of the platforms it tried could start.
        if (text.contains(QLatin1String("no Qt platform plugin could be initialized")))
            EndFailedStart(context, text);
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
