/*
 * Decides what a face is scored against from its entry number. Each face has an even preview entry
 * followed by an odd play entry; scorable takes the former, kindAt and targetsAt the latter. The
 * kind found by kindAt selects the source of the offsets that targetsAt adds to faceOrigin.
 */
#include "rules/targets.h"

#include "state/datafiles.h"
#include "state/numbers.h"
#include "state/session.h"

namespace Targets {

bool scorable(const Session &session, int selIndex)
{
    const RunState &run = session.run;
    return selIndex <= 2 || (run.createdFaceNumber != 0 && selIndex == 2 * (run.createdFaceNumber - 1))
        || session.recordNoAt(selIndex) >= 1;
}

Kind kindAt(const Session &session, int selIndex)
{
    // Created face 3 is previewed at 4 and played at 5, as 3 * 2 == 5 + 1. This test comes first,
    // so it wins over a record at the same entry.
    if (session.run.createdFaceNumber * 2 == selIndex + 1)
        return Kind::Created;
    // The record number is kept at the preview entry.
    const int16_t r = session.recordNoAt(selIndex - 1);
    if (r >= 1)
        return Kind::Catalogue;
    if (selIndex == 1 || selIndex == 3)
        return Kind::Sample;
    return Kind::None;
}

std::array<QPointF, 4> targetsAt(const Session &session, int selIndex, Kind kind, QPointF faceOrigin)
{
    // Kind::None returns these zero points as they are, without faceOrigin added.
    std::array<QPointF, 4> at {};
    switch (kind) {
    case Kind::Created:
        for (size_t i = 0; i < 4; ++i)
            at[i] = faceOrigin + QPointF(session.parts.RegionLeft[i], session.parts.RegionTop[i]);
        break;
    case Kind::Sample: {
        // Every entry but 1 picks the second sample, so kind must come from kindAt for this same
        // selIndex.
        const SampleFace &face = SampleFaces::All[selIndex == 1 ? 0 : 1];
        for (size_t i = 0; i < 4; ++i)
            at[i] = faceOrigin + face.targets[i];
        break;
    }
    case Kind::Catalogue: {
        const int16_t r = session.recordNoAt(selIndex - 1);
        for (int i = 0; i < 4; ++i) {
            at[size_t(i)] = faceOrigin
                + QPointF(leadingNumber(session.catalogueField(r, CatalogueField::targetLeft(i))),
                          leadingNumber(session.catalogueField(r, CatalogueField::targetTop(i))));
        }
        break;
    }
    case Kind::None:
        break;
    }
    return at;
}

}
