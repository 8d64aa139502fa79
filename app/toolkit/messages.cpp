// SPDX-License-Identifier: GPL-3.0-or-later
#include "messages.h"

#include "apptitle.h"

#include <QMessageBox>

namespace Toolkit {

void MessageBox(const QString &text, const QString &caption)
{
    // Without a parent the box is application-modal and centred on the screen.
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
    box.exec();
}

void ShowMessage(const QString &text)
{
    MessageBox(text, ApplicationTitle());
}

} // namespace Toolkit
