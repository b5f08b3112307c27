#include "state/cataloguecodec.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
}

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Code page 932 by table, built once from ICU's windows-31j: ICU alone is
// too slow for a full catalogue (it must also encode every line back to see
// whether the line reads faithfully). A code is canonical when it converts
// both ways unchanged, so a byte sequence decodes faithfully exactly when
// ICU would give it back byte for byte; a duplicate code (one of the kanji
// that NEC and IBM both added) still reads as its character. Bytes below 0x80 map to themselves
// as on Windows (ICU's table swaps 0x1A, 0x1C and 0x7F the way IBM's code
// page 943 does).
struct Cp932Table
{
    std::array<char16_t, 65536> decode {}; // code (lead << 8 | trail, or single byte) -> char; 0 none
    std::array<bool, 65536> canonical {};  // the char encodes back to this very code
    std::array<uint16_t, 65536> encode {}; // char -> code; 0 none

    static bool isLead(uchar b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

    Cp932Table()
    {
        // Every candidate code, one a line, converted in one call each way.
        std::vector<uint16_t> codes;
        for (int b = 0x80; b <= 0xFF; ++b)
            if (!isLead(uchar(b)))
                codes.push_back(uint16_t(b));
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!isLead(uchar(lead)))
                continue;
            for (int trail = 0x40; trail <= 0xFC; ++trail)
                if (trail != 0x7F)
                    codes.push_back(uint16_t(lead << 8 | trail));
        }
        QByteArray bytes;
        for (const uint16_t code : codes) {
            if (code > 0xFF)
                bytes += char(code >> 8);
            bytes += char(code & 0xFF);
            bytes += '\n';
        }
        QStringDecoder decoder("windows-31j", QStringConverter::Flag::Stateless);
        const QStringList chars = QString(decoder.decode(bytes)).split(u'\n');
        if (chars.size() != qsizetype(codes.size()) + 1)
            return; // an ICU without the table: only ASCII will be held
        QString single;
        std::vector<uint16_t> candidates;
        for (size_t i = 0; i < codes.size(); ++i) {
            const QString &c = chars[qsizetype(i)];
            if (c.size() != 1 || c[0].isSurrogate() || c[0].unicode() < 0x80 || c[0].unicode() == 0xFFFD)
                continue;
            single += c[0];
            single += u'\n';
            candidates.push_back(codes[i]);
        }
        QStringEncoder encoder("windows-31j", QStringConverter::Flag::Stateless);
        const QList<QByteArray> back = QByteArray(encoder.encode(single)).split('\n');
        if (back.size() != qsizetype(candidates.size()) + 1)
            return;
        for (size_t i = 0; i < candidates.size(); ++i) {
            const uint16_t code = candidates[i];
            const QByteArray &b = back[qsizetype(i)];
            const uint16_t again = b.size() == 1 ? uchar(b[0]) : b.size() == 2 ? uint16_t(uchar(b[0]) << 8 | uchar(b[1])) : 0;
            const char16_t ch = single[qsizetype(2 * i)].unicode();
            decode[code] = ch;
            if (again == code) {
                canonical[code] = true;
                encode[ch] = code;
            }
        }
    }

    static const Cp932Table &instance()
    {
        static const Cp932Table table;
        return table;
    }
};

// Decodes; false when some byte does not read back as itself.
bool cp932Decode(QByteArrayView bytes, QString &out)
{
    const Cp932Table &t = Cp932Table::instance();
    out.resize(bytes.size());
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    qsizetype n = 0;
    bool faithful = true;
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        const uchar b = *p++;
        if (b < 0x80) {
            dst[n++] = b;
            continue;
        }
        uint16_t code = b;
        if (Cp932Table::isLead(b) && p < end && *p >= 0x40 && *p != 0x7F && *p <= 0xFC)
            code = uint16_t(b << 8 | *p++);
        const char16_t c = t.decode[code];
        if (!t.canonical[code])
            faithful = false;
        dst[n++] = c ? c : u'\uFFFD';
    }
    out.truncate(n);
    return faithful;
}

// Appends the bytes; false when some character has no code of its own.
bool cp932Encode(QStringView text, QByteArray &out)
{
    const Cp932Table &t = Cp932Table::instance();
    bool held = true;
    const qsizetype start = out.size();
    out.resize(start + 2 * text.size());
    char *dst = out.data() + start;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        const uint16_t code = c < 0x80 ? c : t.encode[c];
        if (code == 0 && c != 0) {
            held = false;
            *dst++ = '?';
        } else if (code > 0xFF) {
            *dst++ = char(code >> 8);
            *dst++ = char(code & 0xFF);
        } else {
            *dst++ = char(code);
        }
    }
    out.resize(dst - out.data());
    return held;
}

constexpr auto Stateless = QStringConverter::Flag::Stateless;

constexpr QByteArrayView Bom("\xEF\xBB\xBF", 3);

struct Utf8Scan
{
    qsizetype validUpTo = 0;  // the first byte that is not well-formed UTF-8, or the size
    qsizetype firstWide = -1; // where the first character of three or four bytes starts
};

