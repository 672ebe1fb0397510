/*
 * Renames the save in the working image of saveinfo.dat and builds the header line that goes with
 * a rename. The two functions are separate: the line is built from whatever image it is given.
 */
#include "session/header/SaveName.h"

#include "common/Asking.h"
#include "common/CodePage.h"
#include "formats/SaveInfoFile.h"
#include "session/header/HeaderLines.h"
#include "store/FileStore.h"

#include <algorithm>

bool RenameSave(FileStore& store, Prompter& prompter)
{
    SavedGameFile& saveInfo = store.File(FileId::SaveInfo);
    // The limit is the whole field, so a name of 25 characters leaves no zero byte after it.
    const QString answer = AskUntil(
        prompter,
        QStringLiteral("What would you like the new save game name to be?\n(remember it cannot exceed 25 characters)"),
        QStringLiteral("New Base Name"), SaveInfoFile::SaveName(saveInfo.working),
        [](const QString& typed) { return CharacterCount(typed) <= SaveInfoFile::NameLength; });
    if (answer.isEmpty())
        return false;
    const std::vector<std::uint8_t> bytes = NameBytes(answer, SaveInfoFile::NameLength);
    std::copy(bytes.begin(), bytes.end(),
              saveInfo.working.begin() + static_cast<std::ptrdiff_t>(SaveInfoFile::NameOffset));
    store.MarkChanged(FileId::SaveInfo);
    return true;
}

QString RenamedSaveInfoLine(std::span<const std::uint8_t> image)
{
    QString line = HeaderLine::SavePrefix;
    for (std::uint8_t byte : image.subspan(SaveInfoFile::NameOffset, SaveInfoFile::NameLength)) {
        // The first byte outside 32 to 126 ends the name and leaves one blank: "Ridge" followed by
        // a zero byte gives "Ridge ".
        if (byte < 32 || byte > 126) {
            line += u' ';
            break;
        }
        line += QChar(byte);
    }
    return line + SaveInfoFile::DateTimeText(image);
}
