// SPDX-License-Identifier: GPL-3.0-or-later
#include "lineeditruns.h"

#if CENTROID_QT_LINE_EDIT_RUNS_EMPTY
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>

namespace Toolkit {

namespace {

// A one-line entry box, as Qt reads it out, but with its text in one run of (no) attributes.
class LineEditWholeRunInterface : public QAccessibleWidget,
                                  public QAccessibleTextInterface,
                                  public QAccessibleEditableTextInterface {
public:
    // Taking a QLineEdit here is what makes the unchecked cast in Edit() hold.
    explicit LineEditWholeRunInterface(QLineEdit *edit)
        : QAccessibleWidget(edit, QAccessible::EditableText)
    {
    }
    // An interface that is offered here is found by callers; anything else is left to the base
    // class.
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // Each base is a separate subobject at its own address, so the cast must come before the
        // pointer turns into void *; a plain this would be read as the wrong type.
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override
    {
        // The value is the text as displayed, so a password box gives its mask characters and not
        // what was typed. Name, description and the rest come from the base class.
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
        // Every echo mode but Normal counts as a password box, the one that shows nothing
        // included.
        state.passwordEdit = Edit()->echoMode() != QLineEdit::Normal;
        state.selectableText = true;
        return state;
    }

    // The text.
    QString text(int startOffset, int endOffset) const override
    {
        // Offsets are half-open, while mid() takes a length: 2 to 5 gives the three characters 2,
        // 3 and 4.
        return Edit()->displayText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(Edit()->displayText().size()); }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = std::max(characterCount(), offset);
        // For "10", offsets 0, 1 and 2 all give the run 0 to 2. Taking the larger of length and
        // offset keeps an offset past the text from lying beyond its run's end.
        return {};
    }
    QRect characterRect(int offset) const override
    {
        // From the cursor's rectangle, which Qt gives for where the cursor stands now.
        const QString shown = Edit()->displayText();
        const QFontMetrics metrics(Edit()->font());
        const QRect cursor = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // Measures from the cursor to the character, so scrolling is already counted in. With the
        // cursor at 2 in "10", character 0 starts the width of "10" to the left of it. An offset
        // at the end of the text gives a rectangle of no width.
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
        // This moves the user's real cursor, which is left at startIndex, and drops any selection.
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
        // With room for one selection only, adding one replaces what was selected before.
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            Edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        // The line edit wants a start and a length: 2 to 5 becomes start 2, length 3. Any index
        // but 0 is ignored.
        if (selectionIndex == 0)
            Edit()->setSelection(startOffset, endOffset - startOffset);
    }

    // Editing, as typing would.
    void deleteText(int startOffset, int endOffset) override
    {
        // Starts from text(), not displayText(), as do the two edits below: otherwise a password
        // box would get its own mask characters back as its content.
        Edit()->setText(Edit()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString &text) override
    {
        Edit()->setText(Edit()->text().insert(offset, text));
    }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        // Replacing 1 to 2 of "10" with "25" gives "125".
        Edit()->setText(Edit()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    QLineEdit *Edit() const { return static_cast<QLineEdit *>(widget()); }
};

} // namespace

// The new interface passes to the caller, which has to see to its deletion.
QAccessibleInterface *NewLineEditWholeRunInterface(QLineEdit *edit)
{
    return new LineEditWholeRunInterface(edit);
}

} // namespace Toolkit
#endif
