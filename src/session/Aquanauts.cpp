#include "session/Aquanauts.h"

#include "common/Prompter.h"
#include "formats/SaveInfoFile.h"
#include "session/AquanautModel.h"
#include "store/FileStore.h"

namespace Aquanauts {

bool Open(FileStore& store, Prompter& prompter)
{
    if (SaveInfoFile::SavedDuringMission(store.File(FileId::SaveInfo).working)) {
        prompter.Tell(MissionSaveMessage, AppTitle);
        return false;
    }
    // Every slot of the game has soldier.dat: one that is missing is not made
    // empty, which the game may not load.
    return store.File(FileId::Soldier).readSinceLoad
        || store.ReadSlotFile(FileId::Soldier, prompter);
}

bool Commit(const AquanautModel& roster, FileStore& store)
{
    SavedGameFile& soldiers = store.File(FileId::Soldier);
    if (roster.Image() == soldiers.working)
        return false;
    soldiers.working = roster.Image();
    store.MarkChanged(FileId::Soldier);
    return true;
}

} // namespace Aquanauts
