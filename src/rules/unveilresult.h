#pragma once

#include "rules/targets.h"

#include <QPointF>
#include <array>
#include <cstdint>

// What an unveiling scored: where each part belonged and where it landed,
// in window pixels, each part's error and the sums, exactly as the
// unveiling counted them.
struct UnveilResult
{
    Targets::Kind kind = Targets::Kind::None;
    int selIndex = 0; // the play entry of the face
    std::array<QPointF, 4> targets {};
    std::array<QPointF, 4> placed {};
    std::array<int16_t, 4> errors {};
    // The target each part was measured against: the two eyes count as a
    // pair and may have traded targets.
    std::array<int, 4> matched { 0, 1, 2, 3 };
    int16_t totalError = 0; // before errors above 500 count as 500
    int16_t score = 0;
};
