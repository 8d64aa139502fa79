// SPDX-License-Identifier: GPL-3.0-or-later
#include "errorreport.h"

#include "apptitle.h"
#include "messages.h"

namespace Toolkit {

QString ErrorReportText(const QString &message)
{
    // The added full stop is kept on purpose (tst_apptitle reportText).
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

void ShowErrorReport(const QString &message, QWidget *owner)
{
    OwnedMessageBox box(QMessageBox::Critical, ApplicationTitle(), ErrorReportText(message), owner);
    // The message quotes what the user typed or pasted: show it as it is, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace Toolkit
