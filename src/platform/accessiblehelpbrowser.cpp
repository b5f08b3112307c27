#include "platform/accessiblehelpbrowser.h"

#include "platform/helpbrowser.h"
#include "platform/plaintextmap.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace {

QAccessibleInterface *helpBrowserFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("HelpBrowser") && object && object->isWidgetType())
        return new AccessibleHelpBrowser(static_cast<HelpBrowser *>(object));
    return nullptr;
}

QAccessible::UpdateHandler handlerBefore = nullptr;
void tellAsWritten(QAccessibleEvent *event);

void deliver(QAccessibleEvent *event)
{
    if (handlerBefore) {
        handlerBefore(event);
        return;
    }
    // Qt hands an event to the platform's bridge only while no handler is
    // installed: ours steps aside for it.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(tellAsWritten);
}

// The page's text control tells of a change in document positions, with
// the joiners in the text. A braille display keeps its own copy of the text
// and applies each change to it, so the change is told as the reader knows
// the page: in offsets of the help as written, with the text removed as it
// was and the text inserted as it is.
void tellAsWritten(QAccessibleEvent *event)
{
    const QAccessible::Event type = event->type();
    auto *browser = qobject_cast<HelpBrowser *>(event->object());
    if (!browser || (type != QAccessible::TextInserted && type != QAccessible::TextRemoved && type != QAccessible::TextUpdated)) {
        deliver(event);
        return;
    }
    int position = 0, removed = 0, inserted = 0;
    if (type == QAccessible::TextInserted) {
        const auto *e = static_cast<QAccessibleTextInsertEvent *>(event);
        position = e->changePosition();
        inserted = int(e->textInserted().size());
    } else if (type == QAccessible::TextRemoved) {
        const auto *e = static_cast<QAccessibleTextRemoveEvent *>(event);
        position = e->changePosition();
        removed = int(e->textRemoved().size());
    } else {
        const auto *e = static_cast<QAccessibleTextUpdateEvent *>(event);
        position = e->changePosition();
        removed = int(e->textRemoved().size());
        inserted = int(e->textInserted().size());
    }
    // The browser still holds the page before the change (it follows the
    // document after the text control has told of it).
    const PlainTextMap &before = browser->plainText();
    const PlainTextMap after = PlainTextMap::of(browser->document());
    // What comes before the change is unchanged: one offset on both sides.
    const int at = before.toPlain(position);
    const QString oldText = before.plain().mid(at, before.toPlain(position + removed) - at);
    const QString newText = after.plain().mid(at, after.toPlain(position + inserted) - at);
    if (oldText.isEmpty() && newText.isEmpty())
        return; // only joiners changed
    if (oldText.isEmpty()) {
        QAccessibleTextInsertEvent told(browser, at, newText);
        deliver(&told);
    } else if (newText.isEmpty()) {
        QAccessibleTextRemoveEvent told(browser, at, oldText);
        deliver(&told);
    } else {
        QAccessibleTextUpdateEvent told(browser, at, oldText, newText);
        deliver(&told);
    }
}

}

AccessibleHelpBrowser::AccessibleHelpBrowser(HelpBrowser *browser)
    : QAccessibleWidget(browser, QAccessible::EditableText)
{
}

void AccessibleHelpBrowser::installFactory()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(helpBrowserFactory);
    handlerBefore = QAccessible::installUpdateHandler(tellAsWritten);
}

HelpBrowser *AccessibleHelpBrowser::browser() const
{
    return static_cast<HelpBrowser *>(widget());
}

const PlainTextMap &AccessibleHelpBrowser::map() const
{
    return browser()->plainText();
}

QTextCursor AccessibleHelpBrowser::cursorAt(int offset) const
{
    QTextCursor cursor(browser()->document());
    cursor.setPosition(map().toDocument(offset));
    return cursor;
}

void *AccessibleHelpBrowser::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

QAccessible::State AccessibleHelpBrowser::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.selectableText = true;
    s.multiLine = true;
    s.readOnly = browser()->isReadOnly();
    s.editable = !s.readOnly;
    return s;
}

