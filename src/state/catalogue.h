#pragma once

#include "state/cataloguecontents.h"
#include "state/catalogueresult.h"

#include <QString>
#include <cstdint>
#include <vector>

// The face catalogue kao.text in the application folder, and its copy in
// memory. Lookups read CatalogTable and RecordCount in place; only
// LoadCatalogue and RewriteCatalogue change them.
class Catalogue
{
public:
    static constexpr int FieldCount = CatalogueContents::FieldCount;
    static constexpr int16_t MaxRecords = CatalogueContents::MaxRecords;

    // appFolder has no trailing separator; the file is appFolder + "/kao.text".
    explicit Catalogue(const QString &appFolder);

    // Reads the file into the table. A missing or empty file gives an empty
    // catalogue; so does an unreadable one, which is then never overwritten.
    void LoadCatalogue();

    // Writes rows 1 … RecordCount + 1 (the caller has filled the spare row,
    // fields 1 … 15) and reads the file back: the new record becomes row
    // RecordCount. The old file stays whole until the new one is complete; on
    // any failure the table and RecordCount still describe the file on disk.
    CatalogueResult RewriteCatalogue();

    // Whether a record could be registered now, before anything is saved:
    // room for one more record, and fields 1 … 15 that the file can hold.
    CatalogueResult canStore(const CatalogueRow &record) const;

    // Why the last LoadCatalogue found no records in an existing file.
    const CatalogueResult &loadResult() const { return m_loadResult; }
    CatalogueEncoding encoding() const { return m_encoding; }
    // Where the catalogue is: kao.text, or a file of that name in other letter case.
    QString filePath() const;

    // Rows 0 … RecordCount + 1, columns 0 … 15; row 0 and column 0 unused,
    // row RecordCount + 1 the spare row.
    std::vector<CatalogueRow> CatalogTable;
    int16_t RecordCount = 0;

private:
    void take(CatalogueContents &&contents);

    QString m_appFolder;
    CatalogueEncoding m_encoding = CatalogueEncoding::Cp932;
    std::vector<QByteArray> m_verbatimLines;
    CatalogueResult m_loadResult;
};
