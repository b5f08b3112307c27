#include "party/partyfaces.h"

#include "party/partytexts.h"
#include "rules/targets.h"
#include "state/datafiles.h"
#include "state/session.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace PartyFaces {

namespace {

// The catalogue row of a face by its finished picture, the newest first: the
// face made in the editor this run is known by the picture it was cut from.
int rowOfPicture(const Session &session, const QString &picture)
{
    return picture.isEmpty() ? 0 : session.catalogue.rowWithSource(picture);
}

int rowsNamed(const Session &session, const QString &name)
{
    int rows = 0;
    for (int r = 1; r <= session.catalogue.RecordCount; ++r)
        rows += session.catalogueField(r, 1) == name ? 1 : 0;
    return rows;
}

}

QString catalogueKey(const QString &name, const QString &picture)
{
    // As a JSON array, so that no name or path can pass for another pair.
    return QStringLiteral("catalogue:")
        + QString::fromUtf8(QJsonDocument(QJsonArray { name, picture }).toJson(QJsonDocument::Compact));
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
        // The same face whether it was made tonight or added from the
        // catalogue another night. A name alone does not tell it: a file
        // edited by hand may give two rows one name.
        face.name = name;
        face.key = catalogueKey(name, session.catalogueField(row, 2));
        if (rowsNamed(session, name) == 1)
            face.formerKey = QStringLiteral("face:") + name;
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
