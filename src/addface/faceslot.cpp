/*
 * Appends a face to the run after checking the limit, and gives the same message whichever step
 * refuses.
 */
#include "addface/faceslot.h"

#include "addface/addfacetexts.h"
#include "platform/messagebox.h"
#include "platform/platform.h"
#include "state/runstate.h"

namespace FaceSlot {

namespace {

void sayNoMore(Platform &platform, QWidget *parent)
{
    platform.messageBox.show(parent, AddFaceTexts::NoMoreFaces, MsgButtons::Ok, MsgIcon::None);
}

}

bool roomForAnother(Platform &platform, const RunState &run, QWidget *parent)
{
    if (run.FaceCount < RunState::MaxFaces)
        return true;
    sayNoMore(platform, parent);
    return false;
}

int add(Platform &platform, RunState &run, const AddFaceRules::SixPaths &paths, int16_t recordNo, QWidget *parent)
{
    if (!roomForAnother(platform, run, parent))
        return -1;
    // Read before addSlot: the old count is the new face's index, so with 3 faces the new slot is
    // 3.
    const int slot = run.FaceCount;
    if (!AddFaceRules::addSlot(run, paths, recordNo)) {
        sayNoMore(platform, parent);
        return -1;
    }
    return slot;
}

}
