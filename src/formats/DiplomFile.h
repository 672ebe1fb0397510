#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// Layout of diplom.dat: sixteen country records of 36 bytes.
namespace DiplomFile {
inline constexpr int CountryCount = 16;
inline constexpr std::size_t RecordSize = 36;
inline constexpr std::size_t StatusOffset = 2;   // unsigned byte
inline constexpr std::size_t FundingOffset = 6;  // signed 16-bit little-endian, $k
inline constexpr std::size_t ChangeOffset = 28;  // signed 16-bit little-endian, $k
inline constexpr std::size_t MinimumLength = (CountryCount - 1) * RecordSize + ChangeOffset + 2;
static_assert(MinimumLength == 570);

// Where a country's three fields lie in the file.
struct Country {
    std::size_t record;
    std::size_t statusAt;
    std::size_t fundingLow;
    std::size_t fundingHigh;
    std::size_t changeLow;
    std::size_t changeHigh;
};

constexpr Country CountryAt(int row)
{
    const std::size_t record = RecordSize * static_cast<std::size_t>(row);
    return {record,
            record + StatusOffset,
            record + FundingOffset,
            record + FundingOffset + 1,
            record + ChangeOffset,
            record + ChangeOffset + 1};
}

// The sixteen records in file order: USA, Russia, UK, France, Germany, Italy,
// Spain, China, Japan, India, Brazil, Australia, Nigeria, South Africa, Egypt, Canada.
inline constexpr std::array<Country, CountryCount> Countries = [] {
    std::array<Country, CountryCount> countries{};
    for (int row = 0; row < CountryCount; ++row)
        countries[static_cast<std::size_t>(row)] = CountryAt(row);
    return countries;
}();
static_assert(Countries.back().changeHigh == MinimumLength - 1);

// A funding or change field: high byte × 256 + low byte, read as signed 16-bit.
[[nodiscard]] int ReadAmount(std::span<const std::uint8_t> image, std::size_t highAt, std::size_t lowAt);

// A status button shows the byte as it is stored, 0 to 255.
[[nodiscard]] QString StatusCaption(std::span<const std::uint8_t> image, const Country& country);

// A funding or change button shows the signed value with its digits grouped: 28,671, -1, -32,768.
[[nodiscard]] QString AmountCaption(std::span<const std::uint8_t> image, std::size_t highAt, std::size_t lowAt);

} // namespace DiplomFile
