#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// Writing a file whole: the bytes go to a temporary file beside the target,
// are flushed to the disk with every error checked, and only then take the
// target's place. A failure at any step removes the temporary file and leaves
// the old file byte for byte as it was.
//
// QSaveFile is not used: on the Qt the game is built with, its commit()
// reports success after its last flush failed on a full disk, and the target
// is then replaced by an empty file.
namespace WholeFile {

// Why a write failed, in the player's terms; the caller words it in the
// player's language and prints WriteResult::detail for the terminal.
enum class Failure {
    None,
    NoSpace,      // the disk (or the player's quota) is full
    NoPermission, // the folder or the file may not be written by this user
    NotFound,     // the folder does not exist
    ReadOnly,     // the file system is mounted read-only
    NotAFile,     // the target is a folder, pipe or device, or a link leading out of its folder
    TooLarge,     // not written: larger than the game would read back (the caller's own limit)
    Other,
};

struct WriteResult
{
    Failure failure = Failure::None;
    QString path;   // the file that was to be written
    QString detail; // the step and the system's words, in English

    bool ok() const { return failure == Failure::None; }
};

// Temporary files are named ".<target name>.voduz-part-XXXXXX" so that those
// left by a killed game can be told from everything else and cleaned.
inline const QString TemporaryMarker = QStringLiteral(".voduz-part-");

// Replaces path with bytes. A symbolic link is written through only when it
// leads to a regular file in the link's own folder; any other link, and a
// target that is not a regular file, is refused and left alone. A new file
// gets the permissions a new file gets; a replaced one keeps its own.
WriteResult writeWhole(const QString &path, const QByteArray &bytes);

// Whether writeWhole would write path at all (not whether the disk has
// room): Failure::NotAFile for a link out of its folder or a non-file.
WriteResult checkTarget(const QString &path);

// Whether a file can be written whole in the folder right now: a small file
// is made, synced and removed. Failure::None when it can.
WriteResult probeFolder(const QString &folder);

// Removes the temporary files that a game stopped mid-write left in folder:
// those named after a file that writtenByGame says the game writes there
// (its name without a folder), and older than a minute. A file of the
// player's that merely looks like one stays. Returns how many were removed.
int removeLeftovers(const QString &folder, const std::function<bool(const QString &target)> &writtenByGame);

// A step of writeWhole, for tests that make one of them fail.
enum class Step { Open, Write, Sync, Close, Rename };
// Called before each step; a nonzero return is taken as the system error
// number that step failed with. Pass nothing to remove the hook.
using FaultHook = std::function<int(Step)>;
void setFaultHookForTesting(FaultHook hook);

}
