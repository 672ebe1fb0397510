/*
 * Builds one table, indexed by file id, of the shortest length at which each file can be used, and
 * hands out that same table on every call. The lengths come from the format classes and the unlock
 * entries.
 */
#include "session/LeastLengths.h"

#include "formats/BaseFile.h"
#include "formats/CraftFile.h"
#include "formats/DiplomFile.h"
#include "formats/LiglobFile.h"
#include "formats/SaveInfoFile.h"
#include "formats/SoldierFile.h"
#include "session/Unlock.h"

const FileSet::LeastLengths& LeastLengths()
{
    static const FileSet::LeastLengths lengths = [] {
        FileSet::LeastLengths table{};
        const auto set = [&table](FileId id, std::size_t length) { table[FileSet::Index(id)] = length; };
        set(FileId::Base, BaseFile::MinimumLength);
        set(FileId::Liglob, LiglobFile::MinimumLength);
        set(FileId::SaveInfo, SaveInfoFile::MinimumLength);
        set(FileId::Diplom, DiplomFile::MinimumLength);
        set(FileId::Loc, 1);
        set(FileId::Astore, 1);
        // These lengths come from the same entries whose bytes Unlock::Apply writes, so the check
        // follows along when an entry's byte list changes.
        for (Unlock::Command command : {Unlock::Command::FillUfopedia, Unlock::Command::AllowAllProduction,
                                        Unlock::Command::AllowAllFacilities})
            set(Unlock::Of(command).file, Unlock::Of(command).shortestLength);
        set(FileId::Soldier, SoldierFile::MinimumLength);
        set(FileId::Craft, CraftFile::MinimumLength);
        return table;
    }();
    return lengths;
}
