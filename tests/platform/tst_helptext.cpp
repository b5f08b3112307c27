/*
 * Opens a help topic in the real viewer and questions its page through Qt's accessibility
 * interface, as a screen reader would. Two texts are in play: the document as drawn, with word
 * joiners (U+2060) and no-break spaces, and the text as read, which has neither. Each test calls
 * open() first, which shows topic 1 in a narrow window and keeps the text as read in m_read;
 * offsets given to or received from the interface index into that string. The tests then compare
 * the two sides: characters, words and lines, caret and selection, and boxes on screen.
 */
#include "platform/helpbrowser.h"
#include "platform/helpfile.h"
#include "platform/helpviewer.h"
#include "platform/textlines.h"

#include <QAccessible>
#include <QFile>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QTextDocumentFragment>

// The help's page is drawn with word joiners holding its phrases together;
// a screen reader and a braille display read it, and speak of its offsets,
// as the help is written.
class TestHelpText : public QObject
{
    Q_OBJECT
private slots:
    void readAsWritten();
    void boundariesOfTheTextAsWritten_data();
    void boundariesOfTheTextAsWritten();
    void linesAreThoseOnScreen();
    void caretAndSelectionInOffsetsAsWritten();
    void characterBoxesAndPointsAgree();
    // Qt Test runs this after every test function and every data row, so each starts with the
    // window closed.
    void cleanup();

private:
    // One viewer serves all the tests; the pointers below belong to the window last shown and are
    // set again by each open().
    QtHelpViewer m_viewer;
    HelpBrowser *m_browser = nullptr;
    QAccessibleInterface *m_page = nullptr;
    QAccessibleTextInterface *m_text = nullptr;
    // The whole page as the interface reads it; a joiner takes up no offset here, though it takes
    // a position in the document.
    QString m_read;

    void open(int topic);
};

namespace {

const QString helpFile = QStringLiteral(VODUZ_DATA_DIR "/RARORUZAD.HLP");

// The topic straight from the help file, without the viewer, as an independent source to compare
// with. A file that cannot be opened gives no lines, which readAsWritten rejects by asking for
// more than ten.
QStringList topicLines(int topic)
{
    QFile f(helpFile);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return HelpFile::parse(f.readAll()).value(topic).lines;
}

// The document's characters, one a position, joiners and all.
QString documentText(QTextDocument *document)
{
    // selectedText() is used because toPlainText() turns no-break spaces into ordinary ones, and
    // readAsWritten has to see them.
    QTextCursor all(document);
    all.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    return all.selectedText();
}

}

void TestHelpText::open(int topic)
{
    m_viewer.showTopic(nullptr, helpFile, topic);
    QWidget *window = m_viewer.window();
    // Narrow, so that paragraphs wrap into many lines.
    window->resize(300, 700);
    // Boxes and line breaks depend on the layout at this width, so the window must be on screen
    // before anything is asked of the page.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    m_browser = window->findChild<HelpBrowser *>();
    QVERIFY(m_browser);
    m_page = QAccessible::queryAccessibleInterface(m_browser);
    QVERIFY(m_page);
    m_text = m_page->textInterface();
    QVERIFY(m_text);
    m_read = m_text->text(0, m_text->characterCount());
}

void TestHelpText::cleanup()
{
    if (m_viewer.window())
        m_viewer.window()->close();
}

