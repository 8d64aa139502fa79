// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include "toolbar.h"
#include "webpage.h"
#include "workarounds/lineeditruns.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

namespace Toolkit {

namespace {

// The screen readers' status line, like a web page's live status region: an object with no
// widget, so that it is never drawn and neither the mouse nor the keyboard can reach it. It holds
// the notification that shows each message, and the notification a text label with the message:
// screen readers read a notification's labels aloud and, as a flash message, on the braille line
// (Orca 43 takes the braille line from those labels alone, never from the notification's name).
// The three show while there is a message: an empty one leaves nothing for a screen reader.
class StatusLine : public QObject {
public:
    explicit StatusLine(QObject *parent)
        : QObject(parent)
        , notification(new QObject(this))
        , text(new QObject(notification))
    {
        notification->setObjectName(QStringLiteral("announcement"));
    }
    QObject *notification;
    QObject *text;
    QString message;
};

QPointer<StatusLine> TheStatusLine;

// One of the status line's objects, as a screen reader sees it: its parent, its one child if
// it has one, and its role. The three show while there is a message.
class StatusPartInterface : public QAccessibleObject {
public:
    StatusPartInterface(QObject *object, QObject *onlyChild, QAccessible::Role role)
        : QAccessibleObject(object)
        , onlyChild_(onlyChild)
        , role_(role)
    {
    }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    int childCount() const override { return onlyChild_ ? 1 : 0; }
    QAccessibleInterface *child(int index) const override
    {
        return onlyChild_ && index == 0 ? QAccessible::queryAccessibleInterface(onlyChild_)
                                        : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return onlyChild_ && child && child->object() == onlyChild_ ? 0 : -1;
    }
    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::Role role() const override { return role_; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = TheStatusLine->message.isEmpty();
        return state;
    }

private:
    QObject *onlyChild_;
    QAccessible::Role role_;
};

// The notification's text label, named by the message.
class NotificationTextInterface : public StatusPartInterface {
public:
    explicit NotificationTextInterface(QObject *text)
        : StatusPartInterface(text, nullptr, QAccessible::StaticText)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? TheStatusLine->message : QString();
    }
};

// A tool button on a toolbar. Qt's own interface for a tool button gives as its key binding only
// a shortcut set on the button, never its action's; this one gives the action's, and is the same
// button otherwise.
class ToolBarButtonInterface : public QAccessibleWidget {
public:
    explicit ToolBarButtonInterface(QToolButton *button)
        : QAccessibleWidget(button, QAccessible::PushButton)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && Button()->accessibleName().isEmpty())
            return Button()->text();
        if (t == QAccessible::Accelerator && Button()->defaultAction())
            return Button()->defaultAction()->shortcut().toString(QKeySequence::NativeText);
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = Button()->isDown();
        return state;
    }
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (Button()->isEnabled())
            names.prepend(pressAction());
        return names;
    }
    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction())
            Button()->click();
        else
            QAccessibleWidget::doAction(actionName);
    }
    QStringList keyBindingsForAction(const QString &actionName) const override
    {
        if (actionName == pressAction())
            return {text(QAccessible::Accelerator)};
        return QAccessibleWidget::keyBindingsForAction(actionName);
    }

private:
    QToolButton *Button() const { return static_cast<QToolButton *>(widget()); }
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

// Has a screen reader say a window's text once the window has become active after it showed:
// the desktop's own words for the window come first.
class ActivationAnnouncer : public QObject {
public:
    ActivationAnnouncer(QWidget *window, std::function<QString()> text, ShowingsTold told)
        : QObject(window)
        , text_(std::move(text))
        , told_(told)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A spontaneous show is the desktop's, as a minimised window comes back: not a showing.
        if (event->type() == QEvent::Show && !event->spontaneous() &&
            (told_ == ShowingsTold::Every || !done_)) {
            armed_ = true;
            // A window shown while it is still the active one is not activated again.
            QTimer::singleShot(0, this, [this] {
                if (static_cast<QWidget *>(parent())->isActiveWindow())
                    Tell();
            });
        }
        if (event->type() == QEvent::WindowActivate)
            // Once the activation is over and the focus has settled.
            QTimer::singleShot(0, this, [this] { Tell(); });
        return QObject::eventFilter(watched, event);
    }

private:
    void Tell()
    {
        if (!armed_ || !static_cast<QWidget *>(parent())->isVisible())
            return;
        armed_ = false;
        done_ = true;
        Announce(text_());
    }

    std::function<QString()> text_;
    ShowingsTold told_;
    bool armed_ = false;
    bool done_ = false;
};