QString AccessibleHelpBrowser::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return map().plain();
    return QAccessibleWidget::text(t);
}

QString AccessibleHelpBrowser::text(int startOffset, int endOffset) const
{
    const QString &plain = map().plain();
    const int start = qBound(0, startOffset, int(plain.size()));
    const int end = qBound(start, endOffset, int(plain.size()));
    return plain.mid(start, end - start);
}

int AccessibleHelpBrowser::characterCount() const
{
    return int(map().plain().size());
}

int AccessibleHelpBrowser::cursorPosition() const
{
    return map().toPlain(browser()->textCursor().position());
}

void AccessibleHelpBrowser::setCursorPosition(int position)
{
    QTextCursor cursor = browser()->textCursor();
    cursor.setPosition(map().toDocument(position));
    browser()->setTextCursor(cursor);
}

int AccessibleHelpBrowser::selectionCount() const
{
    int start = 0, end = 0;
    selection(0, &start, &end);
    return start != end ? 1 : 0;
}

void AccessibleHelpBrowser::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    const QTextCursor cursor = browser()->textCursor();
    if (selectionIndex != 0 || !cursor.hasSelection())
        return;
    *startOffset = map().toPlain(cursor.selectionStart());
    *endOffset = map().toPlain(cursor.selectionEnd());
}

void AccessibleHelpBrowser::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void AccessibleHelpBrowser::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0)
        return;
    QTextCursor cursor = browser()->textCursor();
    cursor.clearSelection();
    browser()->setTextCursor(cursor);
}

void AccessibleHelpBrowser::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    QTextCursor cursor = browser()->textCursor();
    cursor.setPosition(map().toDocument(startOffset));
    cursor.setPosition(map().toDocument(endOffset), QTextCursor::KeepAnchor);
    browser()->setTextCursor(cursor);
}

std::pair<int, int> AccessibleHelpBrowser::lineAt(int offset) const
{
    const int position = map().toDocument(offset);
    QTextDocument *document = browser()->document();
    const QTextBlock block = document->findBlock(position);
    if (!block.isValid())
        return { characterCount(), characterCount() };
    // Lays the page out as far as the block, if it is not yet.
    document->documentLayout()->blockBoundingRect(block);
    int start = block.position();
    int end = block.position() + block.length(); // with the paragraph's end
    if (const QTextLayout *layout = block.layout(); layout && layout->lineCount() > 0) {
        const QTextLine line = layout->lineForTextPosition(position - block.position());
        if (line.isValid()) {
            start = block.position() + line.textStart();
            if (line.lineNumber() + 1 < layout->lineCount())
                end = start + line.textLength();
        }
    }
    return { map().toPlain(start), map().toPlain(end) };
}

// Lines are the lines on screen, as a reader moving line by line meets
// them; characters, words and sentences are those of the help as written.
QString AccessibleHelpBrowser::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                                int *startOffset, int *endOffset) const
{
    if (boundaryType != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset, endOffset);
    *startOffset = *endOffset = -1;
    const int start = lineAt(offset == -1 ? characterCount() : offset).first;
    if (start <= 0)
        return QString();
    std::tie(*startOffset, *endOffset) = lineAt(start - 1);
    return text(*startOffset, *endOffset);
}

QString AccessibleHelpBrowser::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int *startOffset, int *endOffset) const
{
    if (boundaryType != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
    std::tie(*startOffset, *endOffset) = lineAt(offset == -1 ? characterCount() : offset);
    return text(*startOffset, *endOffset);
}

QString AccessibleHelpBrowser::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                               int *startOffset, int *endOffset) const
{
    if (boundaryType != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset, endOffset);
    *startOffset = *endOffset = -1;
    const int end = lineAt(offset == -1 ? characterCount() : offset).second;
    if (end >= characterCount())
        return QString();
    std::tie(*startOffset, *endOffset) = lineAt(end);
    return text(*startOffset, *endOffset);
}

