#include "game/partyfaces.h"

#include "game/partytexts.h"
#include "game/targets.h"
#include "state/datafiles.h"
#include "state/session.h"

namespace PartyFaces {

namespace {

// The catalogue row of a face by its finished picture, the newest first: the
// face made in the editor this run is known by the picture it was cut from.
int rowOfPicture(const Session &session, const QString &picture)
{
    return picture.isEmpty() ? 0 : session.catalogue.rowWithSource(picture);
}

}

PartyFace at(const Session &session, int slot)
{
    PartyFace face;
    face.slot = slot;
    const int preview = Session::previewEntry(slot);
    const int play = Session::playEntry(slot);
    const Targets::Kind kind = Targets::kindAt(session, play);
    if (kind == Targets::Kind::Sample && slot < 2) {
        face.name = PartyTexts::sampleFaceName(slot + 1);
        face.key = QStringLiteral("sample") + QString::number(slot + 1);
        face.previewPath = session.dataPath(SampleFaces::All[size_t(slot)].preview);
        return face;
    }
    face.previewPath = Session::entry(session.run.FacePicPaths, preview);
    int row = session.recordNoAt(preview);
    if (kind == Targets::Kind::Created)
        row = rowOfPicture(session, face.previewPath);
    const QString name = session.catalogueField(row, CatalogueField::Name);
    if (row >= 1 && !name.isEmpty()) {
        // The catalogue refuses a name twice: the name is the face, whether
        // it was made tonight or added from the catalogue another night.
        face.name = name;
        face.key = QStringLiteral("face:") + name;
    } else {
        face.name = PartyTexts::CreatedFaceName;
        face.key = QStringLiteral("picture:") + face.previewPath;
    }
    return face;
}

std::vector<PartyFace> available(const Session &session)
{
    std::vector<PartyFace> faces;
    for (int slot = 0; slot < session.run.FaceCount; ++slot) {
        if (!RunState::hasSlot(slot))
            break;
        if (Targets::kindAt(session, Session::playEntry(slot)) != Targets::Kind::None)
            faces.push_back(at(session, slot));
    }
    return faces;
}

}
