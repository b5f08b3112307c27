#pragma once

#include <QAccessibleWidget>

#include <utility>

class HelpBrowser;
class PlainTextMap;
class QTextCursor;

// What assistive technologies read of the help's page: the help as written,
// in offsets of the help as written. The page itself keeps the joiners that
// hold its phrases whole when drawn; every offset, the caret, the selection,
// character boxes and the page's change notices are mapped between the two.
class AccessibleHelpBrowser : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit AccessibleHelpBrowser(HelpBrowser *browser);

    void *interface_cast(QAccessible::InterfaceType t) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;

    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    int selectionCount() const override;
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                             int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                            int *endOffset) const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // Serves every HelpBrowser and rewrites its change notices; installed
    // once, by the first browser.
    static void installFactory();

private:
    HelpBrowser *browser() const;
    const PlainTextMap &map() const;
    QTextCursor cursorAt(int offset) const;
    // The character's box in the page's viewport.
    QRect boxOf(int offset) const;
    // The line on screen holding `offset`, with its line feed if it ends a
    // paragraph or a line of the help.
    std::pair<int, int> lineAt(int offset) const;
};