void TestHelpText::readAsWritten()
{
    open(1);
    // Shows first that the special characters really are in the drawn text; otherwise finding none
    // in the text as read would prove nothing.
    const QString drawn = documentText(m_browser->document());
    QVERIFY2(drawn.contains(QChar(0x2060)), "the phrases are not held together where drawn");
    QVERIFY2(drawn.contains(QStringLiteral("250") + QChar(0x00A0) + QStringLiteral("ピ")), "a number is not held to its unit");

    QVERIFY(!m_read.contains(QChar(0x2060)));
    QVERIFY(!m_read.contains(QChar(0x00A0)));
    // Qt's own plain text, less the joiners, is the page as written.
    QCOMPARE(m_read, m_browser->toPlainText().remove(QChar(0x2060)));
    const QStringList lines = topicLines(1);
    QVERIFY(lines.size() > 10);
    for (const QString &line : lines) {
        // Blank lines are skipped, since the search could not fail on an empty one. A heading is
        // looked for without its leading "## ", which the page does not show.
        if (!line.trimmed().isEmpty())
            QVERIFY2(m_read.contains(line.startsWith(QLatin1String("## ")) ? line.mid(3) : line), qPrintable(line));
    }
    QCOMPARE(m_page->text(QAccessible::Value), m_read);
    QCOMPARE(m_page->text(QAccessible::Name), m_viewer.shownTitle());
    QVERIFY(m_page->state().readOnly);
}

void TestHelpText::boundariesOfTheTextAsWritten_data()
{
    // Where the reader asks (an offset into `around`), what it gets.
    QTest::addColumn<int>("which"); // before, at or after the offset
    QTest::addColumn<QAccessible::TextBoundaryType>("boundary");
    QTest::addColumn<QString>("around");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    const auto C = QAccessible::CharBoundary;
    const auto W = QAccessible::WordBoundary;
    // Index 2 of 「スタート」 is タ, counting the bracket as 0. The next two rows ask from the same place
    // and get its neighbours ス and ー, never the joiner between them.
    QTest::newRow("character in a katakana word") << 0 << C << "「スタート」" << 2 << "タ";
    QTest::newRow("character before") << -1 << C << "「スタート」" << 2 << "ス";
    QTest::newRow("character after, a joiner between") << 1 << C << "「スタート」" << 2 << "ー";
    QTest::newRow("character after the number is a space") << 1 << C << "250 ピクセル以下" << 2 << " ";
    QTest::newRow("katakana word") << 0 << W << "「スタート」" << 3 << "スタート";
    // Index 5 is ク, the second character of the word, which ends where the katakana gives way to
    // 以下.
    QTest::newRow("word after a number and a space") << 0 << W << "250 ピクセル以下" << 5 << "ピクセル";
    QTest::newRow("letters and digits") << 0 << W << "F11 キー" << 1 << "F11";
    // The space between two words counts as a word of its own, so it is what follows F11.
    QTest::newRow("word after") << 1 << W << "F11 キー" << 1 << " ";
    // The sentence starts after the previous full stop, not at the start of the paragraph, and
    // takes in the line break that ends it.
    QTest::newRow("sentence") << 0 << QAccessible::SentenceBoundary << "クリックすると顔選択" << 3
                              << "画面のどこかをクリックすると顔選択の画面になります。\n";
    QTest::newRow("paragraph line") << 0 << QAccessible::ParagraphBoundary << "顔選択の画面になります。" << 0
                                    << "ゲームが始まると、部品が顔の上に飛び回り、タイトルが現れます。"
                                       "画面のどこかをクリックすると顔選択の画面になります。\n";
}

void TestHelpText::boundariesOfTheTextAsWritten()
{
    QFETCH(int, which);
    QFETCH(QAccessible::TextBoundaryType, boundary);
    QFETCH(QString, around);
    QFETCH(int, index);
    QFETCH(QString, expected);
    open(1);
    // The text must occur exactly once, or indexOf could settle on a different place from the one
    // the row means.
    QVERIFY2(m_read.count(around) == 1, qPrintable(around));
    const int offset = int(m_read.indexOf(around)) + index;
    int start = -1, end = -1;
    const QString got = which < 0 ? m_text->textBeforeOffset(offset, boundary, &start, &end)
        : which > 0               ? m_text->textAfterOffset(offset, boundary, &start, &end)
                                  : m_text->textAtOffset(offset, boundary, &start, &end);
    QCOMPARE(got, expected);
    // The offsets must agree with the returned string: start is included and end is not.
    QCOMPARE(m_read.mid(start, end - start), expected);
    // The range at an offset contains it; the one before ends no later than the offset, and the
    // one after starts beyond it.
    if (which == 0)
        QVERIFY(start <= offset && offset < end);
    else
        QVERIFY(which < 0 ? end <= offset : start > offset);
}

