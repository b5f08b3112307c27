#pragma once

#include <QString>

// What became of a registration, for the editor and the add-face dialog to
// show. message is the Japanese text for the player; detail names the field,
// character, path or system error in English.
struct CatalogueResult
{
    enum class Kind {
        Ok,
        QuoteInField,     // the line format has no way to hold a double quote
        LineBreakInField, // a line break would split the record
        NotEncodable,     // a character the file's encoding has no code for
        CatalogueFull,    // 32,766 records already
        FileUnreadable,   // kao.text exists but could not be read: never overwrite it
        WriteFailed,      // the new file could not be written; the old one is whole
    };

    Kind kind = Kind::Ok;
    int field = 0; // 1 … 15 when a field was refused
    QString message;
    QString detail;

    bool ok() const { return kind == Kind::Ok; }

    static CatalogueResult success();
    static CatalogueResult quoteInField(int field);
    static CatalogueResult lineBreakInField(int field);
    static CatalogueResult notEncodable(int field, const QString &character, const QString &encodingName);
    static CatalogueResult catalogueFull(int limit);
    static CatalogueResult fileUnreadable(const QString &path, const QString &reason);
    static CatalogueResult writeFailed(const QString &path, const QString &reason);
};
