// SPDX-License-Identifier: GPL-3.0-or-later
#include "boxwatcher.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QPointer>
#include <QTest>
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
                               [this, shown = QPointer<QMessageBox>(box),
                                deadline = QDeadlineTimer(PatienceMs)] { Close(shown, deadline); });
    }
    return false;
}

void BoxWatcher::Close(QMessageBox *box, QDeadlineTimer deadline, bool settled)
{
    if (!box || !box->isVisible())
        return;
    // A picture or a key needs the box in front, as the user has it: as Qt's own message box
    // tests do, a key waits until the box is the active modal widget and has the keyboard.
    const bool ready =
        (!keepPictures_ || box->isActiveWindow()) &&
        (!closeKey_ || (QApplication::activeModalWidget() == box && box->isActiveWindow() &&
                        QGuiApplication::focusWindow() == box->windowHandle()));
    if (!ready && !deadline.hasExpired()) {
        QTimer::singleShot(10, this, [this, shown = QPointer<QMessageBox>(box), deadline] {
            Close(shown, deadline);
        });
        return;
    }
    // What the box's activation queued (its screen reader announcement) runs first, as it does
    // before any key a user can press. On Linux Qt runs timers after the queued calls; on
    // Windows a short timer is itself a queued event and may come ahead of them.
    if (ready && !settled) {
        QTimer::singleShot(0, this, [this, shown = QPointer<QMessageBox>(box), deadline] {
            Close(shown, deadline, true);
        });
        return;
    }
    Record(box);
    if (!ready)
        return GiveUp(
            box,
            QStringLiteral("did not become the active modal window within %1 ms").arg(PatienceMs));
    if (closeKey_)
        return SendKey(box, *closeKey_);
    box->buttons().constFirst()->click();
}

void BoxWatcher::Record(QMessageBox *box)
{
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
}

void BoxWatcher::SendKey(QMessageBox *box, Qt::Key key)
{
    // One key, as the user presses it once: a box that it leaves open fails the test.
    const QPointer<QMessageBox> shown(box);
    QTest::keyClick(box->windowHandle(), key);
    if (shown && shown->isVisible())
        return GiveUp(shown, QStringLiteral("did not close on its key"));
    // The key ended the box's event loop, but keyClick's own processEvents() took the event
    // dispatcher's interrupt and its wake-up with it. Qt's Windows dispatcher (6.4) runs this
    // timer from its posted events before it waits, so the box's loop would then wait for a
    // message that only the next unrelated timer brings (the pixmap cache's, 30 s later, or
    // none). Interrupt again what the box's exit interrupted; elsewhere it changes nothing.
    QAbstractEventDispatcher::instance()->interrupt();
}

void BoxWatcher::GiveUp(QMessageBox *box, const QString &why)
{
    const QString message = QStringLiteral("the message box \"%1\" %2").arg(box->text(), why);
    box->buttons().constFirst()->click();
    QTest::qFail(qPrintable(message), __FILE__, __LINE__);
}

} // namespace TestSupport
