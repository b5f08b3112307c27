#include "state/catalogue.h"

#include "platform/writewhole.h"
#include "state/folderlock.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace {

const QString FileName = QStringLiteral("kao.text");
const QString LockFileName = QStringLiteral("kao.text.lock");

// The characters of text whose bytes in codec cover bytes [from, from + length).
QString charactersAt(const QString &text, CatalogueCodec &codec, qsizetype from, qsizetype length)
{
    QString found;
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const qsizetype start = bytes.size();
        codec.encodeAppend(QStringView(text).sliced(i, len), bytes);
        if (bytes.size() > from && start < from + length)
            found += text.mid(i, len);
        i += len;
    }
    return found;
}

int16_t newestRowWith(const std::vector<CatalogueRow> &table, int16_t recordCount, int field, const QString &text)
{
    const int last = qMin<int>(recordCount, int(table.size()) - 1);
    for (int r = last; r >= 1; --r) {
        if (table[size_t(r)][size_t(field)] == text)
            return int16_t(r);
    }
    return 0;
}

} // namespace

int16_t Catalogue::rowNamed(const QString &name) const
{
    return newestRowWith(CatalogTable, RecordCount, CatalogueField::Name, name);
}

int16_t Catalogue::rowWithSource(const QString &picture) const
{
    return newestRowWith(CatalogTable, RecordCount, CatalogueField::Picture, picture);
}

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
    // The folder as the path names it: an application folder at the root
    // of the file system is empty text.
    const QStringList found = QDir(QFileInfo(exact).absolutePath()).entryList({FileName}, QDir::Files | QDir::Hidden | QDir::System);
    return found.isEmpty() ? exact : m_appFolder + QLatin1Char('/') + found.first();
}

QString Catalogue::lockFilePath() const
{
    // One name whatever the catalogue's letter case, so that every copy of
    // the game agrees on it.
    return m_appFolder + QLatin1Char('/') + LockFileName;
}

Catalogue::OnDisk Catalogue::readFile(const QString &path)
{
    OnDisk disk;
    // Looked at before it is opened: opening a pipe for reading waits for a
    // writer that never comes, and a device such as /dev/zero never ends.
    const QFileInfo info(path);
    if (!info.exists())
        return disk;
    disk.exists = true;
    if (!info.isFile()) {
        disk.result = CatalogueResult::fileUnreadable(
            path, QStringLiteral("not a regular file but a folder, pipe, device or socket"));
        return disk;
    }
    if (info.size() > MaxFileBytes) {
        disk.result = CatalogueResult::fileUnreadable(
            path, QStringLiteral("%1 bytes, more than any catalogue can be (%2 bytes at most)")
                      .arg(info.size())
                      .arg(MaxFileBytes));
        return disk;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        disk.result = CatalogueResult::fileUnreadable(path, file.errorString());
        return disk;
    }
    // The size it had a moment ago and a byte more; should it be growing, the
    // rest in steps, never past the bound. (A buffer as large as the bound up
    // front would cost more than reading a full catalogue.)
    disk.bytes = file.read(info.size() + 1);
    while (disk.bytes.size() > info.size() && disk.bytes.size() <= MaxFileBytes && !file.atEnd()
           && file.error() == QFileDevice::NoError)
        disk.bytes += file.read(qMin(qint64(1) << 20, MaxFileBytes + 1 - disk.bytes.size()));
    if (file.error() != QFileDevice::NoError) {
        disk.result = CatalogueResult::fileUnreadable(path, file.errorString());
        disk.bytes.clear();
    } else if (disk.bytes.size() > MaxFileBytes) {
        disk.result = CatalogueResult::fileUnreadable(
            path, QStringLiteral("more than any catalogue can be (%1 bytes at most)").arg(MaxFileBytes));
        disk.bytes.clear();
    }
    return disk;
}

void Catalogue::take(CatalogueContents &&contents)
{
    m_encoding = contents.encoding;
    m_evidence = contents.evidence;
    RecordCount = contents.RecordCount;
    std::vector<CatalogueRow> oldTable = std::exchange(CatalogTable, std::move(contents.CatalogTable));
    std::vector<QByteArray> oldLines = std::exchange(m_verbatimLines, std::move(contents.verbatimLines));
    // A full table is half a million strings, and freeing them costs about
    // as much as reading the file: a registration does not wait for it. The
    // next release (or the catalogue's end) waits for this one.
    if (oldTable.size() < 4096)
        return;
    m_release = std::async(std::launch::async, [table = std::move(oldTable), lines = std::move(oldLines)]() mutable {
        std::vector<CatalogueRow>().swap(table);
        std::vector<QByteArray>().swap(lines);
    });
}

