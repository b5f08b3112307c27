#pragma once

#include <QString>
#include <array>
#include <cstdint>

// The faces playable in this run, shared by both windows. Slot k keeps its
// preview at entry 2k and its blank face and parts at entry 2k+1.
struct RunState
{
    static constexpr int EntryCount = 21;

    int16_t FaceCount = 0;
    int16_t CreatedFaceNo = 0;
    QString CreatedSourcePath;
    std::array<QString, EntryCount> FacePicPaths;
    std::array<QString, EntryCount> RightEyePaths;
    std::array<QString, EntryCount> LeftEyePaths;
    std::array<QString, EntryCount> NosePaths;
    std::array<QString, EntryCount> MouthPaths;
    std::array<int16_t, EntryCount> FaceRecordNo {};

    // What start-up sets; everything else starts empty.
    void reset()
    {
        *this = RunState();
        FaceCount = 2;
        CreatedFaceNo = 0;
    }
};
