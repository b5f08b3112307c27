/*
 * Gathers the faces the game can show from the run, the catalogue and the two samples into
 * AlbumFace values, which carry paths and part positions but no pixels. collect() builds that list
 * and drops the faces whose pictures are missing. An entry then goes to finishedFace() to become
 * an image, or to takeSlot() to become a slot. Of these three only takeSlot() can change the run.
 */
#include "album/albumfaces.h"

#include "addface/faceslot.h"
#include "album/albumtexts.h"
#include "forms/imagecontrol.h"
#include "forms/picture.h"
#include "platform/appfolder.h"
#include "rules/addfacerules.h"
#include "state/datafiles.h"
#include "state/numbers.h"
#include "state/session.h"

#include <QFileInfo>
#include <QPainter>

namespace AlbumFaces {

namespace {

bool fileExists(const QString &path)
{
    // An empty path is refused before it is resolved, so a blank field in a record counts as a
    // missing picture.
    return !path.isEmpty() && QFileInfo(AppFolderPaths::resolveIgnoringCase(path)).isFile();
}

bool picturesExist(const AlbumFace &face)
{
    if (!fileExists(face.complete))
        return false;
    // A created face the catalogue has lost is shown by its finished picture alone.
    if (face.kind == AlbumFace::Kind::Created && face.row == 0)
        return true;
    if (!fileExists(face.blank))
        return false;
    for (const QString &part : face.parts) {
        if (!fileExists(part))
            return false;
    }
    return true;
}

AlbumFace fromRecord(const Session &session, int16_t row)
{
    AlbumFace face;
    face.row = row;
    face.name = session.catalogueField(row, CatalogueField::Name);
    face.complete = session.catalogueField(row, CatalogueField::Picture);
    face.blank = session.catalogueField(row, CatalogueField::BlankFace);
    for (int i = 0; i < 4; ++i)
        face.parts[size_t(i)] = session.catalogueField(row, CatalogueField::FirstPart + i);
    // Read as the scoring reads them: a face with a first target has all four.
    if (!session.catalogueField(row, CatalogueField::FirstTarget).isEmpty()) {
        std::array<QPointF, 4> at;
        for (int i = 0; i < 4; ++i) {
            at[size_t(i)] = QPointF(leadingNumber(session.catalogueField(row, CatalogueField::targetLeft(i))),
                                    leadingNumber(session.catalogueField(row, CatalogueField::targetTop(i))));
        }
        // Without a first target this stays unset: the face is not scorable, and finishedFace()
        // shows its complete picture.
        face.targets = at;
    }
    return face;
}

AlbumFace sample(const Session &session, int k)
{
    const SampleFace &files = SampleFaces::All[size_t(k)];
    AlbumFace face;
    face.kind = AlbumFace::Kind::Sample;
    face.sample = k;
    // Samples are numbered from 0 but named from 1: sample 0 is サンプルの顔1.
    face.name = AlbumTexts::sampleFace(k + 1);
    face.complete = session.dataPath(files.preview);
    face.blank = session.dataPath(files.blank);
    for (size_t i = 0; i < 4; ++i)
        face.parts[i] = session.dataPath(files.parts[i]);
    // A sample's targets count from the corner of the face control, whose
    // border lies around the picture.
    const QPointF border(ImageControl::BorderWidth, ImageControl::BorderWidth);
    // Were the border 2 pixels wide, a target of (50, 40) would become (48, 38) on the blank
    // picture.
    std::array<QPointF, 4> at;
    for (size_t i = 0; i < 4; ++i)
        at[i] = files.targets[i] - border;
    face.targets = at;
    return face;
}

}

std::vector<AlbumFace> collect(const Session &session, Which which)
{
    std::vector<AlbumFace> faces;
    auto add = [&](AlbumFace &&face) {
        // Tested before the pictures, as it needs no look at the disk.
        if (which == Which::Scorable && !face.scorable())
            return;
        if (picturesExist(face))
            faces.push_back(std::move(face));
    };

    // The face made this run is known by the picture it was cut from.
    const RunState &run = session.run;
    int16_t createdRow = 0;
    if (run.createdFaceNumber != 0) {
        // createdFaceNumber counts from 1, with 0 for none, so face 3 reads the preview entry for
        // index 2. An empty preview is not looked up: the row stays 0, and picturesExist() then
        // drops the face.
        const QString preview = Session::entry(run.FacePicPaths, Session::previewEntry(run.createdFaceNumber - 1));
        createdRow = preview.isEmpty() ? int16_t(0) : session.catalogue.rowWithSource(preview);
        if (createdRow == 0) {
            AlbumFace face;
            face.kind = AlbumFace::Kind::Created;
            face.name = AlbumTexts::CreatedFace;
            face.complete = preview;
            std::array<QPointF, 4> at;
            for (size_t i = 0; i < 4; ++i)
                at[i] = QPointF(session.parts.RegionLeft[i], session.parts.RegionTop[i]);
            // Having targets makes the face scorable, so a party lists it too, although it has no
            // blank or parts here.
            face.targets = at;
            add(std::move(face));
        }
    }
    // Rows count from 1, which leaves 0 free to mean that no record exists.
    for (int16_t r = session.catalogue.RecordCount; r >= 1; --r) {
        AlbumFace face = fromRecord(session, r);
        // The record is only marked as created, so the face is listed once, at its row's place,
        // and takeSlot() can return the slot it already has.
        if (r == createdRow)
            face.kind = AlbumFace::Kind::Created;
        add(std::move(face));
    }
    for (int k = 0; k < 2; ++k)
        add(sample(session, k));
    return faces;
}

QImage finishedFace(const AlbumFace &face)
{
    const std::optional<QImage> blank = face.targets ? Picture::load(face.blank) : std::nullopt;
    if (!blank || blank->isNull())
        return Picture::load(face.complete).value_or(QImage());
    // A painter cannot draw on an indexed picture, hence the conversion first.
    QImage finished = blank->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&finished);
    for (size_t i = 0; i < 4; ++i) {
        // A part that will not load is left out, and the others are still drawn.
        const std::optional<QImage> part = Picture::load(face.parts[i]);
        if (part && !part->isNull())
            p.drawImage((*face.targets)[i], *part);
    }
    return finished;
}

int takeSlot(Platform &platform, Session &session, const AlbumFace &face, QWidget *parent)
{
    RunState &run = session.run;
    switch (face.kind) {
    case AlbumFace::Kind::Sample:
        return face.sample;
    case AlbumFace::Kind::Created:
        if (run.createdFaceNumber != 0)
            return run.createdFaceNumber - 1;
        // With no created face in the run, this one is looked up by its picture like a catalogue
        // face.
        break;
    case AlbumFace::Kind::Catalogue:
        break;
    }
    // A face already in the run is played in its own slot: a second slot
    // would only be the same face again.
    const int own = AddFaceRules::slotOf(run, face.complete);
    if (own >= 0)
        return own;
    const AddFaceRules::SixPaths paths { face.complete, face.blank, face.parts[0], face.parts[1], face.parts[2], face.parts[3] };
    return FaceSlot::add(platform, run, paths,
                         AddFaceRules::recordNoFor(face.row, session.catalogueField(face.row, CatalogueField::FirstTarget)),
                         parent);
}

}
