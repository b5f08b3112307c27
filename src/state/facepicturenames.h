#pragma once

#include <QString>
#include <QStringList>

// The names of the pictures a registration writes in the game's folder:
// file names, not texts, the same in every language. The editor saves face
// n as five pictures named n followed by these and Suffix: right eye, left
// eye, nose, mouth, the blank face.
namespace FacePictureNames {
inline const QStringList Endings { QStringLiteral("右目"), QStringLiteral("左目"), QStringLiteral("鼻"),
                                   QStringLiteral("口"), QStringLiteral("のっぺらぼう") };
inline const QString Suffix = QStringLiteral(".bmp");
// A photo fitted to the canvas: this, a digest of the photo's bytes in hex, and Suffix.
inline const QString FittedPrefix = QStringLiteral("写真-");
}
