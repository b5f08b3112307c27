#include "editor/facerecord.h"

#include "state/numbers.h"

#include <QSaveFile>
#include <cmath>

namespace FaceRecord {

namespace {

const QString Endings[PictureCount] = { QStringLiteral("右目.bmp"), QStringLiteral("左目.bmp"),
                                        QStringLiteral("鼻.bmp"), QStringLiteral("口.bmp"),
                                        QStringLiteral("のっぺらぼう.bmp") };

}

QString picturePath(const QString &appFolder, int n, int k)
{
    return appFolder + QLatin1Char('/') + QString::number(n) + Endings[k];
}

QString positionText(float value)
{
    if (std::floor(value) == value && std::fabs(value) < 1.0e15f)
        return numberText(static_cast<qint64>(value));
    // A half pixel keeps its fraction, as the number was kept.
    const QString digits = QString::number(static_cast<double>(value), 'g', 7);
    return value < 0 ? digits : QLatin1Char(' ') + digits;
}

CatalogueRow build(const QString &name, const QString &sourcePath, const QString &appFolder, int n,
                   const PartRecords &parts)
{
    CatalogueRow row;
    row[1] = name;
    row[2] = sourcePath;
    row[3] = picturePath(appFolder, n, BlankFace);
    for (int k = 0; k < 4; ++k) {
        row[size_t(4 + k)] = picturePath(appFolder, n, k);
        row[size_t(8 + 2 * k)] = positionText(parts.RegionLeft[size_t(k)]);
        row[size_t(9 + 2 * k)] = positionText(parts.RegionTop[size_t(k)]);
    }
    return row;
}

bool savePicture(const QImage &picture, const QString &path, QString *reason)
{
    // Written beside the target and renamed over it only when complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *reason = file.errorString();
        return false;
    }
    if (!picture.convertToFormat(QImage::Format_RGB888).save(&file, "BMP")) {
        *reason = file.error() != QFileDevice::NoError ? file.errorString()
                                                       : QStringLiteral("the picture could not be written as BMP");
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

}
