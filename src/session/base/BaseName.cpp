/*
 * Asks for a base name, encodes it and overwrites the name field in the working image of base.dat.
 */
#include "session/base/BaseName.h"

#include "formats/BaseFile.h"
#include "common/Asking.h"
#include "common/CodePage.h"
#include "store/FileStore.h"

#include <algorithm>

namespace {

// One less than the field, so that a renamed base always keeps a zero byte.
constexpr std::size_t LongestName = BaseFile::NameLength - 1;

} // namespace

bool RenameBase(FileStore& store, int baseNumber, Prompter& prompter)
{
    SavedGameFile& base = store.File(FileId::Base);
    // The limit counts characters, not bytes, and the current name is offered as the starting
    // answer.
    const QString answer = AskUntil(
        prompter,
        QStringLiteral("What would you like the new base name to be?\n(remember it cannot exceed 14 characters)"),
        QStringLiteral("New Base Name"), BaseFile::BaseName(base.working, baseNumber),
        [](const QString& typed) { return CharacterCount(typed) <= LongestName; });
    if (answer.isEmpty())
        return false;
    // The bytes are made for the whole field, so a short new name leaves no tail of a longer old
    // one behind.
    const std::vector<std::uint8_t> bytes = NameBytes(answer, BaseFile::NameLength);
    std::copy(bytes.begin(), bytes.end(),
              base.working.begin() + static_cast<std::ptrdiff_t>(BaseFile::BaseOffset(baseNumber) + BaseFile::NameOffset));
    store.MarkChanged(FileId::Base);
    return true;
}
