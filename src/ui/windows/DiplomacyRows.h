#pragma once

#include <array>

// The diplomacy window's sixteen rows, in the order of diplom.dat's records:
// the names of each row's label and three value buttons, and where the row
// stands, in twips.
struct DiplomacyRow {
    const char* labelName;
    const char* statusName;
    const char* fundingName;
    const char* changeName;
    int top;        // top of the row's buttons; the label stands 120 lower
    int labelLeft;
    int labelWidth;
};

inline constexpr int DiplomacyRowCount = 16;

constexpr DiplomacyRow MakeDiplomacyRow(int row, const char* labelName, const char* statusName,
                                        const char* fundingName, const char* changeName, int labelLeft = 240,
                                        int labelWidth = 1455)
{
    return {labelName, statusName, fundingName, changeName, 720 + 600 * row, labelLeft, labelWidth};
}

// The USA's funding button is the one named ...Fund; South Africa's longer
// name gets a wider label.
inline constexpr std::array<DiplomacyRow, DiplomacyRowCount> DiplomacyRows = {{
    MakeDiplomacyRow(0, "lblUSA", "cmdUSStat", "cmdUSFund", "cmdUSChg"),
    MakeDiplomacyRow(1, "Label1", "cmdRUSStat", "cmdRUSFnd", "cmdRUSChg"),
    MakeDiplomacyRow(2, "Label3", "cmdUKStat", "cmdUKFnd", "cmdUKChg"),
    MakeDiplomacyRow(3, "Label4", "cmdFRStat", "cmdFRFnd", "cmdFRChg"),
    MakeDiplomacyRow(4, "Label5", "cmdGEStat", "cmdGEFnd", "cmdGEChg"),
    MakeDiplomacyRow(5, "Label6", "cmdITStat", "cmdITFnd", "cmdITChg"),
    MakeDiplomacyRow(6, "Label7", "cmdSPStat", "cmdSPFnd", "cmdSPChg"),
    MakeDiplomacyRow(7, "Label8", "cmdCHStat", "cmdCHFnd", "cmdCHChg"),
    MakeDiplomacyRow(8, "Label9", "cmdJAStat", "cmdJAFnd", "cmdJAChg"),
    MakeDiplomacyRow(9, "Label10", "cmdINStat", "cmdINFnd", "cmdINChg"),
    MakeDiplomacyRow(10, "Label11", "cmdBRStat", "cmdBRFnd", "cmdBRChg"),
    MakeDiplomacyRow(11, "Label12", "cmdAUStat", "cmdAUFnd", "cmdAUChg"),
    MakeDiplomacyRow(12, "Label13", "cmdNIStat", "cmdNIFnd", "cmdNIChg"),
    MakeDiplomacyRow(13, "Label14", "cmdSAStat", "cmdSAFnd", "cmdSAChg", 120, 1575),
    MakeDiplomacyRow(14, "Label15", "cmdEGStat", "cmdEGFnd", "cmdEGChg"),
    MakeDiplomacyRow(15, "Label16", "cmdCAStat", "cmdCAFnd", "cmdCAChg"),
}};
