// SPDX-License-Identifier: GPL-3.0-or-later
#include "boxwatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace TestSupport {

bool BoxSeen::ShownLiterally() const
{
    return textFormat == Qt::PlainText ||
           (textFormat == Qt::AutoText && !Qt::mightBeRichText(text));
}

BoxWatcher::BoxWatcher()
{
    qApp->installEventFilter(this);
}

BoxWatcher::~BoxWatcher()
{
    qApp->removeEventFilter(this);
}

std::vector<BoxSeen> BoxWatcher::Take()
{
    return std::exchange(seen, {});
}

bool BoxWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (auto *box = qobject_cast<QMessageBox *>(watched))
            QTimer::singleShot(0, this,
                               [this, shown = QPointer<QMessageBox>(box)] { Close(shown); });
    }
    return false;
}

void BoxWatcher::Close(QMessageBox *box)
{
    if (!box || !box->isVisible())
        return;
    if (keepPictures_ && !box->isActiveWindow()) {
        QTimer::singleShot(10, this, [this, shown = QPointer<QMessageBox>(box)] { Close(shown); });
        return;
    }
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(box);
    BoxSeen record;
    record.caption = box->windowTitle();
    record.text = box->text();
    record.icon = box->icon();
    record.textFormat = box->textFormat();
    record.role = read->role();
    record.accessibleName = read->text(QAccessible::Name);
    record.accessibleValue = read->text(QAccessible::Value);
    record.transientParent = box->windowHandle()->transientParent();
    record.frame = box->frameGeometry();
    for (QAbstractButton *button : box->buttons())
        record.buttons << button->text();
    for (int i = 0; i < read->childCount(); ++i) {
        QAccessibleInterface *child = read->child(i);
        if (child->role() == QAccessible::StaticText && !child->state().invisible)
            record.labels << child->text(QAccessible::Name);
    }
    if (keepPictures_)
        record.picture = box->grab().toImage();
    seen.push_back(record);
    box->buttons().constFirst()->click();
}

} // namespace TestSupport
