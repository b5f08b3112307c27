#pragma once

#include <QCursor>
#include <QImage>
#include <QString>
#include <optional>

// Loading pictures the way the game's windows do: from BMP, DIB, GIF, JPEG
// or icon files, whatever their name says, with data-file names matched
// ignoring letter case.
namespace Picture {

// An empty path gives an empty picture and no failure; a missing file or one
// that is not a picture fails (nothing).
std::optional<QImage> load(const QString &path);

// The size a picture file says it has, as it would load (a sideways photo's
// sides swapped), read from its header alone; nothing when the header does
// not say or the file is no picture.
std::optional<QSize> declaredSize(const QString &path);

// The picture scaled down, on reading, to at most `longestSide` pixels on
// its longer side, proportions kept; a picture within that is read whole.
// Unlike load(), never takes a prefetched picture.
std::optional<QImage> loadWithin(const QString &path, int longestSide);

// Why a picture file does not load.
enum class Failure {
    None,        // it loads
    Missing,     // no file of that name (nor a link to one)
    NotAPicture, // a folder, a pipe or a device, or a file of no picture format
    Unreadable,  // the file may not be opened, or its picture is damaged
    TooLarge,    // more pixels than the game will hold in memory
};
Failure diagnose(const QString &path);

// What the player is told about a picture file that is there but does not
// load, as the first line of a message; empty when it loads or is missing
// (each window has its own words for a missing file).
QString failureText(const QString &path, Failure failure);

// A mouse or drag icon from an icon file; nothing when it cannot be read.
std::optional<QCursor> loadCursor(const QString &path);

// Starts reading pictures on a worker thread right away: the window's
// start-up then finds them decoded instead of decoding them itself. A later
// load of the same path takes the prefetched picture (once).
void prefetch(const QStringList &paths);

}
