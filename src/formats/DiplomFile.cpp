/*
 * Reads diplom.dat's country fields and turns them into button captions.
 */
#include "formats/DiplomFile.h"

#include "common/Text.h"

namespace DiplomFile {

int ReadAmount(std::span<const std::uint8_t> image, std::size_t highAt, std::size_t lowAt)
{
    // Sums from 32768 up stand for negative amounts: bytes 0xFF and 0xFF give 65535, which becomes
    // -1.
    const int u = image[highAt] * 256 + image[lowAt];
    return u <= 32767 ? u : u - 65536;
}

QString StatusCaption(std::span<const std::uint8_t> image, const Country& country)
{
    return QString::number(image[country.statusAt]);
}

QString AmountCaption(std::span<const std::uint8_t> image, std::size_t highAt, std::size_t lowAt)
{
    return GroupThousands(QString::number(ReadAmount(image, highAt, lowAt)));
}

} // namespace DiplomFile
