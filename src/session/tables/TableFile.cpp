/*
 * Guards the way into and out of a table dialog: Open makes sure the file is loaded and editable,
 * and Commit hands the edited copy back to the store.
 */
#include "session/tables/TableFile.h"

#include "common/Prompter.h"
#include "formats/SaveInfoFile.h"
#include "store/FileStore.h"

namespace TableFile {

bool Open(FileStore& store, Prompter& prompter, FileId file, const QString& missionMessage)
{
    if (SaveInfoFile::SavedDuringMission(store.File(FileId::SaveInfo).working)) {
        prompter.Tell(missionMessage, AppTitle);
        return false;
    }
    return store.File(file).readSinceLoad || store.ReadSlotFile(file, prompter);
}

bool Commit(const std::vector<std::uint8_t>& edited, FileStore& store, FileId file)
{
    SavedGameFile& saved = store.File(file);
    // Vectors compare by length and content, so a copy edited back to its old bytes also counts as
    // unchanged.
    if (edited == saved.working)
        return false;
    saved.working = edited;
    store.MarkChanged(file);
    return true;
}

} // namespace TableFile
