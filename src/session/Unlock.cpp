/*
 * Carries out the unlock commands from one table: an entry names the file, the bytes to set and
 * the text to show. Apply reads the file and patches it, and Confirm is a separate call for after
 * it succeeds.
 */
#include "session/Unlock.h"

#include "common/Prompter.h"
#include "store/FileStore.h"

#include <array>

namespace Unlock {

namespace {

constexpr std::array<Entry, 3> Entries = {{
    {Command::FillUfopedia, FileId::Up, UpFile::OpenedBytes, UnlockFiles::ShortestLength(UpFile::OpenedBytes),
     "UFOPedia will be filled."},
    {Command::AllowAllProduction, FileId::Product, ProductFile::AllowedBytes,
     UnlockFiles::ShortestLength(ProductFile::AllowedBytes), "All production will be allowed."},
    {Command::AllowAllFacilities, FileId::Facil, FacilFile::AllowedBytes,
     UnlockFiles::ShortestLength(FacilFile::AllowedBytes), "All facilities are able to be built now."},
}};
// Of uses the command's value as an index, so a reordered enum or table must fail to compile.
static_assert([] {
    for (std::size_t i = 0; i < Entries.size(); ++i) {
        if (Entries[i].command != static_cast<Command>(i))
            return false;
    }
    return true;
}());

} // namespace

const Entry& Of(Command command)
{
    return Entries[static_cast<std::size_t>(command)];
}

bool Apply(Command command, FileStore& store, Prompter& prompter)
{
    const Entry& entry = Of(command);
    // The read must come first: it replaces the working image, and the loop below relies on its
    // length check for offsets in range.
    if (!store.ReadSlotFile(entry.file, prompter))
        return false;
    std::vector<std::uint8_t>& working = store.File(entry.file).working;
    for (const ByteValue& b : entry.bytes)
        working[b.offset] = b.value;
    store.MarkChanged(entry.file);
    return true;
}

void Confirm(Command command, Prompter& prompter)
{
    prompter.Tell(QString::fromLatin1(Of(command).confirmation), ConfirmationTitle);
}

} // namespace Unlock
