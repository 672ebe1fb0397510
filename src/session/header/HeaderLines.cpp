/*
 * Joins the fixed prefixes to texts decoded from the file images, adding no separator between the
 * save name and the date-time text.
 */
#include "session/header/HeaderLines.h"

#include "formats/BaseFile.h"
#include "formats/SaveInfoFile.h"

namespace HeaderLine {

QString BaseNameLine(std::span<const std::uint8_t> base, int baseNumber)
{
    return BasePrefix + BaseFile::BaseName(base, baseNumber);
}

QString SaveInfoLine(std::span<const std::uint8_t> saveInfo)
{
    return SavePrefix + SaveInfoFile::SaveName(saveInfo) + SaveInfoFile::DateTimeText(saveInfo);
}

} // namespace HeaderLine
