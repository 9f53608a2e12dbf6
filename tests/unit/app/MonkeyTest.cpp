/*
 * Checks the two steps that turn a failing monkey run into a short script: ShrinkList cuts a list
 * down to what its failure test still needs, and Monkey::ReplayScript writes steps out as text.
 * The tests use made-up failures and steps, so no game runs here.
 */
#include "app/Monkey.h"
#include "app/Shrink.h"
#include <gtest/gtest.h>

namespace {
const auto kNoDeadline = std::chrono::steady_clock::now() + std::chrono::hours(1);
}

TEST(ShrinkList, KeepsOnlyWhatTheFailureNeedsInOrder) {
    struct Case {
        std::vector<int> needed; // the failure happens when these all remain, in this order
        size_t of;
    } cases[] = {{{7}, 40}, {{3, 29}, 40}, {{0, 1, 2}, 3}, {{5, 11, 17, 23, 31}, 64}};
    for (const auto& c : cases) {
        std::vector<int> all;
        for (size_t i = 0; i < c.of; ++i)
            all.push_back(int(i));
        int trials = 0;
        // Fails when the needed items appear in order, with others allowed between: for {3, 29},
        // the list 3, 10, 29 fails and 3, 10 does not.
        auto fails = [&](const std::vector<int>& v) {
            ++trials;
            size_t at = 0;
            for (int x : v)
                if (at < c.needed.size() && x == c.needed[at]) ++at;
            return at == c.needed.size();
        };
        EXPECT_EQ(ShrinkList<int>(all, fails, kNoDeadline), c.needed);
        EXPECT_LT(trials, 400);
    }
}

// Every list fails here, so without the deadline the shrinking could go on; all 100 items remain
// because time is already up.
TEST(ShrinkList, StopsAtTheDeadlineWithWhatStillFails) {
    std::vector<int> all(100, 1);
    auto past = std::chrono::steady_clock::now();
    EXPECT_EQ(ShrinkList<int>(
                  all, [](const std::vector<int>&) { return true; }, past)
                  .size(),
              100u);
}

TEST(MonkeyReplay, ScriptHasThePreludeTheCheckAndTheStepsWithWaitsMerged) {
    const std::vector<Monkey::Step> steps = {
        {"tap 1 2", 3}, {"", 4}, {"key back", 0}, {"ads main.rewarded.fill=never", 5}};
    // The empty command only waits, so its 4 frames join the 3 before it as "frames 7"; a wait of
    // 0 writes no line.
    EXPECT_EQ(Monkey::ReplayScript({"seed 9", "lang en-US"}, SoakChecks::Ledger, steps, false),
              "# A monkey failure: slotgame --headless --script THIS_FILE\n"
              "seed 9\nlang en-US\nsoak-checks ledger\n"
              "tap 1 2\nframes 7\nkey back\nads main.rewarded.fill=never\nframes 5\n");
    EXPECT_NE(Monkey::ReplayScript({}, SoakChecks::Stuck, steps, true).find("\nseconds 130\n"),
              std::string::npos);
}
