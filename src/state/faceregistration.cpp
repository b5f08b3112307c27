#include "state/faceregistration.h"

#include "platform/writewhole.h"
#include "state/gamefiles.h"
#include "state/savefailure.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QDirIterator>
#include <QHash>

#include <algorithm>
#include <vector>

namespace FaceRegistration {

namespace {

// Far more numbers than a catalogue has records: a folder crowded beyond
// this is not worth searching.
constexpr int NumbersTried = 100000;

// Picture paths are compared as the game looks files up: ignoring letter
// case, code point by code point (as QString's case-insensitive compare).
// The hash folds the same way, so two names that compare equal always hash
// alike; a shared hash is then confirmed by the compare itself.
quint64 foldedHash(QStringView path)
{
    quint64 h = 14695981039346656037ULL;
    for (qsizetype i = 0; i < path.size(); ++i) {
        char32_t c = path[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < path.size() && path[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), path[++i].unicode());
        c = c < 0x80 ? (c >= 'A' && c <= 'Z' ? c + 32 : c) : QChar::toCaseFolded(c);
        h = (h ^ c) * 1099511628211ULL;
    }
    return h;
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The picture names the catalogue's records use, by folded hash: built once
// per search with no copy of any path, which keeps a full catalogue cheap.
class NamedPictures
{
public:
    explicit NamedPictures(const Catalogue &catalogue)
        : m_catalogue(catalogue)
    {
        for (int r = 1; r <= catalogue.RecordCount; ++r)
            for (int field = CatalogueField::Picture; field <= CatalogueField::LastPart; ++field)
                // Only names the new pictures could have.
                if (const QString &path = catalogue.CatalogTable[size_t(r)][size_t(field)];
                    path.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive))
                    m_entries.push_back({ foldedHash(path), r, field });
        std::sort(m_entries.begin(), m_entries.end(),
                  [](const Entry &a, const Entry &b) { return a.hash < b.hash; });
    }

    bool contains(const QString &path) const
    {
        const quint64 h = foldedHash(path);
        auto it = std::lower_bound(m_entries.begin(), m_entries.end(), h,
                                   [](const Entry &e, quint64 v) { return e.hash < v; });
        for (; it != m_entries.end() && it->hash == h; ++it)
            if (sameName(m_catalogue.CatalogTable[size_t(it->row)][size_t(it->field)], path))
                return true;
        return false;
    }

private:
    struct Entry
    {
        quint64 hash;
        int row;
        int field;
    };
    const Catalogue &m_catalogue;
    std::vector<Entry> m_entries;
};

// The files of the folders the new pictures would go in, read once per
// search: a folder full of faces is not listed again for every name tried.
class FolderFiles
{
public:
    // A file of this name in any letter case; a dangling link counts.
    bool taken(const QString &path)
    {
        const QFileInfo info(path);
        if (info.exists() || info.isSymLink())
            return true;
        const QString folder = info.absolutePath();
        auto found = m_folders.find(folder);
        if (found == m_folders.end())
            found = m_folders.insert(folder, list(folder));
        const QString wanted = info.fileName();
        const std::vector<QString> &names = found->value(foldedHash(wanted));
        return std::any_of(names.begin(), names.end(), [&](const QString &name) { return sameName(name, wanted); });
    }

private:
    using Listing = QHash<quint64, std::vector<QString>>;
    // The entries the game's own look-up in other letter case would find.
    static Listing list(const QString &folder)
    {
        Listing names;
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System);
        while (it.hasNext()) {
            it.next();
            const QString name = it.fileName();
            names[foldedHash(name)].push_back(name);
        }
        return names;
    }
    QHash<QString, Listing> m_folders;
};

// The journal's first line: a file of that name that does not begin so is
// not the game's, and nothing it lists is touched.
const QByteArray JournalHeading = QByteArrayLiteral("voduz: pictures of a registration in progress");
// Far beyond six paths.
constexpr qint64 MaxJournalBytes = 64 * 1024;

QString journalPath(const Catalogue &catalogue)
{
    return catalogue.folder() + QLatin1Char('/') + GameFiles::Journal;
}

QByteArray journalBytes(const QStringList &paths)
{
    QByteArray bytes = JournalHeading + '\n';
    for (const QString &path : paths)
        bytes += path.toUtf8() + '\n';
    return bytes;
}

// The pictures a stopped registration left: those of its journal that lie in
// the catalogue's folder, bear a name the registration gives its pictures,
// and that no record names. Called holding the lock, so the journal's owner
// is gone; the catalogue is the file on disk.
void clearJournal(const Catalogue &catalogue)
{
    const QString path = journalPath(catalogue);
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return;
    // Never a registration's removal on the word of a catalogue it could not read.
    if (!catalogue.loadResult().ok())
        return;
    QFile file(path);
    if (!info.isFile() || info.isSymLink() || info.size() > MaxJournalBytes || !file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << path << "is not a registration's journal of the game's; left as it is";
        return;
    }
    const QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    if (lines.isEmpty() || lines.first() != JournalHeading) {
        qWarning().noquote() << path << "is not a registration's journal of the game's; left as it is";
        return;
    }
    const QString folder = QFileInfo(catalogue.folder().isEmpty() ? QStringLiteral("/") : catalogue.folder())
                               .absoluteFilePath();
    const NamedPictures named(catalogue);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString picture = QString::fromUtf8(lines[i]);
        const QFileInfo listed(picture);
        if (picture.isEmpty() || listed.absolutePath() != folder || !GameFiles::isFacePicture(listed.fileName())
            || named.contains(picture) || !listed.isFile() || listed.isSymLink())
            continue;
        if (QFile::remove(picture))
            qWarning().noquote() << "Removed" << picture << "left by a registration that was cut short";
    }
    QFile::remove(path);
}

}

