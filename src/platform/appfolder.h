#pragma once

#include <QString>

namespace AppFolderPaths {

// The folder of the executable, without a trailing separator. Data file
// names are appended to it with their own leading separator, so a root
// folder comes back as the drive alone ("C:") or, for "/", as "".
QString applicationFolder();

// Drops one trailing separator, as the game does with the program's folder;
// a root folder keeps only its drive ("C:\" gives "C:", "/" gives "").
QString withoutTrailingSeparator(const QString &folder);

// The data files are named in several letter cases across the game
// ("sample1-kao2.BMP" and "sample1-kao2.bmp" are one file), as on the file
// systems the game was first made for. Returns the path of the existing file
// whose name matches ignoring case, the path itself when it exists as given
// or nothing matches.
QString resolveIgnoringCase(const QString &path);

}
