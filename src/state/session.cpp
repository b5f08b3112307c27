/*
 * Builds full paths to the sample pictures, steps the selection through the faces, and reads slot
 * and catalogue entries behind bounds checks.
 */
#include "state/session.h"

#include "state/datafiles.h"

Session::Session(const QString &appFolder)
    : catalogue(appFolder)
    , m_appFolder(appFolder)
{
}

FaceFiles Session::sampleFaceFiles(int sample) const
{
    const SampleFace &face = SampleFaces::All[size_t(sample)];
    return { dataPath(face.preview), dataPath(face.blank),
             { dataPath(face.parts[0]), dataPath(face.parts[1]), dataPath(face.parts[2]), dataPath(face.parts[3]) } };
}

void Session::begin()
{
    run.reset();
    // SelIndex lies outside RunState, so the reset above does not touch it.
    SelIndex = 0;
}

void Session::nextPreview()
{
    SelIndex = static_cast<int16_t>(SelIndex + 2);
    // With two faces the selection goes 0, 2, then 4 wraps to 0. The equality test relies on
    // SelIndex being even and below 2 * FaceCount on entry.
    if (SelIndex == 2 * run.FaceCount)
        SelIndex = 0;
}

QString Session::entry(const std::array<QString, RunState::EntryCount> &entries, int index)
{
    if (index < 0 || index >= RunState::EntryCount)
        return QString();
    return entries[static_cast<size_t>(index)];
}

int16_t Session::recordNoAt(int index) const
{
    if (index < 0 || index >= RunState::EntryCount)
        return 0;
    return run.FaceRecordNo[static_cast<size_t>(index)];
}

QString Session::catalogueField(int row, int column) const
{
    const auto &table = catalogue.CatalogTable;
    // With an empty catalogue the size test turns away row 0 too.
    if (row < 0 || static_cast<size_t>(row) >= table.size() || column < 0 || column > CatalogueField::Count)
        return QString();
    return table[static_cast<size_t>(row)][static_cast<size_t>(column)];
}
