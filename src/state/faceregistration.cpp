#include "state/faceregistration.h"

#include "platform/writewhole.h"
#include "state/savefailure.h"

#include <QCoreApplication>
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

Outcome registerFace(Catalogue &catalogue, const Request &request, const std::function<void(int16_t row)> &fillSlot)
{
    Outcome outcome;
    QStringList written;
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
    outcome.result = catalogue.registerRecord([&](int16_t n, CatalogueRow &row) {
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
        for (int k = 0; k < pictureCount; ++k) {
            const QString path = request.picturePath(number, k);
            const WholeFile::WriteResult saved = WholeFile::writeWhole(path, request.pictures[size_t(k)]);
            if (!saved.ok())
                return CatalogueResult::pictureNotSaved(path, saved.detail, saved.failure);
            written << path;
        }
        outcome.number = pictureCount > 0 ? number : 0;
        row = request.record(number);
        return CatalogueResult::success();
    });
    if (!outcome.result.ok()) {
        // Nothing of the new face stays. The names were free, so every file
        // removed here is one this registration made.
        for (const QString &path : written)
            QFile::remove(path);
        outcome.number = 0;
        return outcome;
    }
    outcome.row = catalogue.RecordCount;
    if (fillSlot)
        fillSlot(outcome.row);
    return outcome;
}

}
