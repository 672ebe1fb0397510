#include "formats/BaseFile.h"

#include "common/CodePage.h"
#include "common/TextTable.h"

#include <QHash>
#include <QStringBuilder>

#include <array>

namespace BaseFile {

namespace {

// Grid texts of the codes 0x00 to 0x13; a line break splits the names that are
// too long for one line of a grid button.
const std::array<QString, 0x14> FacilityNames = {
    QStringLiteral("Air Lock"),
    QStringLiteral("Living Quarters"),
    QStringLiteral("Laboratory"),
    QStringLiteral("Workshop"),
    QStringLiteral("Standard Sonar"),
    QStringLiteral("Wide Array\nSonar"),
    QStringLiteral("Torpedo Defences"),
    QStringLiteral("General Stores"),
    QStringLiteral("Alien Containment"),
    QStringLiteral("Gauss Defences"),
    QStringLiteral("Sonic Defences"),
    QStringLiteral("P.W.T Defences"),
    QStringLiteral("Bombardment Shield"),
    QStringLiteral("M.C. Generator"),
    QStringLiteral("M.C.-Lab"),
    QStringLiteral("Transmission Resolver"),
    QStringLiteral("Sub Pen\n(Top Left)"),
    QStringLiteral("Sub Pen\n(Top Right)"),
    QStringLiteral("Sub Pen\n(Bottom Left)"),
    QStringLiteral("Sub Pen\n(Bottom Right)"),
};

constexpr std::uint8_t LastDays = 46;

const std::array<QString, 256>& DaysTexts()
{
    static const auto texts = TextTable<256>([](std::size_t days) -> QString {
        if (days == 1)
            return QStringLiteral("\n1 Day");
        if (days >= 2 && days <= LastDays)
            return QStringLiteral("\n%1 Days").arg(days);
        return {};
    });
    return texts;
}

} // namespace

std::size_t BaseOffset(int base)
{
    if (base < 1 || base > BaseCount)
        return 0;
    return RecordSize * static_cast<std::size_t>(base - 1);
}

QString FacilityName(std::uint8_t code)
{
    if (code < FacilityNames.size())
        return FacilityNames[code];
    if (code == EmptyCode)
        return QStringLiteral("Empty");
    return {};
}

QString DaysText(std::uint8_t days)
{
    return DaysTexts()[days];
}

std::size_t FacilityAt(int base, int cell)
{
    return BaseOffset(base) + FacilityOffset + static_cast<std::size_t>(cell);
}

std::size_t DaysAt(int base, int cell)
{
    return BaseOffset(base) + DaysOffset + static_cast<std::size_t>(cell);
}

QString CellCaption(std::span<const std::uint8_t> image, int base, int cell)
{
    const std::uint8_t code = image[FacilityAt(base, cell)];
    const std::uint8_t daysByte = image[DaysAt(base, cell)];
    const QString& days = DaysTexts()[daysByte];
    // Most cells show no days line: their caption is the shared name itself.
    if (days.isEmpty())
        return FacilityName(code);
    // The others share one text per facility and days, made once, so that
    // redrawing a grid makes no new text.
    static QHash<std::uint16_t, QString> withDays;
    const auto key = static_cast<std::uint16_t>(code << 8 | daysByte);
    auto found = withDays.constFind(key);
    if (found == withDays.cend())
        found = withDays.insert(key, FacilityName(code) % days);
    return *found;
}

QString BaseName(std::span<const std::uint8_t> image, int base)
{
    return NameText(image.subspan(BaseOffset(base) + NameOffset, NameLength));
}

bool RecordInUse(std::span<const std::uint8_t> image, int base)
{
    if (base == 1)
        return true;
    for (std::uint8_t byte : image.subspan(BaseOffset(base) + NameOffset, NameLength)) {
        if (byte != 0)
            return true;
    }
    return false;
}

} // namespace BaseFile
