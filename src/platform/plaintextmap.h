#pragma once

#include <QList>
#include <QString>

class QTextDocument;

// A laid-out document's text as written, and the way between its offsets
// and the document's positions. The document keeps the joiners that hold
// phrases together (and the no-break space between a number and its unit),
// so that it is drawn with its phrases whole; a screen reader, a braille
// display and the offsets they speak in know only the text as written, with
// each paragraph or line break a line feed.
class PlainTextMap
{
public:
    PlainTextMap() = default;
    // `laid`: the document's characters, one a cursor position.
    explicit PlainTextMap(const QString &laid);
    // The document's text as it stands.
    static PlainTextMap of(const QTextDocument *document);

    const QString &plain() const { return m_plain; }
    int documentLength() const { return int(m_offsets.size()) - 1; }

    // The offset in the text as written of a document position: on either
    // side of a joiner, the offset of the character after it.
    int toPlain(int position) const;
    // The document position of the character at `offset` (past any joiner
    // before it); the end of the text is the end of the document.
    int toDocument(int offset) const;

private:
    QString m_plain;
    QList<int> m_positions { 0 }; // of each character as written, then the end
    QList<int> m_offsets { 0 }; // of each document position, then the end
};
