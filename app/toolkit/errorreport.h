// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <stdexcept>

class QWidget;

namespace Toolkit {

// A failure with a message for the user. The message is kept whole: what() is a C string and
// would end at a null character that a pasted text can hold.
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString &message)
        : std::runtime_error(message.toStdString())
        , message_(message)
    {
    }
    const QString &Message() const { return message_; }

private:
    QString message_;
};

// The report's text: the message, with a full stop added when it is not empty and its last
// character has a higher code than the full stop.
QString ErrorReportText(const QString &message);

// The standard error report: a modal box with the stop icon, the application title as caption,
// the message and one OK button; owned by the given window (the active one if none).
void ShowErrorReport(const QString &message, QWidget *owner = nullptr);

// Runs an event handler of a control of the owner's window so that no exception reaches Qt: a
// failure ends the handler and is shown in the standard error report over that window, and the
// program goes on.
template <typename Handler> void Guarded(QWidget *owner, Handler &&handler) noexcept
{
    try {
        handler();
    } catch (const Failure &failure) {
        ShowErrorReport(failure.Message(), owner);
    } catch (const std::exception &failure) {
        ShowErrorReport(QString::fromUtf8(failure.what()), owner);
    } catch (...) {
        ShowErrorReport(QStringLiteral("Unknown failure"), owner);
    }
}

} // namespace Toolkit
