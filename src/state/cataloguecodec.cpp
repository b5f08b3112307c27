#include "state/cataloguecodec.h"

#include <algorithm>

namespace {

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
}

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// ICU's windows-31j table swaps three control codes (0x1A, 0x1C, 0x7F) the
// way IBM's code page 943 does; Windows keeps them as they are. Undo the swap
// on both sides so the bytes are the ones Windows would read and write.
void controlsFromIcu(QString &text)
{
    for (QChar &c : text) {
        switch (c.unicode()) {
        case 0x1C: c = QChar(0x1A); break;
        case 0x7F: c = QChar(0x1C); break;
        case 0x1A: c = QChar(0x7F); break;
        default: break;
        }
    }
}

QString controlsToIcu(QStringView text)
{
    QString out = text.toString();
    for (QChar &c : out) {
        switch (c.unicode()) {
        case 0x1A: c = QChar(0x1C); break;
        case 0x1C: c = QChar(0x7F); break;
        case 0x7F: c = QChar(0x1A); break;
        default: break;
        }
    }
    return out;
}

bool hasSwappedControl(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() == 0x1A || c.unicode() == 0x1C || c.unicode() == 0x7F;
    });
}

constexpr auto Stateless = QStringConverter::Flag::Stateless;

} // namespace

CatalogueCodec::CatalogueCodec(CatalogueEncoding encoding)
    : m_utf8(encoding != CatalogueEncoding::Cp932)
    // Each call stands alone: a broken sequence at the end of one line must
    // not swallow the start of the next. A U+FEFF inside the text is kept.
    , m_decoder(m_utf8 ? QStringDecoder(QStringConverter::Utf8, Stateless | QStringConverter::Flag::ConvertInitialBom)
                       : QStringDecoder("windows-31j", Stateless))
    , m_encoder(m_utf8 ? QStringEncoder(QStringConverter::Utf8, Stateless)
                       : QStringEncoder("windows-31j", Stateless))
{
}

QString CatalogueCodec::decode(QByteArrayView bytes, bool *faithful)
{
    // Plain ASCII reads the same in both encodings; no converter needed.
    if (isAscii(bytes)) {
        if (faithful)
            *faithful = true;
        return QString::fromLatin1(bytes);
    }
    QString text = m_decoder.decode(bytes);
    if (!m_utf8)
        controlsFromIcu(text);
    // The converters' error flag cannot be cleared between lines (it sticks
    // once set), so a line counts as clean only when it encodes back to the
    // very bytes it came from.
    if (faithful)
        *faithful = encode(text) == bytes;
    return text;
}

QByteArray CatalogueCodec::encode(QStringView text)
{
    if (isAscii(text))
        return text.toLatin1();
    if (!m_utf8 && hasSwappedControl(text))
        return m_encoder.encode(controlsToIcu(text));
    return m_encoder.encode(text);
}

bool CatalogueCodec::canHold(QStringView text)
{
    if (isAscii(text))
        return true;
    // A round trip also catches characters that the encoder would replace
    // silently by a look-alike (a yen sign by a backslash, say).
    bool faithful = false;
    const QString back = decode(encode(text), &faithful);
    return faithful && back == text;
}

CatalogueEncoding CatalogueCodec::detect(QByteArrayView fileBytes)
{
    static constexpr char Bom[] = "\xEF\xBB\xBF";
    if (fileBytes.startsWith(QByteArrayView(Bom, 3)) && isValidUtf8(fileBytes.sliced(3)))
        return CatalogueEncoding::Utf8WithBom;
    // Plain ASCII stays code page 932, so that whatever is added later is
    // written the way the game has always written it.
    if (isAscii(fileBytes) || !isValidUtf8(fileBytes))
        return CatalogueEncoding::Cp932;
    return CatalogueEncoding::Utf8;
}

bool CatalogueCodec::isValidUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    const auto *end = p + bytes.size();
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
            return false;
        }
        if (end - p <= extra)
            return false;
        for (int k = 1; k <= extra; ++k) {
            if ((p[k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[k] & 0x3F);
        }
        // Overlong forms, surrogates and anything past U+10FFFF are not UTF-8.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF
            || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        p += extra + 1;
    }
    return true;
}

QString CatalogueCodec::encodingName(CatalogueEncoding encoding)
{
    return encoding == CatalogueEncoding::Cp932 ? QStringLiteral("Shift_JIS (CP932)") : QStringLiteral("UTF-8");
}
