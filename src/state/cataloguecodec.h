#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringConverter>
#include <QStringView>

// How kao.text is encoded. The game's own catalogues are Shift_JIS as
// Windows writes it (code page 932); a catalogue saved as UTF-8 by some
// other tool is read and kept in UTF-8, with its byte-order mark if it had one.
// A catalogue that has held only ASCII so far becomes UTF-8 with a mark when
// its first record that code page 932 cannot hold is registered.
enum class CatalogueEncoding { Cp932, Utf8, Utf8WithBom };

// What a file's bytes say about their encoding. Lines never share a
// multi-byte sequence (CR and LF are neither lead nor trail bytes in either
// encoding), so the evidence for a file is that of its lines put together:
// a registration can tell how the file will read once its line is added.
struct CatalogueEvidence
{
    bool bom = false;           // opens with the UTF-8 byte-order mark
    bool ascii = true;          // no byte above 0x7F (after the mark)
    bool validUtf8 = true;      // well-formed UTF-8 (after the mark)
    bool wideUtf8 = false;      // holds a UTF-8 character of three or four bytes
    bool cp932Faithful = true;  // every byte reads in code page 932 and writes back the same

    // The evidence for these bytes followed by the line(s) of `more`.
    CatalogueEvidence &operator+=(const CatalogueEvidence &more);
};

// Converts one line or one field between the file's bytes and text.
// decode() says whether the text gives back exactly the same bytes: only
// then may a line be rewritten from its text instead of from its bytes.
class CatalogueCodec
{
public:
    explicit CatalogueCodec(CatalogueEncoding encoding);

    QString decode(QByteArrayView bytes, bool *faithful = nullptr);
    QByteArray encode(QStringView text);
    // Appends the bytes; false when some character has no code of its own
    // (it is then written as a stand-in, which nobody must save).
    bool encodeAppend(QStringView text, QByteArray &out);
    // True when the text survives a trip through the file's encoding.
    bool canHold(QStringView text);

    // Reading rule for a file without a byte-order mark that is valid UTF-8
    // and not plain ASCII, which code page 932 text can also be ("ﾃア" is
    // C3 83 41, "ÃA" in UTF-8): it is UTF-8 when it holds a character that
    // UTF-8 writes in three or four bytes (all of Japanese) or bytes that
    // code page 932 has no character for; otherwise, when every character
    // would be a two-byte one (accented Latin, Greek, Cyrillic …), the
    // half-width katakana reading wins and it is code page 932.
    static CatalogueEncoding detect(QByteArrayView fileBytes);
    static CatalogueEncoding detect(const CatalogueEvidence &evidence);
    // atFileStart: the bytes open the file, so a byte-order mark is a mark;
    // anywhere else its bytes are text (U+FEFF).
    static CatalogueEvidence examine(QByteArrayView bytes, bool atFileStart = true);
    // Where the first UTF-8 character of three or four bytes starts, in bytes
    // that are valid UTF-8 up to it; -1 when there is none.
    static qsizetype firstWideUtf8(QByteArrayView bytes);
    static QString encodingName(CatalogueEncoding encoding);

private:
    bool m_utf8;
    QStringDecoder m_decoder; // UTF-8 only; code page 932 goes by table
    QStringEncoder m_encoder;
};