QString folderWarning(const QString &appFolder, bool noPerUserFolder, QString *detail)
{
    const WholeFile::WriteResult probe = WholeFile::probeFolder(appFolder.isEmpty() ? QStringLiteral("/") : appFolder);
    if (probe.ok())
        return QString();
    if (detail)
        *detail = QStringLiteral("%1 cannot be written (%2)").arg(probe.path, probe.detail);
    QString text = QCoreApplication::translate("FaceRegistration", "顔データを保存するフォルダーに書き込めないため、顔を登録できません。");
    text += QChar(13) + SaveFailure::reason(probe.failure);
    if (noPerUserFolder)
        text += QChar(13) + SaveFailure::NoPerUserFolder;
    return text;
}

int freePictureNumber(const Catalogue &catalogue, int from, int pictureCount,
                      const std::function<QString(int number, int k)> &picturePath)
{
    const NamedPictures named(catalogue);
    FolderFiles onDisk;
    for (int number = qMax(1, from); number < from + NumbersTried; ++number) {
        bool free = true;
        for (int k = 0; k < pictureCount && free; ++k) {
            const QString path = picturePath(number, k);
            free = !named.contains(path) && !onDisk.taken(path);
        }
        if (free)
            return number;
    }
    return 0;
}

void clearInterrupted(const QString &appFolder)
{
    Catalogue catalogue(appFolder);
    const QString journal = journalPath(catalogue);
    if (!QFileInfo::exists(journal) && !QFileInfo(journal).isSymLink())
        return;
    // The lock is held for a registration's whole journal: whoever can take
    // it finds only journals whose game has stopped.
    const CatalogueResult done = catalogue.underLock([&]() {
        clearJournal(catalogue);
        return CatalogueResult::success();
    });
    if (!done.ok())
        qWarning().noquote() << done.detail;
}

Outcome registerFace(Catalogue &catalogue, const Request &request, const std::function<void(int16_t row)> &fillSlot)
{
    Outcome outcome;
    // The pictures this registration made: only these are ever removed.
    QStringList made;
    bool journalWritten = false;
    const int pictureCount = int(request.pictures.size());
    // A picture that could not be made is never written as an empty file.
    for (int k = 0; k < pictureCount; ++k) {
        if (request.pictures[size_t(k)].isEmpty()) {
            outcome.result = CatalogueResult::pictureNotSaved(request.picturePath(0, k),
                                                              QStringLiteral("the picture could not be encoded"),
                                                              WholeFile::Failure::Other);
            return outcome;
        }
    }
    const auto prepare = [&](int16_t n, CatalogueRow &row) {
        // Whatever a stopped registration left goes first: its numbers are free again.
        clearJournal(catalogue);
        // The catalogue is what is on disk now: a name another copy of the
        // game registered meanwhile is taken as well.
        if (catalogue.rowNamed(request.name) != 0) {
            outcome.nameInUse = true;
            return CatalogueResult::failed(QString(), QStringLiteral("the name is in use"));
        }
        int number = n;
        if (pictureCount > 0) {
            number = freePictureNumber(catalogue, n, pictureCount, request.picturePath);
            if (number == 0)
                return CatalogueResult::pictureNotSaved(request.picturePath(n, 0),
                                                        QStringLiteral("no free picture file names"),
                                                        WholeFile::Failure::Other);
        }
        // The source picture is written only where no file is: one that is
        // there holds the same photo, and may be another record's.
        QStringList toWrite;
        std::vector<const QByteArray *> bytes;
        if (!request.sourcePath.isEmpty()) {
            const QFileInfo source(request.sourcePath);
            if (source.isSymLink() || (source.exists() && !source.isFile()))
                return CatalogueResult::pictureNotSaved(request.sourcePath,
                                                        QStringLiteral("not a regular file"),
                                                        WholeFile::Failure::NotAFile);
            if (!source.exists()) {
                toWrite << request.sourcePath;
                bytes.push_back(&request.sourceBytes);
            }
        }
        for (int k = 0; k < pictureCount; ++k) {
            toWrite << request.picturePath(number, k);
            bytes.push_back(&request.pictures[size_t(k)]);
        }
        if (!toWrite.isEmpty()) {
            const QString journal = journalPath(catalogue);
            const WholeFile::WriteResult noted = WholeFile::writeWhole(journal, journalBytes(toWrite));
            if (!noted.ok())
                return CatalogueResult::pictureNotSaved(journal, noted.detail, noted.failure);
            journalWritten = true;
        }
        for (qsizetype i = 0; i < toWrite.size(); ++i) {
            const WholeFile::WriteResult saved = WholeFile::writeWhole(toWrite[i], *bytes[size_t(i)]);
            if (!saved.ok())
                return CatalogueResult::pictureNotSaved(toWrite[i], saved.detail, saved.failure);
            made << toWrite[i];
        }
        outcome.number = pictureCount > 0 ? number : 0;
        row = request.record(number);
        return CatalogueResult::success();
    };
    const auto finish = [&](bool registered) {
        if (!registered) {
            // Nothing of the new face stays. Every file removed here is one
            // this registration made, and no record can have come to name
            // it: the lock is still held.
            const NamedPictures named(catalogue);
            for (const QString &path : made)
                if (!named.contains(path))
                    QFile::remove(path);
        }
        if (journalWritten && !QFile::remove(journalPath(catalogue)))
            qWarning().noquote() << "Could not remove" << journalPath(catalogue);
    };
    outcome.result = catalogue.registerRecord(prepare, finish);
    if (!outcome.result.ok()) {
        outcome.number = 0;
        return outcome;
    }
    outcome.row = catalogue.RecordCount;
    if (fillSlot)
        fillSlot(outcome.row);
    return outcome;
}

}
