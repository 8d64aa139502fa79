#pragma once

#include <QString>

#include <exception>

namespace Toolkit {

// The report's text: the message, with a full stop added when it is not empty and its last
// character has a higher code than the full stop.
QString ErrorReportText(const QString &message);

// The standard error report: a modal box with the stop icon, the application title as caption,
// the message and one OK button.
void ShowException(const QString &message);

// Runs an event handler so that no exception reaches Qt: a failure ends the handler and is shown
// in the standard error report, and the program goes on.
template <typename Handler> void Guarded(Handler &&handler) noexcept
{
    try {
        handler();
    } catch (const std::exception &failure) {
        ShowException(QString::fromUtf8(failure.what()));
    } catch (...) {
        ShowException(QStringLiteral("Unknown failure"));
    }
}

} // namespace Toolkit
