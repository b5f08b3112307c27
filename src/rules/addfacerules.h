#pragma once

#include "state/cataloguecontents.h"
#include "state/runstate.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

// The add-face dialog's decisions, without windows: what ＯＫ does, how the
// name list is ordered, which slot and record a face becomes.
namespace AddFaceRules {

// One file per tab: complete face, blank face, right eye, left eye, nose, mouth.
using SixPaths = std::array<QString, 6>;

// The largest complete face that browsing accepts, in both directions.
constexpr int MaxFaceSide = 250;

enum class OkStep { AddCatalogued, RegisterNew, Nothing };

// What ＯＫ goes on with once the six pictures have loaded: the name list's
// selection says "catalogued", a disabled 新規 says "chosen or confirmed".
OkStep okStep(bool entrySelected, bool newButtonEnabled);

// Field 1 of rows recordCount … 1: list entry i is row recordCount − i.
QStringList listNames(const std::vector<CatalogueRow> &table, int16_t recordCount);
// The catalogue row of list entry index, for a list of listedCount names.
int16_t rowOfEntry(int16_t listedCount, int index);

// Whether a complete-face picture is already the preview of a face in the
// run: whole text, letter case counting.
bool inRun(const RunState &run, const QString &completeFace);
// The slot whose preview is that picture, the first in the run; -1 when none.
int slotOf(const RunState &run, const QString &completeFace);

// The catalogue row whose targets score a catalogued face: the row itself
// when its first target field holds something, 0 (no targets) otherwise.
int16_t recordNoFor(int16_t row, const QString &firstTarget);

// A record for a face registered from picture files: the name, the six
// paths and eight empty target fields.
CatalogueRow newRecord(const QString &name, const SixPaths &paths);

// Whether a complete face is too large to be chosen by browsing.
bool tooLarge(const QSize &pictureSize);

// Appends slot FaceCount from the six paths, recordNo giving its targets
// (0: none). False, and nothing changed, when the slot arrays have no room
// for another face.
bool addSlot(RunState &run, const SixPaths &paths, int16_t recordNo);

}
