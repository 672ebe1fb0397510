#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The bytes that the three unlock-all commands set in up.dat, product.dat and
// facil.dat: each a fixed list of positions and the values they get.
namespace UnlockFiles {

struct ByteValue {
    std::size_t offset;
    std::uint8_t value;
};

// The shortest file that holds every byte of a list.
constexpr std::size_t ShortestLength(std::span<const ByteValue> bytes)
{
    std::size_t end = 0;
    for (const ByteValue& b : bytes)
        end = b.offset + 1 > end ? b.offset + 1 : end;
    return end;
}

} // namespace UnlockFiles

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

// Every opened article's state byte, set to Readable, in record order.
inline constexpr std::array<UnlockFiles::ByteValue, OpenedCount> OpenedBytes = [] {
    std::array<UnlockFiles::ByteValue, OpenedCount> bytes{};
    std::size_t n = 0;
    for (const Run& run : OpenedRecords) {
        for (std::size_t record = run.first; record <= run.last; ++record)
            bytes[n++] = {record * RecordSize + StateByte, Readable};
    }
    return bytes;
}();
static_assert(UnlockFiles::ShortestLength(OpenedBytes) == 1389);
} // namespace UpFile

// product.dat: one 18-byte record per item that can be manufactured; byte 16
// is non-zero while the item may not be made.
namespace ProductFile {
inline constexpr std::size_t RecordSize = 18;
inline constexpr std::size_t LockByte = 16;
inline constexpr std::uint8_t Allowed = 0;
inline constexpr std::size_t ItemCount = 35; // records 0 to 34

// Every item's lock byte, cleared, in record order.
inline constexpr std::array<UnlockFiles::ByteValue, ItemCount> AllowedBytes = [] {
    std::array<UnlockFiles::ByteValue, ItemCount> bytes{};
    for (std::size_t record = 0; record < bytes.size(); ++record)
        bytes[record] = {record * RecordSize + LockByte, Allowed};
    return bytes;
}();
static_assert(UnlockFiles::ShortestLength(AllowedBytes) == 629);
} // namespace ProductFile

// facil.dat: one 16-byte record per facility type; byte 12 of records 9 to 15
// holds what the facility waits for before it may be built, set here to the
// values that let every one of them be built at once.
namespace FacilFile {
inline constexpr std::size_t RecordSize = 16;
inline constexpr std::size_t RequirementByte = 12;
inline constexpr std::size_t FirstRecord = 9;
inline constexpr std::array<std::uint8_t, 7> AllowedValues = {14, 14, 14, 13, 13, 12, 13};

inline constexpr std::array<UnlockFiles::ByteValue, AllowedValues.size()> AllowedBytes = [] {
    std::array<UnlockFiles::ByteValue, AllowedValues.size()> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = {(FirstRecord + i) * RecordSize + RequirementByte, AllowedValues[i]};
    return bytes;
}();
static_assert(UnlockFiles::ShortestLength(AllowedBytes) == 253);
} // namespace FacilFile
