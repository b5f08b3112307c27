#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringConverter>
#include <QStringView>

// How kao.text is encoded. The game's own catalogues are Shift_JIS as
// Windows writes it (code page 932); a catalogue saved as UTF-8 by some
// other tool is read and kept in UTF-8, with its byte-order mark if it had one.
enum class CatalogueEncoding { Cp932, Utf8, Utf8WithBom };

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

    static CatalogueEncoding detect(QByteArrayView fileBytes);
    static bool isValidUtf8(QByteArrayView bytes);
    static QString encodingName(CatalogueEncoding encoding);

private:
    bool m_utf8;
    QStringDecoder m_decoder; // UTF-8 only; code page 932 goes by table
    QStringEncoder m_encoder;
};
