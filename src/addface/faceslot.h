#pragma once

#include "rules/addfacerules.h"

#include <cstdint>

struct Platform;
struct RunState;
class QWidget;

// Taking a slot of this run for a face whose pictures are already on disk:
// what 顔の追加 does with a catalogued face, and what the face album does with
// any face the run does not hold yet. The limit of faces a run holds, and
// what the player is told at it, live here once.
namespace FaceSlot {

// Whether the run has room for another face; when not, says so over parent.
bool roomForAnother(Platform &platform, const RunState &run, QWidget *parent);

// Appends the face of the six pictures as the run's next slot, recordNo
// giving its targets (0: none). Its slot, or -1 once the player has been
// told that no more faces fit.
int add(Platform &platform, RunState &run, const AddFaceRules::SixPaths &paths, int16_t recordNo, QWidget *parent);

}
