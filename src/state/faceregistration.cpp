#include "state/faceregistration.h"

#include "platform/appfolder.h"
#include "platform/writewhole.h"
#include "state/savefailure.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace FaceRegistration {

namespace {

// Far more numbers than a catalogue has records: a folder crowded beyond
// this is not worth searching.
constexpr int NumbersTried = 100000;

// Picture paths are compared as the game looks files up: ignoring case.
QString key(const QString &path)
{
    return path.toCaseFolded();
}

bool taken(const QString &path, const QSet<QString> &named)
{
    if (named.contains(key(path)))
        return true;
    const QFileInfo info(AppFolderPaths::resolveIgnoringCase(path));
    return info.exists() || info.isSymLink();
}

}

QString folderWarning(const QString &appFolder, bool noPerUserFolder, QString *detail)
{
    const WholeFile::WriteResult probe = WholeFile::probeFolder(appFolder.isEmpty() ? QStringLiteral("/") : appFolder);
    if (probe.ok())
        return QString();
    if (detail)
        *detail = QStringLiteral("%1 cannot be written (%2)").arg(probe.path, probe.detail);
    QString text = QStringLiteral("顔データを保存するフォルダーに書き込めないため、顔を登録できません。");
    text += QChar(13) + SaveFailure::reason(probe.failure);
    if (noPerUserFolder)
        text += QChar(13) + SaveFailure::NoPerUserFolder;
    return text;
}

int freePictureNumber(const Catalogue &catalogue, int from, int pictureCount,
                      const std::function<QString(int number, int k)> &picturePath)
{
    QSet<QString> named;
    for (int r = 1; r <= catalogue.RecordCount; ++r)
        for (int field = CatalogueField::Picture; field <= CatalogueField::LastPart; ++field)
            // Only names the new pictures could have (cheap enough for a
            // full catalogue at every registration).
            if (const QString &path = catalogue.CatalogTable[size_t(r)][size_t(field)];
                path.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive))
                named.insert(key(path));
    for (int number = qMax(1, from); number < from + NumbersTried; ++number) {
        bool free = true;
        for (int k = 0; k < pictureCount && free; ++k)
            free = !taken(picturePath(number, k), named);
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
