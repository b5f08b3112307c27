#pragma once

#include <QString>

// The files the game itself writes in its folder. Only these are ever
// cleaned up after a game that stopped mid-way: anything else in the folder
// is the player's.
namespace GameFiles {

// The registration's note of the pictures it is about to write, beside the catalogue.
inline const QString Journal = QStringLiteral("kao.text.journal");

// Whether the game writes a file of this name (no folder) in its folder:
// the catalogue, the results, the registration's note, the editor's face
// pictures and fitted photos, and the data files it copies there on first
// start. Letter case is ignored, as the game's look-ups ignore it.
bool writtenByGame(const QString &fileName);

// Whether a registration writes a picture of this name: the editor's five
// pictures of a face, or a photo fitted to its canvas.
bool isFacePicture(const QString &fileName);

}
