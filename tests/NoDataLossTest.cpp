// Random editing sessions, each ending in a Save: every written file keeps its
// length and every byte the executed commands do not own, loc.dat and
// astore.dat are never written, unflagged files are untouched, each backup is
// the file as loaded, no file is read or written as another of the slot that
// a link leads to, and nothing but Save writes. The session and its checks
// are the fuzz target's (support/ScriptedSession).
#include "support/ScriptedSession.h"
#include "support/TempGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace {

using ScriptedSession::Describe;
using ScriptedSession::InputChoices;
using ScriptedSession::RandomChoices;
using ScriptedSession::Report;

TEST(NoDataLossTest, RandomSessionsLoseNoByte)
{
    constexpr std::uint32_t Sessions = 120;
    Report total;
    for (std::uint32_t seed = 1; seed <= Sessions; ++seed) {
        TempGame game;
        RandomChoices choices(seed * 7919u, 400);
        const Report report = ScriptedSession::Run(game.Dir(), choices);
        ASSERT_TRUE(report.faults.empty()) << "seed " << seed * 7919u << ":\n" << Describe(report);
        total.loads += report.loads;
        total.failedLoads += report.failedLoads;
        total.saves += report.saves;
        total.failedSaves += report.failedSaves;
        total.answers += report.answers;
        for (const auto& [what, count] : report.tally)
            total.tally[what] += count;
    }
    // The sessions reached what they are for: games loaded and refused, Saves
    // made and stopped by a file in the way.
    EXPECT_GT(total.loads, static_cast<int>(Sessions) / 2);
    EXPECT_GT(total.failedLoads, 0);
    EXPECT_GT(total.saves, static_cast<int>(Sessions) / 2);
    EXPECT_GT(total.failedSaves, 0);
    // Names of the slot linked to one another, and huge files, came up.
    int slotNameLinks = 0;
    int hugeFiles = 0;
    for (const auto& [what, count] : total.tally) {
        slotNameLinks += what.ends_with(": a link to another name of the slot") ? count : 0;
        hugeFiles += what.ends_with(": a sparse file of 64 GiB") ? count : 0;
    }
    EXPECT_GT(slotNameLinks, 0);
    EXPECT_GT(hugeFiles, 0);
    RecordProperty("slotNameLinks", slotNameLinks);
    RecordProperty("hugeFiles", hugeFiles);
    RecordProperty("loads", total.loads);
    RecordProperty("refusedLoads", total.failedLoads);
    RecordProperty("saves", total.saves);
    RecordProperty("stoppedSaves", total.failedSaves);
    RecordProperty("answers", total.answers);
    if (std::getenv("KELPMARK_TALLY") != nullptr) {
        for (const auto& [what, count] : total.tally)
            std::cout << count << '\t' << what << '\n';
    }
}

// The fuzz target's seeds are random sessions' choices written down as bytes;
// read back, those bytes run the very same session.
TEST(NoDataLossTest, RecordedChoicesReplayTheSession)
{
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        Report first;
        std::vector<std::uint8_t> recorded;
        {
            TempGame game;
            RandomChoices choices(seed, 300);
            first = ScriptedSession::Run(game.Dir(), choices);
            recorded = choices.Recorded();
        }
        TempGame game;
        InputChoices choices(recorded);
        const Report again = ScriptedSession::Run(game.Dir(), choices);
        EXPECT_TRUE(choices.Done());
        EXPECT_EQ(again.steps, first.steps) << Describe(first) << "\nreplayed:\n" << Describe(again);
        EXPECT_TRUE(again.faults.empty()) << Describe(again);
    }
}

} // namespace
