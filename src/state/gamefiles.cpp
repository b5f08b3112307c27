/*
 * Tells from a bare file name whether the game writes such a file. writtenByGame tries a list of
 * fixed names, built once on first use, then the picture pattern of isFacePicture, which the
 * registration also uses alone to vet its journal.
 */
#include "state/gamefiles.h"

#include "state/datafiles.h"
#include "state/facepicturenames.h"
#include "state/resultsfile.h"

#include <QRegularExpression>
#include <QStringList>

namespace GameFiles {

namespace {

QStringList fixedNames()
{
    QStringList names { DataFiles::Catalogue, DataFiles::Tomei, DataFiles::Music, DataFiles::Help,
                        DataFiles::Bubble, DataFiles::Bell, DataFiles::DrumRoll, DataFiles::No, DataFiles::Xmas };
    for (const SampleFace &face : SampleFaces::All) {
        names << face.preview << face.blank;
        for (const QString &part : face.parts)
            names << part;
    }
    // Must run before the names below are added: they have no separator, and would lose their
    // first letter.
    for (QString &name : names)
        name.remove(0, 1); // the leading separator
    names << ResultsFile::FileName << Journal << QStringLiteral("voduz-probe");
    return names;
}

}

// The whole name has to match, so "12鼻.bmp" passes and "12鼻.bmp.txt" does not. The backslash
// before %3 escapes the dot that begins Suffix.
bool isFacePicture(const QString &fileName)
{
    // The editor's five pictures of face n, and a photo fitted to the
    // canvas, named after a digest of its bytes.
    static const QRegularExpression made(
        QStringLiteral("^(\\d+(%1)|%2[0-9a-f]+)\\%3$")
            .arg(FacePictureNames::Endings.join(u'|'), FacePictureNames::FittedPrefix, FacePictureNames::Suffix),
        QRegularExpression::CaseInsensitiveOption);
    return made.match(fileName).hasMatch();
}

bool writtenByGame(const QString &fileName)
{
    static const QStringList fixed = fixedNames();
    return fixed.contains(fileName, Qt::CaseInsensitive) || isFacePicture(fileName);
}

}
