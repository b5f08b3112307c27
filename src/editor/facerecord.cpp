/*
 * Turns a cut face into what is stored: build fills one catalogue row, taking file paths from
 * picturePath and coordinates from positionText, while bmpBytes encodes the pictures that go to
 * those paths.
 */
#include "editor/facerecord.h"

#include "state/facepicturenames.h"
#include "state/numbers.h"

#include <QBuffer>
#include <cmath>

namespace FaceRecord {

QString picturePath(const QString &appFolder, int n, int k)
{
    // Named where the start-up's clean-up knows them as the game's own.
    return appFolder + QLatin1Char('/') + QString::number(n) + FacePictureNames::Endings[k] + FacePictureNames::Suffix;
}

QString positionText(float value)
{
    // The bound keeps the cast inside qint64 and turns away infinity, which equals its own floor.
    if (std::floor(value) == value && std::fabs(value) < 1.0e15f)
        return numberText(static_cast<qint64>(value));
    // A half pixel keeps its fraction, as the number was kept.
    const QString digits = QString::number(static_cast<double>(value), 'g', 7);
    // The minus sign takes the place of the leading space: 52.5 becomes " 52.5" and -4.5 becomes
    // "-4.5".
    return value < 0 ? digits : QLatin1Char(' ') + digits;
}

CatalogueRow build(const QString &name, const QString &sourcePath, const QString &appFolder, int n,
                   const PartRecords &parts)
{
    CatalogueRow row;
    namespace Field = CatalogueField;
    row[Field::Name] = name;
    row[Field::Picture] = sourcePath;
    row[Field::BlankFace] = picturePath(appFolder, n, BlankFace);
    for (int k = 0; k < 4; ++k) {
        row[size_t(Field::FirstPart + k)] = picturePath(appFolder, n, k);
        row[size_t(Field::targetLeft(k))] = positionText(parts.RegionLeft[size_t(k)]);
        row[size_t(Field::targetTop(k))] = positionText(parts.RegionTop[size_t(k)]);
    }
    return row;
}

QByteArray bmpBytes(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The conversion drops any alpha channel and fixes 24 bits a pixel, whatever format the
    // picture came in.
    if (!picture.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP"))
        return QByteArray();
    return bytes;
}

}
