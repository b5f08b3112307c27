#include "rules/addfacerules.h"

#include <algorithm>

namespace AddFaceRules {

OkStep okStep(bool entrySelected, bool newButtonEnabled)
{
    // An enabled 新規 means neither a chosen face nor a confirmed new one:
    // the opening state, or a new face whose confirmation was cancelled.
    if (newButtonEnabled)
        return OkStep::Nothing;
    return entrySelected ? OkStep::AddCatalogued : OkStep::RegisterNew;
}

QStringList listNames(const std::vector<CatalogueRow> &table, int16_t recordCount)
{
    QStringList names;
    const int last = qMin<int>(recordCount, int(table.size()) - 1);
    names.reserve(qMax(0, last));
    // Copies, not shares: sharing a name writes its reference count, which
    // lies among the record's other fields, so 32,766 names would write to
    // every page of the table. Those pages are copy-on-write whenever the
    // process has started a helper (X11's session bus does at the first
    // window), and each write then costs a page fault. A copy only reads.
    for (int r = last; r >= 1; --r) {
        const QString &name = table[size_t(r)][CatalogueField::Name];
        names << QString(name.constData(), name.size());
    }
    return names;
}

int16_t rowOfEntry(int16_t listedCount, int index)
{
    return static_cast<int16_t>(listedCount - index);
}

bool inRun(const RunState &run, const QString &completeFace)
{
    return slotOf(run, completeFace) >= 0;
}

int slotOf(const RunState &run, const QString &completeFace)
{
    for (int entry = 0; entry <= 2 * run.FaceCount - 2 && entry < RunState::EntryCount; entry += 2) {
        if (run.FacePicPaths[size_t(entry)] == completeFace)
            return entry / 2;
    }
    return -1;
}

int16_t recordNoFor(int16_t row, const QString &firstTarget)
{
    return firstTarget.isEmpty() ? int16_t(0) : row;
}

CatalogueRow newRecord(const QString &name, const SixPaths &paths)
{
    CatalogueRow row;
    row[CatalogueField::Name] = name;
    for (size_t i = 0; i < paths.size(); ++i)
        row[CatalogueField::Picture + i] = paths[i];
    // The target fields stay empty: a face from picture files has no targets.
    return row;
}

bool tooLarge(const QSize &pictureSize)
{
    return pictureSize.width() > MaxFaceSide || pictureSize.height() > MaxFaceSide;
}

bool addSlot(RunState &run, const SixPaths &paths, int16_t recordNo)
{
    const int k = run.FaceCount;
    if (!RunState::hasSlot(k))
        return false;
    run.fillSlot(k, { paths[0], paths[1], { paths[2], paths[3], paths[4], paths[5] } }, recordNo);
    ++run.FaceCount;
    return true;
}

}
