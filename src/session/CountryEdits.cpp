#include "session/CountryEdits.h"

#include "common/Asking.h"
#include "common/Bytes.h"
#include "common/Prompter.h"
#include "common/Text.h"
#include "store/FileStore.h"

#include <array>

namespace {

const QString AmountPrompt = QStringLiteral("Enter the amount you would like to have.\n"
                                            "(Remember, this cannot exceed + or - 28,671).");
const QString AmountTitle = QStringLiteral("Change Amount");
const QString StatusPrompt = QStringLiteral("What would you like the new amount to be?\n"
                                            "(0 - 3, 3 being best 0 meaning no funding).");
const QString StatusTitle = QStringLiteral("New Amount");

constexpr int HighestStatus = 3;

const std::array<QString, DiplomFile::CountryCount> CountryNames = {
    QStringLiteral("USA"),     QStringLiteral("Russia"),    QStringLiteral("UK"),
    QStringLiteral("France"),  QStringLiteral("Germany"),   QStringLiteral("Italy"),
    QStringLiteral("Spain"),   QStringLiteral("China"),     QStringLiteral("Japan"),
    QStringLiteral("India"),   QStringLiteral("Brazil"),    QStringLiteral("Australia"),
    QStringLiteral("Nigeria"), QStringLiteral("South Africa"), QStringLiteral("Egypt"),
    QStringLiteral("Canada"),
};

} // namespace

QString CountryName(int row)
{
    return CountryNames[static_cast<std::size_t>(row)];
}

bool AskAmount(FileStore& store, std::size_t highAt, std::size_t lowAt, Prompter& prompter)
{
    SavedGameFile& diplom = store.File(FileId::Diplom);
    // The field stays as it is until an entry is accepted, so the default never changes.
    const QString current = QString::number(DiplomFile::ReadAmount(diplom.working, highAt, lowAt));
    // An entry with no number in it is asked again, like one out of range, so
    // that a typo never zeroes a country's funding. The limit holds for the
    // number as typed, before it is made whole.
    const QString entry = AskUntil(prompter, AmountPrompt, AmountTitle, current, [](const QString& typed) {
        const TypedNumber amount = ReadTypedAmount(typed);
        return amount.isNumber && amount.value >= -AmountLimit && amount.value <= AmountLimit;
    });
    if (entry.isEmpty())
        return false;
    store.MarkChanged(FileId::Diplom);
    Bytes::WriteS16(diplom.working, highAt, lowAt, static_cast<int>(RoundHalfEven(ReadTypedAmount(entry).value)));
    return true;
}

StatusEdit EditStatus(SavedGameFile& diplom, const DiplomFile::Country& country, Prompter& prompter)
{
    TypedNumber status;
    for (;;) {
        const QString entry =
            prompter.Ask(StatusPrompt, StatusTitle, DiplomFile::StatusCaption(diplom.working, country));
        if (entry.isEmpty())
            return StatusEdit::Cancelled;
        status = ReadNumber(entry);
        // An entry with no number in it is asked again, like one out of range.
        if (status.isNumber && status.value >= 0 && status.value <= HighestStatus)
            break;
    }
    std::vector<std::uint8_t>& image = diplom.working;
    if (status.value == 0) {
        image[country.statusAt] = 0;
        Bytes::WriteS16(image, country.fundingHigh, country.fundingLow, 0);
        Bytes::WriteS16(image, country.changeHigh, country.changeLow, 0);
        return StatusEdit::Cleared;
    }
    image[country.statusAt] = static_cast<std::uint8_t>(RoundHalfEven(status.value));
    return StatusEdit::Set;
}

DiplomacyEdit::DiplomacyEdit(FileStore& store) : m_store(store), m_snapshot(store.File(FileId::Diplom).working) {}

void DiplomacyEdit::Accept()
{
    m_store.MarkChanged(FileId::Diplom);
}

void DiplomacyEdit::Discard()
{
    m_store.File(FileId::Diplom).working = m_snapshot;
}
