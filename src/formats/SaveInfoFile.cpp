/*
 * Turns the header fields of saveinfo.dat into display text and tells whether a mission was
 * running.
 */
#include "formats/SaveInfoFile.h"

#include "common/Bytes.h"
#include "common/CodePage.h"
#include "common/Text.h"

namespace SaveInfoFile {

QString DateTimeText(std::span<const std::uint8_t> image)
{
    return QStringLiteral("  %1:%2  %3 %4 %5")
        .arg(QString::number(image[HourOffset]), PadTwo(QString::number(image[MinuteOffset])),
             MonthName(QString::number(image[MonthOffset])), QString::number(image[DayOffset]),
             QString::number(Bytes::ReadS16(image, YearOffset)));
}

QString SaveName(std::span<const std::uint8_t> image)
{
    return NameText(image.subspan(NameOffset, NameLength));
}

bool SavedDuringMission(std::span<const std::uint8_t> image)
{
    // The size is tested first: the flag is byte 38, which a file of 37 or 38 bytes does not have.
    return image.size() > MissionOffset && image[MissionOffset] != 0;
}

} // namespace SaveInfoFile
