#include "session/Unlock.h"

#include "common/Prompter.h"
#include "store/FileStore.h"

#include <array>

namespace Unlock {

namespace {

// up.dat: one 12-byte record per UFOPedia article; byte 8 is how far the
// article is open, 2 meaning it can be read.
namespace UpFile {
inline constexpr std::size_t RecordSize = 12;
inline constexpr std::size_t StateByte = 8;
inline constexpr std::uint8_t Readable = 2;

// The articles opened, as runs of records; the records between them are left
// alone (the game keeps other entries there that must not be opened).
struct Run {
    std::size_t first;
    std::size_t last;
};
inline constexpr std::array<Run, 9> OpenedRecords = {{
    {1, 2}, {4, 4}, {8, 10}, {13, 18}, {24, 26}, {31, 33}, {36, 48}, {58, 64}, {66, 115},
}};
inline constexpr std::size_t OpenedCount = [] {
    std::size_t count = 0;
    for (const Run& run : OpenedRecords)
        count += run.last - run.first + 1;
    return count;
}();
static_assert(OpenedCount == 88);
} // namespace UpFile

// product.dat: one 18-byte record per item that can be manufactured; byte 16
// is non-zero while the item may not be made.
namespace ProductFile {
inline constexpr std::size_t RecordSize = 18;
inline constexpr std::size_t LockByte = 16;
inline constexpr std::uint8_t Allowed = 0;
inline constexpr std::size_t ItemCount = 35; // records 0 to 34
} // namespace ProductFile

// facil.dat: one 16-byte record per facility type; byte 12 of records 9 to 15
// holds what the facility waits for before it may be built, set here to the
// values that let every one of them be built at once.
namespace FacilFile {
inline constexpr std::size_t RecordSize = 16;
inline constexpr std::size_t RequirementByte = 12;
inline constexpr std::size_t FirstRecord = 9;
inline constexpr std::array<std::uint8_t, 7> AllowedValues = {14, 14, 14, 13, 13, 12, 13};
} // namespace FacilFile

constexpr std::array<ByteValue, UpFile::OpenedCount> UpBytes = [] {
    std::array<ByteValue, UpFile::OpenedCount> bytes{};
    std::size_t n = 0;
    for (const UpFile::Run& run : UpFile::OpenedRecords) {
        for (std::size_t record = run.first; record <= run.last; ++record)
            bytes[n++] = {record * UpFile::RecordSize + UpFile::StateByte, UpFile::Readable};
    }
    return bytes;
}();

constexpr std::array<ByteValue, ProductFile::ItemCount> ProductBytes = [] {
    std::array<ByteValue, ProductFile::ItemCount> bytes{};
    for (std::size_t record = 0; record < bytes.size(); ++record)
        bytes[record] = {record * ProductFile::RecordSize + ProductFile::LockByte, ProductFile::Allowed};
    return bytes;
}();

constexpr std::array<ByteValue, FacilFile::AllowedValues.size()> FacilBytes = [] {
    std::array<ByteValue, FacilFile::AllowedValues.size()> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = {(FacilFile::FirstRecord + i) * FacilFile::RecordSize + FacilFile::RequirementByte,
                    FacilFile::AllowedValues[i]};
    return bytes;
}();

// The shortest file that holds every byte of a list.
constexpr std::size_t ShortestLength(std::span<const ByteValue> bytes)
{
    std::size_t end = 0;
    for (const ByteValue& b : bytes)
        end = b.offset + 1 > end ? b.offset + 1 : end;
    return end;
}
static_assert(ShortestLength(UpBytes) == 1389);
static_assert(ShortestLength(ProductBytes) == 629);
static_assert(ShortestLength(FacilBytes) == 253);

constexpr std::array<Entry, 3> Entries = {{
    {Command::FillUfopedia, FileId::Up, UpBytes, ShortestLength(UpBytes), "UFOPedia will be filled."},
    {Command::AllowAllProduction, FileId::Product, ProductBytes, ShortestLength(ProductBytes),
     "All production will be allowed."},
    {Command::AllowAllFacilities, FileId::Facil, FacilBytes, ShortestLength(FacilBytes),
     "All facilities are able to be built now."},
}};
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
    if (!store.ReadSlotFile(entry.file, prompter, entry.shortestLength))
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