QRect AccessibleHelpBrowser::boxOf(int offset) const
{
    if (offset < 0 || offset >= characterCount())
        return QRect();
    QTextCursor cursor = cursorAt(offset);
    const QRect before = browser()->cursorRect(cursor);
    cursor.movePosition(QTextCursor::NextCharacter);
    const QRect after = browser()->cursorRect(cursor);
    // The caret after the character, when it is on the same line; the font's
    // advance for the last character of a line.
    int width = after.left() - before.left();
    if (after.top() != before.top() || width < 0) {
        const QFont font = cursor.charFormat().font().resolve(browser()->document()->defaultFont());
        width = QFontMetrics(font).horizontalAdvance(map().plain().at(offset));
    }
    return QRect(before.left(), before.top(), width, before.height());
}

QRect AccessibleHelpBrowser::characterRect(int offset) const
{
    const QRect box = boxOf(offset);
    if (box.isNull())
        return box;
    return box.translated(browser()->viewport()->mapToGlobal(QPoint(0, 0)));
}

int AccessibleHelpBrowser::offsetAtPoint(const QPoint &point) const
{
    const QPoint inViewport = browser()->viewport()->mapFromGlobal(point);
    const QPoint scrolled(browser()->horizontalScrollBar()->value(), browser()->verticalScrollBar()->value());
    const int position = browser()->document()->documentLayout()->hitTest(inViewport + scrolled, Qt::FuzzyHit);
    if (position < 0)
        return -1;
    // The layout answers with the caret place nearest the point: past the
    // middle of a character, the place after it. The character is the one
    // whose box holds the point (a space that ends a wrapped line included,
    // which the layout counts out of the text).
    const int offset = map().toPlain(position);
    for (const int candidate : { offset, offset - 1 }) {
        if (candidate >= 0 && boxOf(candidate).contains(inViewport))
            return candidate;
    }
    return -1;
}

void AccessibleHelpBrowser::scrollToSubstring(int startIndex, int endIndex)
{
    const QRect start = browser()->cursorRect(cursorAt(startIndex));
    const QRect range = start.united(browser()->cursorRect(cursorAt(endIndex)));
    const QRect view = browser()->viewport()->rect();
    // The whole range if it fits, else its start.
    const auto shift = [](int low, int high, int viewLow, int viewHigh, int startLow) {
        int by = high > viewHigh ? high - viewHigh : 0;
        if (low - by < viewLow)
            by = qMin(low, startLow) - viewLow;
        return by;
    };
    QScrollBar *vertical = browser()->verticalScrollBar();
    vertical->setValue(vertical->value() + shift(range.top(), range.bottom(), view.top(), view.bottom(), start.top()));
    QScrollBar *horizontal = browser()->horizontalScrollBar();
    horizontal->setValue(horizontal->value() + shift(range.left(), range.right(), view.left(), view.right(), start.left()));
}

QString AccessibleHelpBrowser::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = -1;
    if (offset == -2)
        offset = cursorPosition();
    if (offset == -1 || offset == characterCount())
        offset = characterCount() - 1;
    if (offset < 0 || offset >= characterCount())
        return QString();
    // The run of one format around the character: its fragment, or the
    // paragraph's end.
    const int position = map().toDocument(offset);
    const QTextBlock block = browser()->document()->findBlock(position);
    int start = position, end = position + 1;
    QTextCharFormat format = block.charFormat();
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.contains(position)) {
            start = fragment.position();
            end = fragment.position() + fragment.length();
            format = fragment.charFormat();
            break;
        }
    }
    *startOffset = map().toPlain(start);
    *endOffset = map().toPlain(end);
    const QFont font = format.font().resolve(browser()->document()->defaultFont());
    QStringList attributes;
    attributes << QStringLiteral("font-family:") + font.family();
    if (font.pointSizeF() > 0)
        attributes << QStringLiteral("font-size:%1pt").arg(font.pointSizeF());
    attributes << QStringLiteral("font-weight:%1").arg(int(font.weight()));
    attributes << QStringLiteral("font-style:") + (font.italic() ? QStringLiteral("italic") : QStringLiteral("normal"));
    return attributes.join(u';') + u';';
}