void TestHelpText::linesAreThoseOnScreen()
{
    open(1);
    int wraps = 0;
    QString previous;
    for (int offset = 0; offset < m_read.size();) {
        int start = -1, end = -1;
        const QString line = m_text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
        QCOMPARE(start, offset); // lines follow each other, all of the text
        QVERIFY(end > start);
        QCOMPARE(line, m_read.mid(start, end - start));
        if (!previous.isEmpty()) {
            int s = -1, e = -1;
            // Neighbouring lines are asked for from both sides of the break: the line before
            // offset is the previous one, and the line after offset - 1, the previous line's last
            // character, is this one.
            QCOMPARE(m_text->textBeforeOffset(offset, QAccessible::LineBoundary, &s, &e), previous);
            QCOMPARE(m_text->textAfterOffset(offset - 1, QAccessible::LineBoundary, &s, &e), line);
        }
        // Each line is one line on screen.
        const int last = line.endsWith(u'\n') ? end - 2 : end - 1;
        if (last > start)
            QCOMPARE(m_text->characterRect(last).top(), m_text->characterRect(start).top());
        // Compared only at a wrap inside a paragraph, not next to a line break character.
        if (end < m_read.size() && m_read.at(end) != u'\n' && m_read.at(end - 1) != u'\n')
            QVERIFY(m_text->characterRect(end).top() > m_text->characterRect(start).top());
        // A line that wraps breaks where its phrases let it, unless the
        // phrase is longer than a line: then it starts the line.
        if (!line.endsWith(u'\n') && end < m_read.size()) {
            ++wraps;
            // Start of the paragraph being wrapped; when no line break comes before it,
            // lastIndexOf gives -1 and the paragraph starts at 0.
            const qsizetype from = m_read.lastIndexOf(u'\n', end - 1) + 1;
            const QString laid = TextLines::keepPhrasesWhole(m_read.mid(from, m_read.indexOf(u'\n', end) - from));
            qsizetype phrase = from; // the last place at or before the break where a line may break
            qsizetype kept = from;
            // Walks the paragraph with its joiners while kept counts offsets as written. A break
            // is allowed before a character unless a joiner or no-break space precedes it. With
            // from at 0 and A, joiner, B, C, the joiner is not counted, B cannot start a line, and
            // C sets phrase to 2.
            for (qsizetype i = 0; i < laid.size() && kept <= end; ++i) {
                if (laid.at(i).unicode() == 0x2060)
                    continue;
                if (i > 0 && laid.at(i - 1).unicode() != 0x2060 && laid.at(i - 1).unicode() != 0x00A0)
                    phrase = kept;
                ++kept;
            }
            // For a line from 10 to 20, phrase 20 is a proper break, 16 means a phrase was cut
            // that could have moved down whole, and 10 means the phrase fills the line and had to
            // be cut.
            const bool atPhrase = phrase == end;
            QVERIFY2(atPhrase || phrase <= start, qPrintable(QStringLiteral("broken inside a phrase: ") + line));
        }
        previous = line;
        offset = end;
    }
    // Keeps the test from passing on a window so wide that hardly any paragraph wraps.
    QVERIFY2(wraps >= 5, "too few lines wrap to show where they break");
}

