#include "platform/plaintextmap.h"

#include "platform/textlines.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QtGlobal>

PlainTextMap::PlainTextMap(const QString &laid)
{
    m_plain.reserve(laid.size());
    m_positions.clear();
    m_offsets.clear();
    for (qsizetype i = 0; i < laid.size(); ++i) {
        m_offsets << int(m_plain.size());
        const std::optional<QChar> c = TextLines::plainAt(laid, i);
        if (!c)
            continue;
        m_positions << int(i);
        switch (c->unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xFDD0: // a frame's start and end
        case 0xFDD1:
            m_plain += QChar(u'\n');
            break;
        default:
            m_plain += *c;
        }
    }
    m_offsets << int(m_plain.size());
    m_positions << int(laid.size());
}

int PlainTextMap::toPlain(int position) const
{
    return m_offsets.at(qBound(0, position, documentLength()));
}

int PlainTextMap::toDocument(int offset) const
{
    return m_positions.at(qBound(0, offset, int(m_plain.size())));
}

PlainTextMap PlainTextMap::of(const QTextDocument *document)
{
    // A cursor's selected text has one character a position, paragraph
    // separators included (toPlainText() would turn them into line feeds
    // and every no-break space into a space).
    QTextCursor all(const_cast<QTextDocument *>(document));
    all.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    return PlainTextMap(all.selectedText());
}
