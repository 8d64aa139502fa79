// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace Toolkit {

namespace {

// What a screen reader sees appear with each message: an object with no widget, so that it is
// never drawn and neither the mouse nor the keyboard can reach it.
class Announcer : public QObject {
public:
    using QObject::QObject;
    QString message;
    bool shown = false;
};

QPointer<Announcer> TheAnnouncer;

class AnnouncerInterface : public QAccessibleObject {
public:
    explicit AnnouncerInterface(Announcer *announcer)
        : QAccessibleObject(announcer)
    {
    }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(qApp);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? announcer()->message : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !announcer()->shown;
        return state;
    }

private:
    Announcer *announcer() const { return static_cast<Announcer *>(object()); }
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
    if (object && object == TheAnnouncer)
        return new AnnouncerInterface(TheAnnouncer);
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
    if (!TheAnnouncer) {
        TheAnnouncer = new Announcer(qApp);
        TheAnnouncer->setObjectName(QStringLiteral("announcement"));
    }
    TheAnnouncer->message = Sentences(message);
    TheAnnouncer->shown = true;
    QAccessibleEvent shown(TheAnnouncer.data(), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace Toolkit
