// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include "toolbar.h"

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

// A one-line entry box, as Qt reads it out, but with its text in one run of (no) attributes. Qt
// 6.4 gives each character a run of its own, empty, and Orca 43 reads the box's line as far as the
// end of its runs, its first character alone ("1" for "10").
class LineEditInterface : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    explicit LineEditInterface(QLineEdit *edit)
        : QAccessibleWidget(edit, QAccessible::EditableText)
    {
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? Edit()->displayText() : QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value)
            Edit()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !Edit()->isReadOnly();
        state.readOnly = Edit()->isReadOnly();
        state.passwordEdit = Edit()->echoMode() != QLineEdit::Normal;
        state.selectableText = true;
        return state;
    }

    // The text.
    QString text(int startOffset, int endOffset) const override
    {
        return Edit()->displayText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(Edit()->displayText().size()); }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = std::max(characterCount(), offset);
        return {};
    }
    QRect characterRect(int offset) const override
    {
        // From the cursor's rectangle, which Qt gives for where the cursor stands now.
        const QString shown = Edit()->displayText();
        const QFontMetrics metrics(Edit()->font());
        const QRect cursor = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int x = cursor.x() + metrics.horizontalAdvance(shown.left(offset)) -
                      metrics.horizontalAdvance(shown.left(Edit()->cursorPosition()));
        const QRect local(x, cursor.y(), metrics.horizontalAdvance(shown.mid(offset, 1)),
                          cursor.height());
        return QRect(Edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        Edit()->setCursorPosition(endIndex);
        Edit()->setCursorPosition(startIndex);
    }

    // The cursor and the selection: a line edit has one selection at most.
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && Edit()->hasSelectedText()) {
            *startOffset = Edit()->selectionStart();
            *endOffset = Edit()->selectionEnd();
        }
    }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            Edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            Edit()->setSelection(startOffset, endOffset - startOffset);
    }

    // Editing, as typing would.
    void deleteText(int startOffset, int endOffset) override
    {
        Edit()->setText(Edit()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString &text) override
    {
        Edit()->setText(Edit()->text().insert(offset, text));
    }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        Edit()->setText(Edit()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    QLineEdit *Edit() const { return static_cast<QLineEdit *>(widget()); }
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
    if (className == u"QLineEdit")
        return new LineEditInterface(static_cast<QLineEdit *>(widget));
    if (className == u"QToolButton" && qobject_cast<ToolBar *>(widget->parentWidget()))
        return new ToolBarButtonInterface(static_cast<QToolButton *>(widget));
    return nullptr;
}

void Announce(const QString &message)
{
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
}

void AnnounceWhenActive(QWidget *window, std::function<QString()> text, ShowingsTold told)
{
    new ActivationAnnouncer(window, std::move(text), told);
}

} // namespace Toolkit