void TestHelpText::caretAndSelectionInOffsetsAsWritten()
{
    open(1);
    QTextDocument *document = m_browser->document();
    // Selected in the page, where the word is drawn with joiners.
    const QTextCursor found = document->find(QRegularExpression(QStringLiteral("ス\\x{2060}タ\\x{2060}ー\\x{2060}ト")));
    QVERIFY(!found.isNull());
    const int word = int(m_read.indexOf(QStringLiteral("スタート")));
    // The second selection below starts on this joiner, so it has to be there.
    QCOMPARE(document->characterAt(found.selectionStart() - 1), QChar(0x2060));

    struct
    {
        const char *what;
        int anchor;
        int position;
    } selections[] = {
        { "the word", found.selectionStart(), found.selectionEnd() },
        { "from the joiner before it", found.selectionStart() - 1, found.selectionEnd() },
        { "backwards", found.selectionEnd(), found.selectionStart() },
    };
    for (const auto &s : selections) {
        QTextCursor cursor(document);
        cursor.setPosition(s.anchor);
        cursor.setPosition(s.position, QTextCursor::KeepAnchor);
        m_browser->setTextCursor(cursor);
        int start = -1, end = -1;
        m_text->selection(0, &start, &end);
        QCOMPARE(m_text->selectionCount(), 1);
        // All three selections read as the same four characters, since neither the joiner in front
        // nor the direction changes the range as written.
        QVERIFY2(start == word && end == word + 4, s.what);
        // The caret is at the end that moves, so selecting backwards leaves it at the start.
        QCOMPARE(m_text->cursorPosition(), s.position > s.anchor ? end : start);
    }

    // Selected by the reader, across a line of the help, in offsets as written.
    const int from = int(m_read.indexOf(QStringLiteral("現れます。")));
    // The 6 is the length of 画面のどこか, which puts the end just past it.
    const int to = int(m_read.indexOf(QStringLiteral("画面のどこか"))) + 6;
    QVERIFY(from > 0 && to > from);
    m_text->setSelection(0, from, to);
    QCOMPARE(m_browser->textCursor().selection().toPlainText().remove(QChar(0x2060)), m_read.mid(from, to - from));
    m_text->removeSelection(0);
    QCOMPARE(m_text->selectionCount(), 0);

    // The caret put on each character of the word is on that character.
    for (int offset = word; offset <= word + 4; ++offset) {
        m_text->setCursorPosition(offset);
        QCOMPARE(m_text->cursorPosition(), offset);
        // The document's own cursor must stand on the character itself and not on a joiner in
        // front of it.
        QCOMPARE(document->characterAt(m_browser->textCursor().position()), m_read.at(offset));
    }
}

void TestHelpText::characterBoxesAndPointsAgree()
{
    open(1);
    // In screen coordinates, because characterRect() and offsetAtPoint() work in those.
    const QRect viewport(m_browser->viewport()->mapToGlobal(QPoint(0, 0)), m_browser->viewport()->size());
    int checked = 0;
    for (int offset = 0; offset < m_read.size(); ++offset) {
        const QRect box = m_text->characterRect(offset);
        // Line breaks, and characters scrolled or cut off outside the viewport, are left out.
        if (m_read.at(offset) == u'\n' || !viewport.contains(box))
            continue;
        QVERIFY(box.width() > 0 && box.height() > 0);
        // There and back: the middle of a character's box must lead to the same offset.
        QCOMPARE(m_text->offsetAtPoint(box.center()), offset);
        // Side by side with the next character of its line: no room for a
        // joiner's place between them.
        const QRect next = m_text->characterRect(offset + 1);
        if (next.top() == box.top())
            QCOMPARE(next.left(), box.left() + box.width());
        ++checked;
    }
    // Guards against nearly everything having been skipped above.
    QVERIFY(checked > 100);
    // Scrolled to its end, the page shows the end of the text.
    m_text->scrollToSubstring(m_read.size() - 5, m_read.size());
    QVERIFY(m_browser->verticalScrollBar()->value() > 0);
    // The rectangle taken before scrolling still holds, because scrolling moves the text and not
    // the viewport.
    QVERIFY(viewport.contains(m_text->characterRect(m_read.size() - 2).center()));
}

QTEST_MAIN(TestHelpText)
#include "tst_helptext.moc"
