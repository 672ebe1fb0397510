/*
 * Checks the money amount from its stored bytes to the edit command: how it is read and shown, how
 * a typed answer becomes an amount, and how SetMoney repeats its question until an answer fits or
 * the box is cancelled. The amount is a signed 32-bit number in the first four bytes of the liglob
 * file, lowest byte first. Each SetMoney test puts a file from Liglob() into a store, queues
 * answers in a FakePrompter, and then compares the working bytes with the loaded ones.
 */
#include "DemoGame.h"
#include "session/header/Money.h"
#include "store/SavedGameFile.h"
#include "support/FakePrompter.h"
#include "support/SlotFiles.h"

#include "support/QtPrint.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The amount goes into the loaded bytes before they are copied, so both images start equal and any
// later difference comes from the command under test.
SavedGameFile Liglob(std::int32_t amount)
{
    SavedGameFile file;
    file.loaded = DemoGame::MakeSlot(1)[FileId::Liglob];
    DemoGame::SetMoney(file.loaded, amount);
    file.working = file.loaded;
    return file;
}

// The smallest value has no positive counterpart in 32 bits, so a formatter that negates the
// amount first would overflow on it.
TEST(MoneyLineTest, SignedAmountWithSeparators)
{
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "Money: 0"}, {999, "Money: 999"}, {1000, "Money: 1,000"}, {4250000, "Money: 4,250,000"},
        {1000000000, "Money: 1,000,000,000"}, {std::numeric_limits<std::int32_t>::max(), "Money: 2,147,483,647"},
        {-1, "Money: -1"}, {-1000, "Money: -1,000"},
        {std::numeric_limits<std::int32_t>::min(), "Money: -2,147,483,648"},
    };
    for (const auto& [amount, line] : cases)
        EXPECT_EQ(MoneyLine(Liglob(amount)), QString::fromLatin1(line)) << amount;
    // The four bytes as the game stores them.
    SavedGameFile file = Liglob(0);
    file.working[0] = file.working[1] = file.working[2] = file.working[3] = 0xFF;
    EXPECT_EQ(ReadMoney(file), -1);
    // Four bytes are all the line needs. With the lowest byte first they make 0x80000000, which is
    // -2147483648.
    file.working = {0x00, 0x00, 0x00, 0x80};
    EXPECT_EQ(MoneyLine(file), QStringLiteral("Money: -2,147,483,648"));
}

TEST(AskedAmountTest, ReadsTheAnswerOrBringsTheBoxBack)
{
    // The empty optional stands for an answer that is refused and asked for again.
    const std::optional<std::int32_t> back;
    // Commas and spaces are dropped, then the leading number counts and the rest is ignored, so
    // "1e3" gives 1. The upper limit is 1,000,000,000 and is checked before rounding; the lower
    // one is the smallest 32-bit value.
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"1000000000", 1000000000},
        {"1000000001", back},
        {"1,000,000,001", back}, // commas do not cut the number short
        {"1,000", 1000},
        {" 12 34 ", 1234},
        {"0", 0},
        {"+7", 7},
        {"12abc", 12},
        {"1e3", 1},
        {"abc", back}, // no number at all
        {"   ", back},
        {"-", back},
        {"-5", -5}, // debt is stored
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"-2147483649", back},
        {"2.5", 2}, // halves go to the even neighbour
        {"3.5", 4},
        {"-2.5", -2},
        {"0.4", 0},
        {".5", 0},
        {"999999999.5", 1000000000},
        {"1000000000.5", back}, // too large before rounding
        {"99999999999999999999999999", back},
    };
    for (const auto& [answer, amount] : cases)
        EXPECT_EQ(AskedAmount(QString::fromLatin1(answer)), amount) << answer;
}

