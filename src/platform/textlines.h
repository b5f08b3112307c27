#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>

// Lines of a label or of a message box are one text, joined by a lone CR
// (no line feed); the label and the box show each CR as a line break.
namespace TextLines {

inline QString lines(const QString &first, const QString &second)
{
    return first + QChar(13) + second;
}

inline QString lines(const QString &first, const QString &second, const QString &third)
{
    return lines(lines(first, second), third);
}

inline QString lines(const QStringList &all)
{
    return all.join(QChar(13));
}

// The text as Qt lays it out: each CR a line feed.
inline QString shown(QString text)
{
    text.replace(QChar(13), QChar(10));
    return text;
}

namespace Detail {

inline bool isHiragana(char16_t c) { return c >= 0x3041 && c <= 0x309F; }
inline bool isKatakana(char16_t c) { return (c >= 0x30A0 && c <= 0x30FF) || (c >= 0xFF66 && c <= 0xFF9F); }
inline bool isIdeograph(char16_t c) { return (c >= 0x4E00 && c <= 0x9FFF) || c == 0x3005; }
inline bool isJapanese(char16_t c)
{
    return isHiragana(c) || isKatakana(c) || isIdeograph(c) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF65);
}
// Where a Japanese line may end: after the hiragana that close a phrase
// (particles, verb endings) or after punctuation and closing brackets.
inline bool closesPhrase(char16_t c)
{
    return isHiragana(c) || c == u'、' || c == u'。' || c == u'，' || c == u'．' || c == u'！' || c == u'？'
        || c == u'」' || c == u'』' || c == u'）' || c == u')' || c == u'・' || c == u'：' || c == u'　' || c == u' ';
}
// Where a new phrase may start: a word of kanji or katakana, an opening
// bracket, a letter or a number.
inline bool opensPhrase(char16_t c)
{
    return isIdeograph(c) || (isKatakana(c) && c != u'ー' && c != u'ｰ') || c == u'「' || c == u'『' || c == u'（'
        || c == u'(' || c == u'▼' || c == u'★' || c == u'▶' || (c >= 0xFF10 && c <= 0xFF5A) || (c < 0x80 && QChar::isLetterOrNumber(c));
}

}

// The text as the game lays it out: Japanese breaks only between phrases.
// Qt would break between any two Japanese characters, splitting a katakana
// word (「ス/タート」), a verb from its ending (下さ/い), a bracketed range
// or a number from its unit. So a line may end only where a phrase closes
// (after its particles or punctuation) and the next one opens; elsewhere
// between Japanese characters an invisible WORD JOINER (U+2060) holds them
// together. Texts without Japanese (English) are left to Qt as they are.
inline QString keepPhrasesWhole(const QString &text)
{
    bool japanese = false;
    for (const QChar c : text)
        japanese = japanese || Detail::isJapanese(c.unicode());
    if (!japanese)
        return text;
    // A number and its unit across a space ("500 px").
    const auto numberAndUnit = [&](qsizetype space) {
        return space > 0 && space + 1 < text.size() && text.at(space - 1).isDigit() && text.at(space + 1).isLetter();
    };
    QString out;
    out.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (i > 0) {
            const char16_t before = text.at(i - 1).unicode();
            const bool lineEnd = before == u'\n' || c == u'\n' || before == 13 || c == 13;
            const bool space = before == u' ' || c == u' ';
            const bool touchesJapanese = Detail::isJapanese(before) || Detail::isJapanese(c);
            if (!lineEnd && !space && touchesJapanese && !(Detail::closesPhrase(before) && Detail::opensPhrase(c)))
                out += QChar(0x2060);
        }
        // Qt breaks after any space, joiner or not: a number keeps its unit
        // across a no-break space, which looks the same.
        if (c == u' ' && numberAndUnit(i))
            out += QChar(0x00A0);
        else
            out += QChar(c);
    }
    return out;
}

// What the text as written has for the character at `i` of text laid out
// by keepPhrasesWhole: nothing for a joiner, a space for the no-break space
// that holds a number to its unit, else the character itself.
inline std::optional<QChar> plainAt(const QString &laid, qsizetype i)
{
    const QChar c = laid.at(i);
    if (c.unicode() == 0x2060)
        return std::nullopt;
    const bool unitSpace = c.unicode() == 0x00A0 && i > 0 && i + 1 < laid.size() && laid.at(i - 1).isDigit()
        && laid.at(i + 1).isLetter();
    return unitSpace ? QChar(u' ') : c;
}

// The text as written, from text laid out by keepPhrasesWhole: what the
// clipboard and assistive technologies get, which have no use for the
// joiners (a braille display would show them, a pasted copy would differ).
inline QString plain(const QString &laid)
{
    QString out;
    out.reserve(laid.size());
    for (qsizetype i = 0; i < laid.size(); ++i) {
        if (const std::optional<QChar> c = plainAt(laid, i))
            out += *c;
    }
    return out;
}

// What a label or a message box lays out: lines, and phrases kept whole.
inline QString laidOut(const QString &text)
{
    return keepPhrasesWhole(shown(text));
}

}
