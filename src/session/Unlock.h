#pragma once

#include "formats/UnlockFiles.h"
#include "store/FileSet.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>

class FileStore;
class Prompter;

// The three unlock-all commands of the Quick Change menu. They are one family:
// each reads its own file afresh, sets a fixed list of bytes to fixed values
// and confirms; only the file, the bytes and the texts differ.
namespace Unlock {

enum class Command { FillUfopedia, AllowAllProduction, AllowAllFacilities };

using ByteValue = UnlockFiles::ByteValue;

struct Entry {
    Command command;
    FileId file;
    std::span<const ByteValue> bytes; // set in this order
    std::size_t shortestLength;       // the shortest file that takes every byte
    const char* confirmation;
};

[[nodiscard]] const Entry& Of(Command command);

// Reads the command's file from the slot folder as it lies there now (both
// images replaced; at least shortestLength bytes, as the store is told), sets the command's bytes in the working image and marks
// the file changed. A missing, empty or too short file is reported and then
// nothing has changed: images and flag are as they were.
[[nodiscard]] bool Apply(Command command, FileStore& store, Prompter& prompter);

// The confirmation that follows a successful Apply.
void Confirm(Command command, Prompter& prompter);

inline const QString ConfirmationTitle = QStringLiteral("Done");

} // namespace Unlock