Utf8Scan scanUtf8(QByteArrayView bytes, bool stopAtWide = false)
{
    const auto *begin = reinterpret_cast<const uchar *>(bytes.data());
    const auto *p = begin;
    const auto *end = p + bytes.size();
    Utf8Scan scan;
    while (p < end) {
        const uchar c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra;
        char32_t cp;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            break;
        }
        if (end - p <= extra)
            break;
        bool ok = true;
        for (int k = 1; k <= extra && ok; ++k) {
            ok = (p[k] & 0xC0) == 0x80;
            cp = (cp << 6) | (p[k] & 0x3F);
        }
        // Overlong forms, surrogates and anything past U+10FFFF are not UTF-8.
        if (!ok || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF
            || (cp >= 0xD800 && cp <= 0xDFFF))
            break;
        if (extra >= 2 && scan.firstWide < 0) {
            scan.firstWide = p - begin;
            if (stopAtWide)
                break;
        }
        p += extra + 1;
    }
    scan.validUpTo = p - begin;
    return scan;
}

} // namespace

CatalogueCodec::CatalogueCodec(CatalogueEncoding encoding)
    : m_utf8(encoding != CatalogueEncoding::Cp932)
    // Each call stands alone: a broken sequence at the end of one line must
    // not swallow the start of the next. A U+FEFF inside the text is kept.
    , m_decoder(QStringConverter::Utf8, Stateless | QStringConverter::Flag::ConvertInitialBom)
    , m_encoder(QStringConverter::Utf8, Stateless)
{
}

QString CatalogueCodec::decode(QByteArrayView bytes, bool *faithful)
{
    // Plain ASCII reads the same in both encodings.
    if (isAscii(bytes)) {
        if (faithful)
            *faithful = true;
        return QString::fromLatin1(bytes);
    }
    QString text;
    bool same;
    if (m_utf8) {
        text = m_decoder.decode(bytes);
        // The converter's error flag cannot be cleared between lines, so a
        // line counts as clean only when it encodes back to its own bytes.
        same = faithful && QByteArray(m_encoder.encode(text)) == bytes;
    } else {
        same = cp932Decode(bytes, text);
    }
    if (faithful)
        *faithful = same;
    return text;
}

QByteArray CatalogueCodec::encode(QStringView text)
{
    QByteArray out;
    encodeAppend(text, out);
    return out;
}

bool CatalogueCodec::encodeAppend(QStringView text, QByteArray &out)
{
    if (!m_utf8)
        return cp932Encode(text, out);
    if (isAscii(text)) {
        const qsizetype start = out.size();
        out.resize(start + text.size());
        std::transform(text.begin(), text.end(), out.data() + start, [](QChar c) { return char(c.unicode()); });
        return true;
    }
    const QByteArray bytes = m_encoder.encode(text);
    out += bytes;
    // A lone surrogate is the only thing UTF-8 cannot hold.
    return std::none_of(text.begin(), text.end(), [&](QChar c) { return c.isSurrogate(); })
        || QString::fromUtf8(bytes) == text;
}

bool CatalogueCodec::canHold(QStringView text)
{
    QByteArray bytes;
    if (!encodeAppend(text, bytes))
        return false;
    bool faithful = false;
    return decode(bytes, &faithful) == text && faithful;
}

CatalogueEvidence &CatalogueEvidence::operator+=(const CatalogueEvidence &more)
{
    ascii = ascii && more.ascii;
    validUtf8 = validUtf8 && more.validUtf8;
    wideUtf8 = wideUtf8 || more.wideUtf8;
    cp932Faithful = cp932Faithful && more.cp932Faithful;
    return *this;
}

CatalogueEvidence CatalogueCodec::examine(QByteArrayView bytes, bool atFileStart)
{
    CatalogueEvidence e;
    e.bom = atFileStart && bytes.startsWith(Bom);
    if (e.bom)
        bytes = bytes.sliced(Bom.size());
    e.ascii = isAscii(bytes);
    if (e.ascii)
        return e;
    const Utf8Scan scan = scanUtf8(bytes);
    e.validUtf8 = scan.validUpTo == bytes.size();
    e.wideUtf8 = scan.firstWide >= 0;
    // Only a file that both encodings could have written needs the slower
    // look at the code page 932 side; otherwise the answer is already known,
    // and stays known whatever lines are added.
    if (e.validUtf8 && !e.wideUtf8 && !e.bom) {
        QString ignored;
        e.cp932Faithful = cp932Decode(bytes, ignored);
    }
    return e;
}

CatalogueEncoding CatalogueCodec::detect(const CatalogueEvidence &e)
{
    if (e.bom && e.validUtf8)
        return CatalogueEncoding::Utf8WithBom;
    // Plain ASCII stays code page 932, so that whatever is added later is
    // written the way the game has always written it.
    if (e.bom || e.ascii || !e.validUtf8)
        return CatalogueEncoding::Cp932;
    return e.wideUtf8 || !e.cp932Faithful ? CatalogueEncoding::Utf8 : CatalogueEncoding::Cp932;
}

CatalogueEncoding CatalogueCodec::detect(QByteArrayView fileBytes)
{
    return detect(examine(fileBytes));
}

qsizetype CatalogueCodec::firstWideUtf8(QByteArrayView bytes)
{
    return scanUtf8(bytes, true).firstWide;
}

QString CatalogueCodec::encodingName(CatalogueEncoding encoding)
{
    return encoding == CatalogueEncoding::Cp932 ? QStringLiteral("Shift_JIS (CP932)") : QStringLiteral("UTF-8");
}
