/*
 * Guards the way into the subs dialog and takes its result back into the store.
 */
#include "session/Subs.h"

#include "common/Prompter.h"
#include "formats/SaveInfoFile.h"
#include "session/SubsModel.h"
#include "store/FileStore.h"

namespace Subs {

bool Open(FileStore& store, Prompter& prompter)
{
    if (SaveInfoFile::SavedDuringMission(store.File(FileId::SaveInfo).working)) {
        prompter.Tell(MissionSaveMessage, AppTitle);
        return false;
    }
    return store.File(FileId::Craft).readSinceLoad || store.ReadSlotFile(FileId::Craft, prompter);
}

bool Commit(const SubsModel& subs, FileStore& store)
{
    SavedGameFile& craft = store.File(FileId::Craft);
    // The comparison must come before the assignment, which would make both images equal and hide
    // whether anything was edited.
    if (subs.Image() == craft.working)
        return false;
    craft.working = subs.Image();
    store.MarkChanged(FileId::Craft);
    return true;
}

} // namespace Subs
