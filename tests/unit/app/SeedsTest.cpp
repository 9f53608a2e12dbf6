#include "app/Seeds.h"
#include "platform/Engine.h"
#include "platform/HeadlessServices.h"
#include "platform/Random.h"
#include "tests/unit/Records.h"
#include <gtest/gtest.h>

namespace {
struct Draws {
    uint64_t outcome, cosmetic;
};
Draws FirstDraws() {
    return {RunningContext().outcome.Next64(), RunningContext().cosmetic.Next64()};
}
} // namespace

// A given seed, and a headless run without one, replay exactly as SeedAll does.
TEST(Seeds, GivenSeedAndHeadlessRunsReplay) {
    HeadlessServices services;
    Engine engine(services.Services());
    struct Case {
        bool headless, given;
        uint64_t seed, replays;
    } cases[] = {{false, true, 42, 42},
                 {true, true, 18446744073709551615ull, 18446744073709551615ull},
                 {true, false, 0, 1}};
    for (const auto& c : cases) {
        Options o;
        o.headless = c.headless;
        o.seedGiven = c.given;
        o.seed = c.seed;
        SeedRandomStreams(RunningContext(), o);
        const Draws got = FirstDraws();
        RunningContext().SeedAll(c.replays);
        const Draws want = FirstDraws();
        EXPECT_EQ(got.outcome, want.outcome) << c.seed;
        EXPECT_EQ(got.cosmetic, want.cosmetic) << c.seed;
    }
}

// A windowed run without a seed, and a recorded headless one: each stream's seed comes from the
// system on its own, so the cosmetic stream (on screen) tells nothing of the outcome stream, and
// no two runs are alike. The seeds reported are those the streams were given.
class SystemSeeds : public ::testing::TestWithParam<bool> {};

TEST_P(SystemSeeds, SeedEachStreamOnItsOwn) {
    HeadlessServices services;
    Engine engine(services.Services());
    Options o;
    o.headless = GetParam();
    if (o.headless) o.record = "session.script";
    const StreamSeeds first = SeedRandomStreams(RunningContext(), o);
    EXPECT_EQ(first.outcome, RunningContext().outcome.seed());
    EXPECT_EQ(first.cosmetic, RunningContext().cosmetic.seed());
    const Draws drawn = FirstDraws();
    const StreamSeeds second = SeedRandomStreams(RunningContext(), o);
    EXPECT_NE(first.outcome, second.outcome);
    EXPECT_NE(first.cosmetic, second.cosmetic);
    EXPECT_NE(first.outcome, first.cosmetic);
    RunningContext().SeedAll(first.outcome);
    const Draws derived = FirstDraws();
    EXPECT_EQ(derived.outcome, drawn.outcome);   // the outcome stream is the seed it reports
    EXPECT_NE(derived.cosmetic, drawn.cosmetic); // and the cosmetic one is not derived from it
}

INSTANTIATE_TEST_SUITE_P(Runs, SystemSeeds, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "HeadlessRecorded" : "Windowed"; });
