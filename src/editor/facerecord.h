#pragma once

#include "state/cataloguecontents.h"
#include "state/partrecords.h"

#include <QImage>
#include <QString>

// What one registration of a created face writes: five pictures named after
// the record's number and the catalogue record that names them.
namespace FaceRecord {

// Picture k of record n: 0 … 3 the parts in part order, 4 the blank face.
constexpr int PictureCount = 5;
constexpr int BlankFace = 4;
QString picturePath(const QString &appFolder, int n, int k);

// A position as the catalogue writes it: " 52", " 0", "-4".
QString positionText(float value);

// Fields 1 … 15: the name, the picture that was cut up, the blank face, the
// four parts, then each part's top-left corner.
CatalogueRow build(const QString &name, const QString &sourcePath, const QString &appFolder, int n,
                   const PartRecords &parts);

// A picture as the bytes of a 24-bit BMP file, made in memory so that the
// file itself is written whole; empty when it cannot be encoded.
QByteArray bmpBytes(const QImage &picture);

}
