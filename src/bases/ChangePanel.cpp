/*
 * Supplies the texts and byte values for two pick lists, facilities and days. Each list is built
 * inside its function on the first call and handed out by const reference, so callers share one
 * copy that lives until the program ends.
 */
#include "bases/ChangePanel.h"

namespace ChangePanel {

const std::vector<ListEntry>& FacilityEntries()
{
    // Position equals value for the first twenty entries only; "Empty" sits at position 20 but
    // carries 0xFF, so take the byte from the entry, not from its index.
    static const std::vector<ListEntry> entries = {
        {QStringLiteral("Air Lock"), 0x00},
        {QStringLiteral("Living Quarters"), 0x01},
        {QStringLiteral("Laboratory"), 0x02},
        {QStringLiteral("Workshop"), 0x03},
        {QStringLiteral("Standard Sonar"), 0x04},
        {QStringLiteral("Wide Array Sonar"), 0x05},
        {QStringLiteral("Torpedo Defences"), 0x06},
        {QStringLiteral("General Stores"), 0x07},
        {QStringLiteral("Alien Containment"), 0x08},
        {QStringLiteral("Gauss Defences"), 0x09},
        {QStringLiteral("Sonic Defences"), 0x0A},
        {QStringLiteral("P.W.T Defences"), 0x0B},
        {QStringLiteral("Bombardment Shield"), 0x0C},
        {QStringLiteral("M.C. Generator"), 0x0D},
        {QStringLiteral("M.C.-Lab"), 0x0E},
        {QStringLiteral("Transmission Resolver"), 0x0F},
        {QStringLiteral("Sub Pen (Top Left)"), 0x10},
        {QStringLiteral("Sub Pen (Top Right)"), 0x11},
        {QStringLiteral("Sub Pen (Bottom Left)"), 0x12},
        {QStringLiteral("Sub Pen (Bottom Right)"), 0x13},
        {QStringLiteral("Empty"), 0xFF},
    };
    return entries;
}

const std::vector<ListEntry>& DaysEntries()
{
    static const std::vector<ListEntry> entries = [] {
        std::vector<ListEntry> list;
        list.push_back({QStringLiteral("0 Days"), 0});
        list.push_back({QStringLiteral("1 Day"), 1});
        // The cast loses nothing, since n stops at 46. The 255 entry then lands at position 47, so
        // here too index and value part at the end.
        for (int n = 2; n <= 46; ++n)
            list.push_back({QStringLiteral("%1 Days").arg(n), static_cast<std::uint8_t>(n)});
        list.push_back({QStringLiteral("255 Days"), 255});
        return list;
    }();
    return entries;
}

} // namespace ChangePanel
