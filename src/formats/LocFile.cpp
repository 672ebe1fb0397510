/*
 * Resolves a loc.dat entry to a base.dat record number, or to none.
 */
#include "formats/LocFile.h"

#include "formats/BaseFile.h"

namespace LocFile {

std::optional<int> BaseRecord(std::span<const std::uint8_t> loc, unsigned entry)
{
    if (entry >= static_cast<unsigned>(EntryCount))
        return std::nullopt;
    const std::size_t at = EntrySize * entry;
    // The reference byte follows the type byte, so one size test covers both.
    if (at + ReferenceOffset >= loc.size() || loc[at + TypeOffset] != BaseType)
        return std::nullopt;
    const int record = loc[at + ReferenceOffset];
    if (record >= BaseFile::BaseCount)
        return std::nullopt;
    return record;
}

} // namespace LocFile
