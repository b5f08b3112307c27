#pragma once

#include "state/cataloguecontents.h"
#include "state/catalogueresult.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <future>
#include <vector>

// The face catalogue kao.text in the application folder, and its copy in
// memory. Lookups read CatalogTable and RecordCount in place; only
// LoadCatalogue and the registrations change them.
//
// Two copies of the game may share one folder, and the file may be edited by
// hand while the game runs: a registration therefore takes a lock beside the
// file (kao.text.lock) and reads the file again when it is no longer what the
// table was read from, so that no record on disk is ever written over.
class Catalogue
{
public:
    static constexpr int FieldCount = CatalogueContents::FieldCount;
    static constexpr int16_t MaxRecords = CatalogueContents::MaxRecords;
    // Beyond the fullest catalogue (32,766 records with long paths come to
    // about 10 MB): anything larger is not a catalogue and is never read, nor
    // written. Memory stays a small multiple of this: an overlong line is
    // kept as bytes, not decoded.
    static constexpr qint64 MaxFileBytes = qint64(64) * 1024 * 1024;
    // How long a registration waits for another copy of the game to finish its own.
    static constexpr int LockWaitMs = 2000;

    // appFolder has no trailing separator; the file is appFolder + "/kao.text".
    explicit Catalogue(const QString &appFolder);

    // Reads the file into the table. A missing or empty file gives an empty
    // catalogue; so does an unreadable one (also a folder, a pipe, a device or
    // a file larger than MaxFileBytes), which is said on standard error and
    // never overwritten.
    void LoadCatalogue();

    // Registers one record. Under the catalogue's lock, reloads the file if it
    // changed since it was read, then calls prepare(n, row): n is the new
    // record's row number (RecordCount + 1 after any reload) and row is the
    // spare row, empty, for prepare to fill with fields 1..15 (prepare may save
    // files named after n; it must not reload the catalogue). If prepare
    // fails, nothing is written and its result is returned. Then the record is
    // checked (canStore), the file is written whole (writeWhole) and read back; the
    // new record is row RecordCount afterwards. On any failure the file on
    // disk is byte-identical to before and the table describes the file on
    // disk (a refused record stays in the spare row). Once prepare has run,
    // finish(registered) is called, the lock still held, so that what prepare
    // saved can be taken back before another copy of the game sees it.
    CatalogueResult registerRecord(const std::function<CatalogueResult(int16_t n, CatalogueRow &row)> &prepare,
                                   const std::function<void(bool registered)> &finish = {});

    // Runs work holding the catalogue's lock, with the table first read
    // again when the file has changed since; the lock's failure is returned
    // without running it. work must not reload the catalogue.
    CatalogueResult underLock(const std::function<CatalogueResult()> &work);

    // Registers the record that the caller has put in the spare row, fields
    // 1 … 15, as registerRecord does. The caller numbered it for the table it
    // saw, so when the file has since gained or lost records it is read again
    // and the record is refused (ChangedOnDisk).
    CatalogueResult RewriteCatalogue();

    // Whether a record could be registered now, before anything is saved:
    // room for one more record, and fields 1 … 15 that the file can hold in
    // the encoding it has (or, while it holds only ASCII, will take).
    CatalogueResult canStore(const CatalogueRow &record) const;

    // Why the last read found no records in an existing file.
    const CatalogueResult &loadResult() const { return m_loadResult; }
    CatalogueEncoding encoding() const { return m_encoding; }
    // Where the catalogue is: kao.text, or a file of that name in other letter case.
    QString filePath() const;
    QString lockFilePath() const;
    // The application folder, without a trailing separator.
    const QString &folder() const { return m_appFolder; }

    // Rows 0 … RecordCount + 1, columns 0 … 15 (see CatalogueField); row 0
    // and column 0 unused, row RecordCount + 1 the spare row.
    std::vector<CatalogueRow> CatalogTable;
    int16_t RecordCount = 0;

    // The newest record with this name, or with this complete-face picture
    // (whole text, letter case counting); 0 when there is none.
    int16_t rowNamed(const QString &name) const;
    int16_t rowWithSource(const QString &picture) const;

private:
    // The file as found on disk: absent, its bytes, or why they cannot be read.
    struct OnDisk
    {
        bool exists = false;
        QByteArray bytes;
        CatalogueResult result;
    };

    static OnDisk readFile(const QString &path);
    void adopt(OnDisk &&disk);
    void take(CatalogueContents &&contents);
    // The checks of canStore, and the encoding the file will be written in.
    CatalogueResult plan(const CatalogueRow &record, CatalogueEncoding &target) const;
    // Writes rows 1 … RecordCount + 1; the lock is held and the table is the file's.
    CatalogueResult writeWithSpareRow(const QString &path);

    QString m_appFolder;
    CatalogueEncoding m_encoding = CatalogueEncoding::Cp932;
    CatalogueEvidence m_evidence;
    std::vector<QByteArray> m_verbatimLines;
    CatalogueResult m_loadResult;
    // What the table was read from (or last written), to see whether the
    // file has changed since.
    bool m_fileExists = false;
    QByteArray m_fileBytes;
    // The table replaced last, being freed beside the game.
    std::future<void> m_release;
};
