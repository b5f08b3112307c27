#pragma once

#include "album/albumface.h"

#include <QImage>
#include <vector>

struct Platform;
class QWidget;
class Session;

// The faces of the album, without windows: which faces the game knows, what
// each looks like finished, and which slot of the run plays it.
namespace AlbumFaces {

enum class Which {
    All,
    // Only faces that are scored, for a party.
    Scorable,
};

// Every face the game knows whose pictures are all on disk, the newest
// first: the face made this run (where the catalogue holds it, as its
// record), the catalogue from its last record to its first, then the two
// faces that came with the game.
std::vector<AlbumFace> collect(const Session &session, Which which = Which::All);

// The finished face: the blank face with its four parts where they belong,
// or the finished picture of a face whose parts have no known place. A null
// image when it cannot be read. Reads files only, so any thread may call it.
QImage finishedFace(const AlbumFace &face);

// The slot that plays a face: its own when the run holds it already, else
// a new slot taken as 顔の追加 takes one. -1 when the run has no room for it,
// once the player has been told so over parent.
int takeSlot(Platform &platform, Session &session, const AlbumFace &face, QWidget *parent);

}
