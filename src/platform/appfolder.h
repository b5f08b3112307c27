#pragma once

#include <QString>
#include <QStringList>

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

// Where the data files that come with the game lie.
struct ShippedData
{
    QString folder;
    // True for an installed game (its data in <prefix>/share/voduz, the
    // program in <prefix>/bin); false for a build or a portable folder that
    // holds the program and its data side by side.
    bool installed = false;
};

// Beside the program when its own folder holds the data files, else in
// ../share/voduz of an installed game; the program's folder when neither
// has them (the game then names each missing picture itself).
ShippedData findShippedData(const QString &programFolder);

// Whether a file can be made in the folder. Asked of the folder itself, by
// creating and removing a file: permission bits say nothing of a read-only
// mount, of ACLs, or of the administrator.
bool isWritable(const QString &folder);

// The player's own data folder (~/.local/share/voduz on Linux); empty when
// the system names none.
QString perUserFolder();

// Copies every shipped data file (pictures, sounds, music, help, catalogue,
// results; never the program or its libraries) that the target folder lacks, names
// compared ignoring letter case. A file the player already has, changed or
// not, is never replaced. Returns one line per file that could not be copied.
QStringList copyMissingFiles(const QString &shipped, const QString &target);

struct ChosenFolder
{
    QString folder; // without a trailing separator
    bool perUser = false;
    QStringList problems; // for the player's terminal: why a copy or the per-user folder failed
    // Neither the shipped folder nor a per-user folder can be written:
    // nothing the player makes can be saved.
    bool noWritableFolder = false;
};

// The application folder the game reads and writes. A portable folder that
// can be written is used in place. An installed game, or a folder that
// cannot be written, uses the per-user folder, made and filled on first
// start with the shipped data files. When even that cannot be made, the
// shipped folder is used as it is: the game plays, and only saving fails.
ChosenFolder chooseApplicationFolder(const ShippedData &shipped, bool shippedWritable, const QString &perUser);

// All of the above for the running program.
ChosenFolder applicationFolderInUse();

}
