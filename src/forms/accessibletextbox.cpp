/*
 * Presents a text box as editable text by forwarding to the accessible interface of the QLineEdit
 * inside it. Name, value and state are answered here, while selection, cursor and geometry go
 * through editText and changes to the text through editEditable. Both look the inner interface up
 * on each call and may return null. Reading and replacing text then fall back on the box's own
 * text, and the other calls do nothing or return a neutral value.
 */
#include "forms/accessibletextbox.h"
#include "forms/accessibility.h"

#include "forms/buttoncontrol.h"

#include <QLineEdit>

AccessibleTextBox::AccessibleTextBox(TextBoxControl *box)
    : QAccessibleWidget(box, QAccessible::EditableText)
{
}

TextBoxControl *AccessibleTextBox::box() const
{
    return static_cast<TextBoxControl *>(widget());
}

QLineEdit *AccessibleTextBox::edit() const
{
    // The empty name matches a line edit of any name, but only a direct child counts; null when
    // there is none.
    return widget()->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
}

QAccessibleTextInterface *AccessibleTextBox::editText() const
{
    QLineEdit *e = edit();
    QAccessibleInterface *iface = e ? QAccessible::queryAccessibleInterface(e) : nullptr;
    return iface ? iface->textInterface() : nullptr;
}

QAccessibleEditableTextInterface *AccessibleTextBox::editEditable() const
{
    QLineEdit *e = edit();
    QAccessibleInterface *iface = e ? QAccessible::queryAccessibleInterface(e) : nullptr;
    return iface ? iface->editableTextInterface() : nullptr;
}

QString AccessibleTextBox::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return Accessibility::givenName(widget());
    case QAccessible::Value:
        return box()->text();
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State AccessibleTextBox::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = true;
    s.focusable = true;
    // Keyboard focus sits on the inner line edit, so its focus is reported as the box's own.
    if (QLineEdit *e = edit())
        s.focused = e->hasFocus();
    return s;
}

void *AccessibleTextBox::interface_cast(QAccessible::InterfaceType t)
{
    // Each text interface is a separate base with its own address, so the cast has to name the one
    // asked for before it becomes a void pointer.
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

void AccessibleTextBox::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // Both offsets are already zero here, so the caller reads an empty selection when there is no
    // inner interface.
    if (QAccessibleTextInterface *inner = editText())
        inner->selection(selectionIndex, startOffset, endOffset);
}

int AccessibleTextBox::selectionCount() const
{
    QAccessibleTextInterface *inner = editText();
    return inner ? inner->selectionCount() : 0;
}

void AccessibleTextBox::addSelection(int startOffset, int endOffset)
{
    if (QAccessibleTextInterface *inner = editText())
        inner->addSelection(startOffset, endOffset);
}

void AccessibleTextBox::removeSelection(int selectionIndex)
{
    if (QAccessibleTextInterface *inner = editText())
        inner->removeSelection(selectionIndex);
}

void AccessibleTextBox::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (QAccessibleTextInterface *inner = editText())
        inner->setSelection(selectionIndex, startOffset, endOffset);
}

int AccessibleTextBox::cursorPosition() const
{
    QAccessibleTextInterface *inner = editText();
    return inner ? inner->cursorPosition() : 0;
}

void AccessibleTextBox::setCursorPosition(int position)
{
    if (QAccessibleTextInterface *inner = editText())
        inner->setCursorPosition(position);
}

QString AccessibleTextBox::text(int startOffset, int endOffset) const
{
    if (QAccessibleTextInterface *inner = editText())
        return inner->text(startOffset, endOffset);
    // The end offset is exclusive while mid takes a length: 2 to 5 of "abcdef" gives "cde".
    return box()->text().mid(startOffset, endOffset - startOffset);
}

int AccessibleTextBox::characterCount() const
{
    QAccessibleTextInterface *inner = editText();
    return inner ? inner->characterCount() : int(box()->text().size());
}

QRect AccessibleTextBox::characterRect(int offset) const
{
    QAccessibleTextInterface *inner = editText();
    return inner ? inner->characterRect(offset) : QRect();
}

int AccessibleTextBox::offsetAtPoint(const QPoint &point) const
{
    QAccessibleTextInterface *inner = editText();
    // -1 means that no character lies at the point; 0 would name the first one.
    return inner ? inner->offsetAtPoint(point) : -1;
}

void AccessibleTextBox::scrollToSubstring(int startIndex, int endIndex)
{
    if (QAccessibleTextInterface *inner = editText())
        inner->scrollToSubstring(startIndex, endIndex);
}

QString AccessibleTextBox::attributes(int offset, int *startOffset, int *endOffset) const
{
    if (QAccessibleTextInterface *inner = editText())
        return inner->attributes(offset, startOffset, endOffset);
    *startOffset = *endOffset = offset;
    return QString();
}

void AccessibleTextBox::deleteText(int startOffset, int endOffset)
{
    // Deleting is replacing the range with nothing, so it shares the fallback in replaceText.
    replaceText(startOffset, endOffset, QString());
}

void AccessibleTextBox::insertText(int offset, const QString &text)
{
    // An empty range at the offset removes nothing, which makes the replacement a pure insertion.
    replaceText(offset, offset, text);
}

void AccessibleTextBox::replaceText(int startOffset, int endOffset, const QString &text)
{
    if (QAccessibleEditableTextInterface *inner = editEditable()) {
        inner->replaceText(startOffset, endOffset, text);
        return;
    }
    QString value = box()->text();
    // The start is bounded first because it is the lower limit for the end, so the length is never
    // negative. For "hello", 3 to 9 becomes 3 to 5 and replaces "lo"; a reversed 4 to 2 becomes 4
    // to 4 and only inserts.
    startOffset = qBound(0, startOffset, int(value.size()));
    endOffset = qBound(startOffset, endOffset, int(value.size()));
    box()->setText(value.replace(startOffset, endOffset - startOffset, text));
}