void Catalogue::adopt(OnDisk &&disk)
{
    m_loadResult = disk.result;
    m_fileExists = disk.exists;
    m_fileBytes = std::move(disk.bytes);
    // No file, an empty file and an unreadable one give the same empty
    // catalogue: rows 0 … 1.
    take(parseCatalogueBytes(m_fileBytes));
}

void Catalogue::LoadCatalogue()
{
    adopt(readFile(filePath()));
    if (!m_loadResult.ok())
        qWarning().noquote() << m_loadResult.detail << "The game starts without catalogued faces.";
}

CatalogueResult Catalogue::canStore(const CatalogueRow &record) const
{
    CatalogueEncoding target;
    return plan(record, target);
}

CatalogueResult Catalogue::plan(const CatalogueRow &record, CatalogueEncoding &target) const
{
    if (RecordCount >= MaxRecords)
        return CatalogueResult::catalogueFull(MaxRecords);

    const QString line = catalogueLineText(record);
    target = m_encoding;
    // A catalogue that has held only ASCII reads the same in either encoding,
    // so its first record beyond ASCII settles it: code page 932 as the game
    // has always written, unless the record needs UTF-8 (a folder such as
    // /home/josé) or its bytes would look like UTF-8 to the next start-up.
    // UTF-8 then gets its byte-order mark, so that no start-up can doubt it.
    const bool undecided = m_encoding == CatalogueEncoding::Cp932 && m_evidence.ascii && !m_evidence.bom;
    if (undecided) {
        CatalogueCodec cp932(CatalogueEncoding::Cp932);
        const bool held = cp932.canHold(line)
            && CatalogueCodec::detect(CatalogueCodec::examine(cp932.encode(line), false)) == CatalogueEncoding::Cp932;
        target = held ? CatalogueEncoding::Cp932 : CatalogueEncoding::Utf8WithBom;
    }

    CatalogueCodec codec(target);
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
                    return CatalogueResult::notEncodable(field, character, CatalogueCodec::encodingName(target));
                i += len;
            }
            return CatalogueResult::notEncodable(field, text, CatalogueCodec::encodingName(target));
        }
    }

    // The file must still read in its own encoding once the line is added.
    // Only a code page 932 file whose every byte so far is also UTF-8 of two-
    // byte characters can be tipped over, by a rare kanji followed by
    // half-width katakana: name them rather than write a file that the next
    // start-up would misread.
    CatalogueEvidence after = m_evidence;
    if (undecided)
        after.bom = target == CatalogueEncoding::Utf8WithBom;
    after += CatalogueCodec::examine(codec.encode(line), false);
    const CatalogueEncoding reads = CatalogueCodec::detect(after);
    if (reads != target) {
        const QString other = CatalogueCodec::encodingName(reads);
        for (int field = 1; field <= FieldCount; ++field) {
            const QByteArray bytes = codec.encode(record[field]);
            const qsizetype at = CatalogueCodec::firstWideUtf8(bytes);
            if (at >= 0)
                return CatalogueResult::encodingAmbiguous(
                    field, charactersAt(record[field], codec, at, uchar(bytes[at]) >= 0xF0 ? 4 : 3),
                    CatalogueCodec::encodingName(target), other);
        }
        return CatalogueResult::encodingAmbiguous(1, record[1], CatalogueCodec::encodingName(target), other);
    }
    return CatalogueResult::success();
}

CatalogueResult Catalogue::underLock(const std::function<CatalogueResult()> &work)
{
    FolderLock lock(lockFilePath());
    if (!lock.tryLock(LockWaitMs))
        return CatalogueResult::locked(lockFilePath(), lock.reason(), lock.heldByOther(), lock.folderFailure());

    // The table may be out of date: another copy of the game registered, or
    // the file was edited, replaced or removed. Whatever is on disk now is
    // what the work goes by.
    OnDisk now = readFile(filePath());
    if (now.exists != m_fileExists || now.result.ok() != m_loadResult.ok() || now.bytes != m_fileBytes)
        adopt(std::move(now));
    return work();
}

