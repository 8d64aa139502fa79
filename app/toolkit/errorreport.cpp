#include "errorreport.h"

#include "apptitle.h"

#include <QMessageBox>

namespace Toolkit {

QString ErrorReportText(const QString &message)
{
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

void ShowException(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), ErrorReportText(message),
                    QMessageBox::Ok);
    box.exec();
}

} // namespace Toolkit