TEST(SetMoneyTest, AsksWithTheCurrentAmountUntilAnAnswerFits)
{
    FileStore store = StoreHolding(FileId::Liglob, Liglob(-4250));
    SavedGameFile& file = store.File(FileId::Liglob);
    FakePrompter prompter;
    // Three refusals for different reasons, too large, no number and below 32 bits, then the limit
    // itself, which is accepted.
    prompter.Answers({"1000000001", "abc", "-3000000000", "1000000000"});
    ASSERT_TRUE(SetMoney(store, prompter));
    ASSERT_EQ(prompter.questions.size(), 4u);
    for (const auto& question : prompter.questions) {
        EXPECT_EQ(question.prompt, QStringLiteral("What would you like the new Money Amount to be?\n"
                                                  "(remember it cannot exceed 1,000,000,000)"));
        EXPECT_EQ(question.title, QStringLiteral("New Base Money"));
        // The default is the stored amount without separators, and a refused answer does not
        // replace it.
        EXPECT_EQ(question.defaultText, QStringLiteral("-4250"));
    }
    DemoGame::Image expected = file.loaded;
    // 1,000,000,000 is 0x3B9ACA00, written lowest byte first.
    expected[0] = 0x00;
    expected[1] = 0xCA;
    expected[2] = 0x9A;
    expected[3] = 0x3B;
    EXPECT_EQ(file.working, expected); // offsets 0 to 3 only
    EXPECT_TRUE(file.changed);
    EXPECT_EQ(MoneyLine(file), QStringLiteral("Money: 1,000,000,000"));
}

TEST(SetMoneyTest, CancelAnywhereChangesNothing)
{
    // The second list cancels after a refused answer, which must not have been stored.
    for (const QStringList& answers : {QStringList{""}, QStringList{"2000000000", ""}}) {
        FileStore store = StoreHolding(FileId::Liglob, Liglob(4250000));
        SavedGameFile& file = store.File(FileId::Liglob);
        FakePrompter prompter;
        prompter.Answers(answers);
        EXPECT_FALSE(SetMoney(store, prompter));
        EXPECT_EQ(file.working, file.loaded);
        EXPECT_FALSE(file.changed);
        // Without this check a SetMoney that returned false before asking would pass as well.
        EXPECT_TRUE(prompter.AllAnswersUsed());
    }
}

TEST(SetMoneyTest, TheDefaultIsAcceptedOnlyWithinTheLimit)
{
    // An amount above the limit is offered, and refused when accepted as it is.
    FileStore richStore = StoreHolding(FileId::Liglob, Liglob(1500000000));
    SavedGameFile& rich = richStore.File(FileId::Liglob);
    FakePrompter prompter;
    prompter.Answers({"1500000000", ""});
    EXPECT_FALSE(SetMoney(richStore, prompter));
    EXPECT_EQ(prompter.questions.size(), 2u);
    EXPECT_EQ(prompter.questions[1].defaultText, QStringLiteral("1500000000"));
    EXPECT_FALSE(rich.changed);

    // The same amount again is still an edit.
    FileStore store = StoreHolding(FileId::Liglob, Liglob(4250000));
    SavedGameFile& file = store.File(FileId::Liglob);
    FakePrompter again;
    again.Answer(QStringLiteral("4250000"));
    EXPECT_TRUE(SetMoney(store, again));
    // The bytes are equal yet the flag is set: it records an accepted answer, not a difference.
    EXPECT_EQ(file.working, file.loaded);
    EXPECT_TRUE(file.changed);

    // The flag is already set by the edit above, so this part checks the bytes: 4250000 is
    // 0x0040D990, and its three nonzero bytes must all be cleared.
    FakePrompter zero;
    zero.Answer(QStringLiteral("0"));
    EXPECT_TRUE(SetMoney(store, zero));
    EXPECT_EQ(std::vector<std::uint8_t>(file.working.begin(), file.working.begin() + 4),
              std::vector<std::uint8_t>(4, 0));
    EXPECT_EQ(MoneyLine(file), QStringLiteral("Money: 0"));
}

} // namespace
