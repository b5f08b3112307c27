#include "state/catalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString FileName = QStringLiteral("kao.text");

} // namespace

Catalogue::Catalogue(const QString &appFolder)
    : m_appFolder(appFolder)
{
    CatalogueContents empty;
    empty.sizeTable();
    take(std::move(empty));
}

QString Catalogue::filePath() const
{
    const QString exact = m_appFolder + QLatin1Char('/') + FileName;
    if (QFileInfo::exists(exact))
        return exact;
    // Data files are looked up regardless of letter case, as on Windows;
    // QDir's name filters ignore case unless told otherwise.
    const QStringList found = QDir(m_appFolder).entryList({FileName}, QDir::Files | QDir::Hidden | QDir::System);
    return found.isEmpty() ? exact : m_appFolder + QLatin1Char('/') + found.first();
}

void Catalogue::take(CatalogueContents &&contents)
{
    m_encoding = contents.encoding;
    RecordCount = contents.RecordCount;
    CatalogTable = std::move(contents.CatalogTable);
    m_verbatimLines = std::move(contents.verbatimLines);
}

void Catalogue::LoadCatalogue()
{
    m_loadResult = CatalogueResult::success();
    const QString path = filePath();
    QByteArray bytes;
    if (QFileInfo::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            m_loadResult = CatalogueResult::fileUnreadable(path, file.errorString());
        } else {
            bytes = file.readAll();
            if (file.error() != QFileDevice::NoError) {
                m_loadResult = CatalogueResult::fileUnreadable(path, file.errorString());
                bytes.clear();
            }
        }
    }
    // No file and an empty file give the same empty catalogue: rows 0 … 1.
    take(parseCatalogueBytes(bytes));
}

CatalogueResult Catalogue::canStore(const CatalogueRow &record) const
{
    if (RecordCount >= MaxRecords)
        return CatalogueResult::catalogueFull(MaxRecords);
    CatalogueCodec codec(m_encoding);
    for (int field = 1; field <= FieldCount; ++field) {
        const QString &text = record[field];
        if (text.contains(u'"'))
            return CatalogueResult::quoteInField(field);
        if (text.contains(u'\r') || text.contains(u'\n'))
            return CatalogueResult::lineBreakInField(field);
        if (!codec.canHold(text)) {
            // Name the first character that does not survive, whole (a
            // surrogate pair is one character to the player).
            for (qsizetype i = 0; i < text.size();) {
                const qsizetype len = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
                const QString character = text.mid(i, len);
                if (!codec.canHold(character))
                    return CatalogueResult::notEncodable(field, character, CatalogueCodec::encodingName(m_encoding));
                i += len;
            }
            return CatalogueResult::notEncodable(field, text, CatalogueCodec::encodingName(m_encoding));
        }
    }
    return CatalogueResult::success();
}

CatalogueResult Catalogue::RewriteCatalogue()
{
    const QString path = filePath();
    // A file we could not read would be replaced by the records in memory alone.
    if (!m_loadResult.ok())
        return CatalogueResult::fileUnreadable(path, m_loadResult.detail);
    const CatalogueResult check = canStore(CatalogTable[size_t(RecordCount) + 1]);
    if (!check.ok())
        return check;

    const QByteArray bytes = catalogueFileBytes(CatalogTable, m_verbatimLines, RecordCount + 1, m_encoding);

    // Written beside the old file and renamed over it only when complete, so
    // a crash, a full disk or a refused rename leave the old catalogue whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return CatalogueResult::writeFailed(path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return CatalogueResult::writeFailed(path, reason);
    }
    if (!file.commit()) {
        const QString reason = file.errorString();
        return CatalogueResult::writeFailed(
            path, reason == QLatin1String("Unknown error") ? QStringLiteral("the new file could not replace the old one") : reason);
    }

    // Read back the bytes that are now the file: the table is what any later
    // start-up will read, including how it sees the encoding.
    CatalogueContents readBack;
    readBack.encoding = CatalogueCodec::detect(bytes);
    readBack.RecordCount = int16_t(RecordCount + 1);
    readBack.sizeTable();
    readBackCatalogue(bytes, readBack);
    take(std::move(readBack));
    return CatalogueResult::success();
}
