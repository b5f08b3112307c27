#pragma once

#include <array>
#include <cstdint>

// What the face editor keeps per part (0 right eye, 1 left eye, 2 nose,
// 3 mouth) for the whole run. The cut rectangles' top-left corners are the
// created face's scoring targets.
struct PartRecords
{
    int16_t currentPart = 0;
    bool PartChosen = false;
    std::array<bool, 4> PartDone {};
    int16_t NextFillSlot = 0;

    std::array<float, 4> DragStartX {};
    std::array<float, 4> DragStartY {};
    std::array<float, 4> DragEndX {};
    std::array<float, 4> DragEndY {};
    std::array<float, 4> RegionLeft {};
    std::array<float, 4> RegionRight {};
    std::array<float, 4> RegionTop {};
    std::array<float, 4> RegionBottom {};
    std::array<uint32_t, 4> FillColorA {};
    std::array<uint32_t, 4> FillColorB {};
};
