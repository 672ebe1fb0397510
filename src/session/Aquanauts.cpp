#include "session/Aquanauts.h"

#include "common/Prompter.h"
#include "formats/SaveInfoFile.h"
#include "formats/SoldierFile.h"
#include "session/AquanautModel.h"
#include "store/FileStore.h"

namespace Aquanauts {

bool Open(FileStore& store, RosterState& state, Prompter& prompter)
{
    if (SaveInfoFile::SavedDuringMission(store.File(FileId::SaveInfo).working)) {
        prompter.Tell(MissionSaveMessage, AppTitle);
        return false;
    }
    if (state.read)
        return true;
    if (!store.ReadSlotFile(FileId::Soldier, prompter, SoldierFile::MinimumLength))
        return false;
    state.read = true;
    return true;
}

std::unique_ptr<AquanautModel> Roster(const FileStore& store)
{
    return std::make_unique<AquanautModel>(store.File(FileId::Soldier).working, store.File(FileId::Loc).working,
                                           store.File(FileId::Base).working);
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
