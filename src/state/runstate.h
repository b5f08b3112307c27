#pragma once

#include <QString>
#include <array>
#include <cstdint>

// The pictures of one face: the complete face shown while it is previewed,
// and the blank face and its parts played in a round.
struct FaceFiles
{
    QString preview;
    QString blank;
    // Right eye, left eye, nose, mouth.
    std::array<QString, 4> parts;
};

// The faces playable in this run, shared by both windows. Slot k keeps its
// preview at entry 2k and its blank face and parts at entry 2k+1.
struct RunState
{
    // Faces in a run before the menu commands refuse another.
    static constexpr int MaxFaces = 10;
    // Room for every slot, and one entry more: a face the editor makes while
    // the add-face dialog fills the last slot becomes slot MaxFaces, of which
    // only the preview is ever read (it is played from the editor's canvas).
    static constexpr int EntryCount = 2 * MaxFaces + 1;

    int16_t FaceCount = 0;
    int16_t createdFaceNumber = 0;
    QString CreatedSourcePath;
    std::array<QString, EntryCount> FacePicPaths;
    std::array<QString, EntryCount> RightEyePaths;
    std::array<QString, EntryCount> LeftEyePaths;
    std::array<QString, EntryCount> NosePaths;
    std::array<QString, EntryCount> MouthPaths;
    std::array<int16_t, EntryCount> FaceRecordNo {};

    // Whether slot k has both its entries.
    static constexpr bool hasSlot(int k) { return k >= 0 && 2 * k + 1 < EntryCount; }

    // Slot k's pictures, and the catalogue row whose targets score it (0:
    // none). Whatever lies outside the arrays is left out.
    void fillSlot(int k, const FaceFiles &files, int16_t recordNo = 0)
    {
        const int preview = 2 * k;
        const int play = preview + 1;
        if (preview < 0 || preview >= EntryCount)
            return;
        FacePicPaths[size_t(preview)] = files.preview;
        FaceRecordNo[size_t(preview)] = recordNo;
        if (play >= EntryCount)
            return;
        FacePicPaths[size_t(play)] = files.blank;
        RightEyePaths[size_t(play)] = files.parts[0];
        LeftEyePaths[size_t(play)] = files.parts[1];
        NosePaths[size_t(play)] = files.parts[2];
        MouthPaths[size_t(play)] = files.parts[3];
    }

    // What start-up sets; everything else starts empty.
    void reset()
    {
        *this = RunState();
        FaceCount = 2;
        createdFaceNumber = 0;
    }
};
