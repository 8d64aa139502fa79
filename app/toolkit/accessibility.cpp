// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace Toolkit {

namespace {

// The screen readers' status line, like a web page's live status region: an object with no
// widget, so that it is never drawn and neither the mouse nor the keyboard can reach it. It holds
// the notification that shows each message; a screen reader reads a notification in a status
// line without calling it one.
class StatusLine : public QObject {
public:
    explicit StatusLine(QObject *parent)
        : QObject(parent)
        , notification(new QObject(this))
    {
        notification->setObjectName(QStringLiteral("announcement"));
    }
    QObject *notification;
    QString message;
    bool shown = false;
};

QPointer<StatusLine> TheStatusLine;

// The status line and its notification, as a screen reader sees them.
class StatusInterface : public QAccessibleObject {
public:
    StatusInterface(QObject *object, QAccessible::Role role)
        : QAccessibleObject(object)
        , role_(role)
    {
    }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(IsLine() ? qApp : object()->parent());
    }
    int childCount() const override { return IsLine() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override
    {
        return IsLine() && index == 0 ? QAccessible::queryAccessibleInterface(Line()->notification)
                                      : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return IsLine() && child && child->object() == Line()->notification ? 0 : -1;
    }
    QString text(QAccessible::Text t) const override
    {
        return !IsLine() && t == QAccessible::Name ? Line()->message : QString();
    }
    QAccessible::Role role() const override { return role_; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !Line()->shown;
        return state;
    }

private:
    bool IsLine() const { return role_ == QAccessible::StatusBar; }
    StatusLine *Line() const
    {
        return static_cast<StatusLine *>(IsLine() ? object() : object()->parent());
    }
    QAccessible::Role role_;
};

// A frame inside a window: a panel while it holds controls, else a bevel, a drawn border that
// only takes up space (a filler).
class InnerFrameInterface : public QAccessibleWidget {
public:
    explicit InnerFrameInterface(QWidget *frame)
        : QAccessibleWidget(frame)
    {
    }
    QAccessible::Role role() const override
    {
        const bool holdsControls =
            widget()->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
        return holdsControls ? QAccessible::Grouping : QAccessible::Client;
    }
};

QAccessibleInterface *RoleFactory(const QString &className, QObject *object)
{
    if (TheStatusLine && object == TheStatusLine)
        return new StatusInterface(object, QAccessible::StatusBar);
    if (TheStatusLine && object == TheStatusLine->notification)
        return new StatusInterface(object, QAccessible::Notification);
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    // Only the classes Qt itself would give a generic interface: QMessageBox, QLabel and the
    // others derived from them keep Qt's own.
    if (className == u"QWidget" && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == u"QFrame" && !widget->isWindow())
        return new InnerFrameInterface(widget);
    return nullptr;
}

QString Sentences(const QString &message)
{
    QStringList sentences;
    for (const QString &line : message.split(u'\n', Qt::SkipEmptyParts)) {
        const QString sentence = line.simplified();
        if (!sentence.isEmpty())
            sentences << sentence;
    }
    return sentences.join(QStringLiteral(". "));
}

} // namespace

void InstallAccessibleRoles()
{
    QAccessible::installFactory(RoleFactory);
}

void Announce(const QString &message)
{
    if (!TheStatusLine)
        TheStatusLine = new StatusLine(qApp);
    TheStatusLine->message = Sentences(message);
    TheStatusLine->shown = true;
    // Screen readers keep the names they have read (AT-SPI's client library caches them, and
    // Orca 48 reads through that cache): without this event each notification would repeat
    // the first message.
    QAccessibleEvent renamed(TheStatusLine->notification, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent shown(TheStatusLine->notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace Toolkit
