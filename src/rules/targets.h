#pragma once

#include <QPointF>
#include <array>

class Session;

// Which face a round is played on decides whether and against what the
// unveiling scores it.
namespace Targets {

enum class Kind {
    Created,   // cut in the editor this run: the cut rectangles
    Sample,    // one of the two shipped faces: their fixed offsets
    Catalogue, // a catalogued face with targets: its record's numbers
    None,      // a face without targets: unveiled without a score
};

// Whether the score labels are shown for the face previewed at selIndex.
bool scorable(const Session &session, int selIndex);

// The kind of the face played at selIndex (a play entry, 2k + 1).
Kind kindAt(const Session &session, int selIndex);

// Where the four parts belong, in window pixels. faceOrigin is the outer
// top-left of faceImage for the samples, and the top-left of the face picture
// itself for the others (canvas's inner origin for the created face,
// faceImage's picture origin for a catalogued one), because their numbers
// are pixels of the picture.
std::array<QPointF, 4> targetsAt(const Session &session, int selIndex, Kind kind, QPointF faceOrigin);

}
