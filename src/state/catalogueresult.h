#pragma once

#include "platform/writewhole.h"

#include <QString>

// What became of a registration, for the editor and the add-face dialog to
// show. message is the text for the player, in their language; detail names the field,
// character, path or system error in English, for standard error only.
struct CatalogueResult
{
    enum class Kind {
        Ok,
        QuoteInField,     // the line format has no way to hold a double quote
        LineBreakInField, // a line break would split the record
        NotEncodable,     // a character the file's encoding has no code for
        EncodingAmbiguous, // held, but the file would then read as another encoding
        CatalogueFull,    // 32,766 records already
        FileUnreadable,   // kao.text exists but could not be read: never overwrite it
        NotACatalogue,    // kao.text holds no clean record (or leads out of the folder): never overwrite it
        WriteFailed,      // the new file could not be written; the old one is whole
        Locked,           // another copy of the game is registering, or no lock could be made
        ChangedOnDisk,    // the file changed since the record was numbered: nothing written
        Failed,           // a caller's own step failed (saving pictures …)
    };

    Kind kind = Kind::Ok;
    int field = 0; // 1 … 15 when a field was refused
    QString message;
    QString detail;
    // Why a file could not be written, when that was the failure.
    WholeFile::Failure saveFailure = WholeFile::Failure::None;

    bool ok() const { return kind == Kind::Ok; }

    static CatalogueResult success();
    static CatalogueResult quoteInField(int field);
    static CatalogueResult lineBreakInField(int field);
    static CatalogueResult notEncodable(int field, const QString &character, const QString &encodingName);
    static CatalogueResult catalogueFull(int limit);
    static CatalogueResult fileUnreadable(const QString &path, const QString &reason);
    static CatalogueResult writeFailed(const QString &path, const QString &reason,
                                       WholeFile::Failure failure = WholeFile::Failure::Other);
    // A face's picture could not be saved; nothing of the face is kept.
    static CatalogueResult pictureNotSaved(const QString &path, const QString &reason, WholeFile::Failure failure);
    static CatalogueResult notACatalogue(const QString &path, const QString &reason);
    static CatalogueResult encodingAmbiguous(int field, const QString &characters, const QString &encodingName,
                                             const QString &otherEncodingName);
    // heldByOther: another copy holds the lock; otherwise the lock file could not be made.
    // folder: why the folder cannot be written, when the lock could not be made.
    static CatalogueResult locked(const QString &lockPath, const QString &reason, bool heldByOther,
                                  WholeFile::Failure folder = WholeFile::Failure::Other);
    static CatalogueResult changedOnDisk(const QString &path);
    static CatalogueResult failed(const QString &message, const QString &detail);
};