CatalogueResult Catalogue::registerRecord(const std::function<CatalogueResult(int16_t n, CatalogueRow &row)> &prepare,
                                          const std::function<void(bool registered)> &finish)
{
    return underLock([&]() {
        const QString path = filePath();
        // A file that cannot be read would be replaced by the records in memory alone.
        if (!m_loadResult.ok())
            return m_loadResult;
        // A file with lines but not one record the game could have written is
        // something else under the catalogue's name: it is never rewritten.
        if (RecordCount > 0
            && std::all_of(m_verbatimLines.begin() + 1, m_verbatimLines.begin() + RecordCount + 1,
                           [](const QByteArray &line) { return !line.isEmpty(); }))
            return CatalogueResult::notACatalogue(path, QStringLiteral("holds no record the game could have written"));
        // Nor is a link that leads out of the game's folder followed.
        if (const WholeFile::WriteResult target = WholeFile::checkTarget(path); !target.ok())
            return CatalogueResult::notACatalogue(path, QStringLiteral("is ") + target.detail);
        if (RecordCount >= MaxRecords)
            return CatalogueResult::catalogueFull(MaxRecords);

        const auto n = int16_t(RecordCount + 1);
        CatalogueRow &row = CatalogTable[size_t(n)];
        row = CatalogueRow();
        CatalogueResult result = prepare(n, row);
        if (result.ok())
            result = writeWithSpareRow(path);
        // Still under the lock: no other copy can have come to name what
        // prepare made before it is cleared away.
        if (finish)
            finish(result.ok());
        return result;
    });
}

CatalogueResult Catalogue::RewriteCatalogue()
{
    const CatalogueRow record = CatalogTable[size_t(RecordCount) + 1];
    const auto numbered = int16_t(RecordCount + 1);
    return registerRecord([&](int16_t n, CatalogueRow &row) {
        if (n != numbered)
            return CatalogueResult::changedOnDisk(filePath());
        row = record;
        return CatalogueResult::success();
    });
}

CatalogueResult Catalogue::writeWithSpareRow(const QString &path)
{
    const auto n = int16_t(RecordCount + 1);
    const CatalogueRow &record = CatalogTable[size_t(n)];
    CatalogueEncoding target;
    const CatalogueResult check = plan(record, target);
    if (!check.ok())
        return check;

    // The old bytes stay as they are, every line end and blank line of them;
    // the record is added after them (with the mark in front should the
    // file just have become UTF-8).
    QByteArray bytes;
    static constexpr QByteArrayView Bom("\xEF\xBB\xBF", 3);
    const bool newMark = target == CatalogueEncoding::Utf8WithBom && !m_fileBytes.startsWith(Bom);
    bytes.reserve(m_fileBytes.size() + (newMark ? Bom.size() : 0) + 2 * catalogueLineText(record).size() + 4);
    if (newMark)
        bytes += Bom;
    bytes += m_fileBytes;
    if (!m_fileBytes.isEmpty() && !m_fileBytes.endsWith('\r') && !m_fileBytes.endsWith('\n'))
        bytes += "\r\n";
    CatalogueCodec(target).encodeAppend(catalogueLineText(record), bytes);
    bytes += "\r\n";
    // Read the new file before it takes the old one's place: the table
    // becomes what any later start-up will read, and a file that would not
    // read as written is never committed.
    if (bytes.size() > MaxFileBytes)
        return CatalogueResult::catalogueFull(RecordCount);
    CatalogueContents readBack = parseCatalogueBytes(bytes);
    if (readBack.encoding != target || readBack.RecordCount != n || readBack.CatalogTable[size_t(n)] != record)
        return CatalogueResult::writeFailed(path, QStringLiteral("the new file would not read back as written"));

    // Written beside the old file, synced and renamed over it only when
    // whole on disk: a crash, a full disk or a refused rename leave the old
    // catalogue as it was.
    const WholeFile::WriteResult written = WholeFile::writeWhole(path, bytes);
    if (!written.ok())
        return CatalogueResult::writeFailed(path, written.detail, written.failure);

    m_fileExists = true;
    m_fileBytes = bytes;
    m_loadResult = CatalogueResult::success();
    take(std::move(readBack));
    return CatalogueResult::success();
}
