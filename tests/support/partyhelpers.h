#pragma once

// Rounds played to the end through the real window, for the reveal card and
// party tests.

#include "support/gameharness.h"
#include "game/gametexts.h"
#include "state/datafiles.h"

#include <array>

namespace PartyHelpers {

// The flight, and a party's spotlight before it, run without waiting.
inline void fastClock(GameHarness &h)
{
    h.fake.ticks.autoStep = 101;
    h.party().setSpotlightTiming({ 0, 0 });
}

// The part controls of the face being played.
inline std::array<FormControl *, 4> partsInPlay(GameHarness &h)
{
    const MainControls &c = h.c();
    if (c.canvas->isShown())
        return { c.cutParts[0], c.cutParts[1], c.cutParts[2], c.cutParts[3] };
    const auto images = h.view().partImages();
    return { images[0], images[1], images[2], images[3] };
}

// From a round just started: blind mode, four blind drops on the face, each
// part's top-left then put exactly where asked, and お披露目, nothing waited
// for after it. False when the unveiling was not offered.
[[nodiscard]] inline bool unveilWithoutWaiting(GameHarness &h, const std::array<QPointF, 4> &corners)
{
    const MainControls &c = h.c();
    h.clickControl(c.modeButton);
    const auto parts = partsInPlay(h);
    if (!h.dropAllExactly({ parts[0], parts[1], parts[2], parts[3] }, corners, QPoint(120, 120)))
        return false;
    if (c.startButton->caption() != GameTexts::CaptionUnveil)
        return false;
    h.clickControl(c.startButton);
    return true;
}

// The same, and its flight: false too when the flight did not end.
[[nodiscard]] inline bool unveilBlind(GameHarness &h, const std::array<QPointF, 4> &corners)
{
    return unveilWithoutWaiting(h, corners) && h.finishFlight();
}

// Where sample face 1 or 2 wants its parts.
inline std::array<QPointF, 4> sampleTargets(int sample)
{
    const SampleFace &face = SampleFaces::All[size_t(sample - 1)];
    std::array<QPointF, 4> out;
    for (size_t i = 0; i < 4; ++i)
        out[i] = QPointF(16, 8) + face.targets[i];
    return out;
}

// Slot 2: a catalogued face, drawn with sample face 2's pictures, whose
// record names it and holds targets (pixels of the face picture).
inline void addCataloguedFace(GameHarness &h, const QString &name, const std::array<QPoint, 4> &targets)
{
    Catalogue &catalogue = h.session.catalogue;
    catalogue.CatalogTable.assign(3, CatalogueRow {});
    catalogue.RecordCount = 1;
    CatalogueRow &row = catalogue.CatalogTable[1];
    h.addSampleAsSlot2(1, 1);
    row[1] = name;
    row[2] = h.run.FacePicPaths[4];
    for (size_t i = 0; i < 4; ++i) {
        row[8 + 2 * i] = QLatin1Char(' ') + QString::number(targets[i].x());
        row[9 + 2 * i] = QLatin1Char(' ') + QString::number(targets[i].y());
    }
}

// Slot 2: a face without targets (from picture files).
inline void addFaceWithoutTargets(GameHarness &h)
{
    h.addSampleAsSlot2(0);
}

}
