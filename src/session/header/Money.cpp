/*
 * Reads, shows and changes the signed 32-bit money amount in the working image of liglob.dat.
 * AskedAmount is the one rule for typed amounts: SetMoney uses it both to judge an answer and to
 * convert the accepted one.
 */
#include "session/header/Money.h"

#include "common/Bytes.h"
#include "common/Asking.h"
#include "common/Text.h"
#include "formats/LiglobFile.h"
#include "session/header/HeaderLines.h"
#include "store/FileStore.h"

#include <limits>

std::int32_t ReadMoney(const SavedGameFile& liglob)
{
    return Bytes::ReadS32(liglob.working, LiglobFile::MoneyOffset);
}

QString MoneyLine(const SavedGameFile& liglob)
{
    return HeaderLine::MoneyPrefix + GroupThousands(QString::number(ReadMoney(liglob)));
}

// Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Negative amounts are accepted
// down to the 32-bit minimum.
std::optional<std::int32_t> AskedAmount(const QString& answer)
{
    const TypedNumber number = ReadTypedAmount(answer);
    // The amount is compared before rounding, so 1000000000.5 is too large.
    if (!number.isNumber || number.value > MoneyLimit
        || number.value < std::numeric_limits<std::int32_t>::min())
        return std::nullopt;
    // Rounding a value between two whole numbers in range stays in range.
    return static_cast<std::int32_t>(RoundHalfEven(number.value));
}

bool SetMoney(FileStore& store, Prompter& prompter)
{
    SavedGameFile& liglob = store.File(FileId::Liglob);
    const QString prompt = QStringLiteral("What would you like the new Money Amount to be?\n"
                                          "(remember it cannot exceed 1,000,000,000)");
    const QString title = QStringLiteral("New Base Money");
    const QString answer = AskUntil(prompter, prompt, title, QString::number(ReadMoney(liglob)),
                                    [](const QString& typed) { return AskedAmount(typed).has_value(); });
    if (answer.isEmpty())
        return false;
    // The optional holds a value here, because a non-empty answer has already passed the same
    // conversion in the question's test.
    Bytes::WriteS32(liglob.working, LiglobFile::MoneyOffset, *AskedAmount(answer));
    store.MarkChanged(FileId::Liglob);
    return true;
}
