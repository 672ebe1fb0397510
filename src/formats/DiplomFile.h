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

// One row of the diplomacy window: its controls, where its three fields lie in
// the file, and where the row stands on the window (in twips).
struct Country {
    const char* labelName;
    const char* caption;
    const char* statusName;
    const char* fundingName;
    const char* changeName;
    std::size_t record;
    std::size_t statusAt;
    std::size_t fundingLow;
    std::size_t fundingHigh;
    std::size_t changeLow;
    std::size_t changeHigh;
    int top;        // top of the row's buttons; the label stands 120 lower
    int labelLeft;
    int labelWidth;
};

inline constexpr int FirstRowTop = 720;
inline constexpr int RowPitch = 600;

constexpr Country MakeCountry(int row, const char* labelName, const char* caption, const char* statusName,
                              const char* fundingName, const char* changeName, int labelLeft = 240,
                              int labelWidth = 1455)
{
    const std::size_t record = RecordSize * static_cast<std::size_t>(row);
    return {labelName,
            caption,
            statusName,
            fundingName,
            changeName,
            record,
            record + StatusOffset,
            record + FundingOffset,
            record + FundingOffset + 1,
            record + ChangeOffset,
            record + ChangeOffset + 1,
            FirstRowTop + RowPitch * row,
            labelLeft,
            labelWidth};
}

// The rows in file order, top to bottom. The USA's funding button is the one
// named ...Fund; South Africa's longer name gets a wider label.
inline constexpr std::array<Country, CountryCount> Countries = {{
    MakeCountry(0, "lblUSA", "USA:", "cmdUSStat", "cmdUSFund", "cmdUSChg"),
    MakeCountry(1, "Label1", "Russia:", "cmdRUSStat", "cmdRUSFnd", "cmdRUSChg"),
    MakeCountry(2, "Label3", "UK:", "cmdUKStat", "cmdUKFnd", "cmdUKChg"),
    MakeCountry(3, "Label4", "France:", "cmdFRStat", "cmdFRFnd", "cmdFRChg"),
    MakeCountry(4, "Label5", "Germany:", "cmdGEStat", "cmdGEFnd", "cmdGEChg"),
    MakeCountry(5, "Label6", "Italy:", "cmdITStat", "cmdITFnd", "cmdITChg"),
    MakeCountry(6, "Label7", "Spain:", "cmdSPStat", "cmdSPFnd", "cmdSPChg"),
    MakeCountry(7, "Label8", "China:", "cmdCHStat", "cmdCHFnd", "cmdCHChg"),
    MakeCountry(8, "Label9", "Japan:", "cmdJAStat", "cmdJAFnd", "cmdJAChg"),
    MakeCountry(9, "Label10", "India:", "cmdINStat", "cmdINFnd", "cmdINChg"),
    MakeCountry(10, "Label11", "Brazil:", "cmdBRStat", "cmdBRFnd", "cmdBRChg"),
    MakeCountry(11, "Label12", "Australia:", "cmdAUStat", "cmdAUFnd", "cmdAUChg"),
    MakeCountry(12, "Label13", "Nigeria:", "cmdNIStat", "cmdNIFnd", "cmdNIChg"),
    MakeCountry(13, "Label14", "South Africa:", "cmdSAStat", "cmdSAFnd", "cmdSAChg", 120, 1575),
    MakeCountry(14, "Label15", "Egypt:", "cmdEGStat", "cmdEGFnd", "cmdEGChg"),
    MakeCountry(15, "Label16", "Canada:", "cmdCAStat", "cmdCAFnd", "cmdCAChg"),
}};
static_assert(Countries.back().changeHigh == MinimumLength - 1);

// A funding or change field: high byte × 256 + low byte, read as signed 16-bit.
[[nodiscard]] int ReadAmount(std::span<const std::uint8_t> image, std::size_t highAt, std::size_t lowAt);

// A status button shows the byte as it is stored, 0 to 255.
[[nodiscard]] QString StatusCaption(std::span<const std::uint8_t> image, const Country& country);

// A funding or change button shows the signed value with its digits grouped: 28,671, -1, -32,768.
[[nodiscard]] QString AmountCaption(std::span<const std::uint8_t> image, std::size_t highAt, std::size_t lowAt);

// The three values of a row, in the order of the window's columns.
enum class Field { Status, Funding, Change };

// A country's name as its label shows it, without the colon: "South Africa".
[[nodiscard]] QString CountryName(const Country& country);

// What a screen reader says for a value button: the country, the field and
// the caption it shows, "USA status 2", "Russia funding 1,825", "UK change -12".
[[nodiscard]] QString ValueAccessibleName(std::span<const std::uint8_t> image, const Country& country, Field field);

} // namespace DiplomFile
