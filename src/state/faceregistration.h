#pragma once

#include "state/catalogue.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

// One registration of a face, for the editor and the add-face dialog alike.
// Under the catalogue's lock: the name is checked against the catalogue as
// it is on disk now, the pictures (if any) are written whole under names no
// file and no record uses, then the record; only when all of that is on disk
// is the run's slot filled. Any failure removes the pictures it wrote (never
// one a record names), still under the lock, and leaves the catalogue byte
// for byte as it was.
//
// Before its first picture, a registration notes what it is about to write
// in a journal beside the catalogue (kao.text.journal) and removes the note
// once the record is on disk or the pictures are gone. A game stopped in
// between leaves the note: whoever next holds the lock removes the pictures
// it lists that no record names.
namespace FaceRegistration {

struct Request
{
    QString name;
    // The face's pictures as file bytes, and where picture k of a face
    // numbered `number` lies. No pictures: the record names existing files.
    std::vector<QByteArray> pictures;
    std::function<QString(int number, int k)> picturePath;
    // Fields 1 … 15 of the record whose pictures are numbered `number`.
    std::function<CatalogueRow(int number)> record;
    // A picture the record names under a name of its own (the editor's
    // photo fitted to the canvas, named after the photo's bytes), with its
    // bytes: written unless a file of that name is there already, which then
    // holds the same picture and stays as it is.
    QString sourcePath;
    QByteArray sourceBytes;
};

struct Outcome
{
    CatalogueResult result;
    // Another face has the name (refused before anything was written).
    bool nameInUse = false;
    // The new record's row, when registered.
    int16_t row = 0;
    // The number that names the pictures, when registered with pictures.
    int number = 0;
};

// fillSlot runs last, once the record and its pictures are on disk.
Outcome registerFace(Catalogue &catalogue, const Request &request, const std::function<void(int16_t row)> &fillSlot);

// Start-up: the pictures of a registration that a stopped game left
// unfinished, which no record names, are removed (see above). Nothing is
// done while another copy of the game registers.
void clearInterrupted(const QString &appFolder);

// What the player is told on opening the editor or the add-face dialog
// when no face could be registered because the folder cannot be written
// (read-only folder or mount, full disk, no per-user folder); empty when it
// can. The reason in English goes to *detail.
QString folderWarning(const QString &appFolder, bool noPerUserFolder, QString *detail = nullptr);

// The first number from `from` on whose every picture file is absent
// (ignoring letter case, a dangling link counts as present) and named by no
// record of the catalogue; 0 when there is none.
int freePictureNumber(const Catalogue &catalogue, int from, int pictureCount,
                      const std::function<QString(int number, int k)> &picturePath);

}