// Orca 48 (Debian 13) on X11 reads the keys itself, beside the program, and at each press asks
// which window is active. When the program has already closed one of its windows on that press
// (Esc in About, Enter in a message box) and the desktop has activated another, Orca says that
// window's name, takes the control focused in it as read without reading it, and then drops the
// program's focus event for that control as a repeat: "Points frame", and nothing of the Z box.
// A focus event for the window and then for the control does not help: Orca drops the first as
// outdated by the second. So after a key closed one of the program's windows, the window that
// becomes active next has its focused control told once more, by name and value, as an
// announcement. Qt has announcements since 6.8; Orca 43 (Debian 12, Qt 6.4) takes the keys
// through the program, so sees the windows change in order and reads the focus itself. Orca 51
// trusts the active state it already knows at a key press and no longer misses the focus. To see
// that it is still needed: the screen-reader test's step "Esc closes About" fails without it.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
class FocusRetold : public QObject {
public:
    explicit FocusRetold(QObject *parent)
        : QObject(parent)
    {
        connect(qApp, &QGuiApplication::focusWindowChanged, this, &FocusRetold::FocusMoved);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::KeyPress:
            if (!windowAtKey_) {
                windowAtKey_ = QApplication::activeWindow();
                // Once the key has been handled.
                QTimer::singleShot(0, this, [this] { windowAtKey_ = nullptr; });
            }
            break;
        case QEvent::Hide:
            // Not a spontaneous hide: that is the desktop's, as the window is minimised.
            if (windowAtKey_ && watched == windowAtKey_ && !event->spontaneous())
                keyClosedWindow_ = true;
            break;
        case QEvent::WindowActivate:
            if (keyClosedWindow_ && event->spontaneous() && watched->isWidgetType() &&
                static_cast<QWidget *>(watched)->isWindow()) {
                keyClosedWindow_ = false;
                // Once the activation is over and the focus has settled.
                QTimer::singleShot(0, this, [window = QPointer(static_cast<QWidget *>(watched))] {
                    if (window && window->isActiveWindow() && window->focusWidget())
                        Tell(window->focusWidget());
                });
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The keyboard went to another program (or to a window that is none of the program's): the
    // reader sees that change itself, and the next activation of the program's windows, a click
    // back into it, comes in order too.
    void FocusMoved()
    {
        if (QApplication::activeWindow() == nullptr)
            keyClosedWindow_ = false;
    }

    static void Tell(QWidget *control)
    {
        QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(control);
        if (!interface)
            return;
        QStringList words;
        for (const QAccessible::Text part : {QAccessible::Name, QAccessible::Value}) {
            const QString text = interface->text(part).simplified();
            if (!text.isEmpty())
                words << text;
        }
        if (words.isEmpty())
            return;
#ifdef Q_OS_WASM
        SayInPage(words.join(u' '));
#else
        QAccessibleAnnouncementEvent told(control, words.join(u' '));
        QAccessible::updateAccessibility(&told);
#endif
    }

    QPointer<QWidget> windowAtKey_;
    bool keyClosedWindow_ = false;
};
#endif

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

QAccessibleInterface *AccessibleFactory(const QString &className, QObject *object)
{
    // The status line is a child of the application, and holds the notification, which holds
    // the text label.
    if (TheStatusLine && object == TheStatusLine)
        return new StatusPartInterface(object, TheStatusLine->notification, QAccessible::StatusBar);
    if (TheStatusLine && object == TheStatusLine->notification)
        return new StatusPartInterface(object, TheStatusLine->text, QAccessible::Notification);
    if (TheStatusLine && object == TheStatusLine->text)
        return new NotificationTextInterface(object);
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    // Only the classes Qt itself would give a generic interface: QMessageBox, QLabel and the
    // others derived from them keep Qt's own.
    if (className == u"QWidget" && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == u"QFrame" && !widget->isWindow())
        return new InnerFrameInterface(widget);
#if CENTROID_QT_LINE_EDIT_RUNS_EMPTY
    if (className == u"QLineEdit")
        return NewLineEditWholeRunInterface(static_cast<QLineEdit *>(widget));
#endif
    if (className == u"QToolButton" && qobject_cast<ToolBar *>(widget->parentWidget()))
        return new ToolBarButtonInterface(static_cast<QToolButton *>(widget));
    return nullptr;
}

void Announce(const QString &message)
{
#ifdef Q_OS_WASM
    // The browser's screen readers take messages from the page's live region.
    SayInPage(Sentences(message));
#else
    if (!TheStatusLine)
        TheStatusLine = new StatusLine(qApp);
    TheStatusLine->message = Sentences(message);
    // Screen readers keep the names they have read (AT-SPI's client library caches them, and
    // Orca 48 reads through that cache): without this event each notification would repeat
    // the first message.
    QAccessibleEvent renamed(TheStatusLine->text, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent shown(TheStatusLine->notification, TheStatusLine->message.isEmpty()
                                                            ? QAccessible::ObjectHide
                                                            : QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#endif
}

void AnnounceWhenActive(QWidget *window, std::function<QString()> text, ShowingsTold told)
{
    new ActivationAnnouncer(window, std::move(text), told);
}

void RetellFocusAfterKeyClosedWindows()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    qApp->installEventFilter(new FocusRetold(qApp));
#endif
}

} // namespace Toolkit
