// The math tool against what can be known exactly, and its runs against each other.
#include "Cache.h"
#include "Extras.h"
#include "Report.h"
#include "Run.h"
#include "Workers.h"
#include "engine/Outcome.h"
#include "platform/Engine.h"
#include "platform/HeadlessServices.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "state/V42_Data.h"
#include "tests/unit/Records.h"
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
constexpr double kWiden99 = 2.5758 / 1.959964; // a 95 % half-width made a 99 % one

SimConfig Small(int64_t spins, int64_t block) {
    SimConfig c;
    c.spins = spins;
    c.block = block;
    c.warmup = 1000;
    c.seed = 77;
    return c;
}

TEST(SlotSim, SimulatedOrdinaryWindowsAgreeWithTheEnumeration) {
    // What `slot-sim` enumerates over the 9^9 weighted windows of the draw list, at bet 80.
    const double exact = 253496301163219360.0 / (2334165173090451.0 * 80);
    const SpinRun run = RunSpins(Small(2000000, 500000), Shard{}, 4, false);
    const Figures f = FiguresOf(run.tally, 80);
    EXPECT_GT(run.tally.ordinary, 1800000);
    EXPECT_LE(std::abs(f.ordinaryRtp - exact), kWiden99 * f.ordinaryCi95)
        << "simulated " << f.ordinaryRtp << " +- " << f.ordinaryCi95 << ", enumerated " << exact;
}

TEST(SlotSim, EnumerationWeighsWindowsAsTheDrawDoes) {
    Log::SetEcho(false);
    const int32_t one[1] = {4}; // nine 4s every time: 50 x bet, jackpots left out
    const OrdinaryExact only4 = EnumerateOrdinaryWindow(one, 1, 80, 1);
    EXPECT_EQ(only4.totalWeight, 1u);
    EXPECT_DOUBLE_EQ(only4.Rtp(80), 50.0);

    const int32_t list[5] = {0, 0, 4, 8, 0};
    const OrdinaryExact exact = EnumerateOrdinaryWindow(list, 5, 80, 2);
    EXPECT_EQ(exact.distinctSymbols, 3);
    EXPECT_EQ(exact.totalWeight, static_cast<u128>(1953125)); // 5^9
    // The same windows drawn the way the spin draws them, evaluated by the engine.
    V42_Data v;
    v.TotalBet = 80;
    RandomStream rng(5);
    constexpr int kWindows = 200000;
    double sum = 0, squares = 0;
    for (int i = 0; i < kWindows; ++i) {
        Get_Normal_Frame(v, rng, list);
        v.Jp_AllScore = v.Jp_777Blue = v.Jp_777Red = 0;
        Evaluate_RollFrame(v);
        const double x = double(v.WinScoreNum) / 80;
        sum += x, squares += x * x;
    }
    const double mean = sum / kWindows, sd = std::sqrt(squares / kWindows - mean * mean);
    EXPECT_NEAR(mean, exact.Rtp(80), 2.5758 * sd / std::sqrt(double(kWindows)));
}

TEST(SlotSim, AnyWorkerCountAndAnySplitIntoShardsGiveTheSameRun) {
    const SimConfig config = Small(350000, 100000); // four sessions, the last one short
    const SpinRun one = RunSpins(config, Shard{}, 1, false);
    const SpinRun three = RunSpins(config, Shard{}, 3, false);
    EXPECT_EQ(ToJson(one.tally), ToJson(three.tally));
    EXPECT_EQ(one.tally.sums.spins, 350000);

    // Shards travel as JSON and merge back into the single run, block for block.
    SpinRun merged;
    for (int i = 0; i < 3; ++i) {
        const SpinRun shard = RunSpins(config, Shard{i, 3}, 2, false);
        const SpinRun back = RunFromJson(ReportJson(shard, Extras{}));
        if (i == 0)
            merged = back;
        else
            merged.Merge(back);
    }
    EXPECT_EQ(ToJson(merged.tally), ToJson(one.tally));
    ASSERT_EQ(merged.blocks.size(), one.blocks.size());
    for (const auto& [index, sums] : one.blocks)
        EXPECT_EQ(ToJson(merged.blocks.at(index)), ToJson(sums));

    // A different seed is a different run.
    SimConfig other = config;
    other.seed = 78;
    EXPECT_NE(ToJson(RunSpins(other, Shard{}, 2, false).tally), ToJson(one.tally));
}

// The report of a run without its timing and shard (the only parts that may differ between two
// plays of one run), compared as text: the figures left out of a bare Extras are NaN.
nlohmann::json ReportWithoutTiming(const SpinRun& run) {
    nlohmann::json report = ReportJson(run, Extras{});
    report.erase("timing");
    report.erase("shard");
    return report;
}

TEST(SlotSim, ThreadsSessionsSideBySideAndShardsGiveTheSameReport) {
    // Ten sessions, the last one short, so side-by-side groups end unevenly and a short block
    // finishes inside a group.
    const SimConfig config = Small(95000, 10000);
    const nlohmann::json alone = ReportWithoutTiming(RunSpins(config, Shard{}, 1, false, 1));
    struct Case {
        int workers, sideBySide;
    } cases[] = {{1, 4}, {3, 1}, {3, 4}, {8, 3}, {8, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.workers << " workers, " << c.sideBySide << " side by side");
        const nlohmann::json report =
            ReportWithoutTiming(RunSpins(config, Shard{}, c.workers, false, c.sideBySide));
        EXPECT_EQ(report.dump(), alone.dump()) << nlohmann::json::diff(alone, report).dump();
    }
    for (int count : {2, 4}) {
        SCOPED_TRACE(testing::Message() << count << " shards");
        SpinRun merged;
        for (int i = 0; i < count; ++i) {
            const SpinRun back =
                RunFromJson(ReportJson(RunSpins(config, Shard{i, count}, 3, false), Extras{}));
            if (i == 0)
                merged = back;
            else
                merged.Merge(back);
        }
        merged.shard = Shard{};
        const nlohmann::json report = ReportWithoutTiming(merged);
        EXPECT_EQ(report.dump(), alone.dump()) << nlohmann::json::diff(alone, report).dump();
    }
}

// A job that throws fails the run, whichever thread played it, and no job is handed out after it.
TEST(SlotSim, AJobThatThrowsFailsThePool) {
    for (int workers : {1, 4}) {
        SCOPED_TRACE(workers);
        std::atomic<int64_t> played{0};
        const JobPool pool{workers, ""};
        EXPECT_THROW(pool.Run(
                         1000,
                         [&](int64_t job) -> std::string {
                             ++played;
                             if (job == 5) throw std::runtime_error("job 5");
                             return Bytes(job);
                         },
                         [](int64_t, const std::string&) {}),
                     std::runtime_error);
        if (workers == 1) {
            EXPECT_EQ(played.load(), 6);
        }
    }
}

TEST(SlotSim, JackpotOptionsChangeOnlyTheJackpots) {
    SimConfig config = Small(200000, 100000);
    const SpinRun asPlayed = RunSpins(config, Shard{}, 2, false);
    config.stopStep = false;
    const SpinRun noStop = RunSpins(config, Shard{}, 2, false);
    config.jackpotGrowth = false;
    const SpinRun neither = RunSpins(config, Shard{}, 2, false);
    // The same windows every time: the options never touch the draws.
    EXPECT_EQ(ToJson(asPlayed.tally)["whole_hits"], ToJson(neither.tally)["whole_hits"]);
    EXPECT_EQ(ToJson(asPlayed.tally)["line_hits"], ToJson(neither.tally)["line_hits"]);
    const int64_t main0 = asPlayed.tally.jackpotWin[kJackpotMain],
                  main1 = noStop.tally.jackpotWin[kJackpotMain],
                  main2 = neither.tally.jackpotWin[kJackpotMain];
    EXPECT_GT(main0, main1); // the second step pays the reset value again
    EXPECT_GT(main1, main2); // the bets' shares grow the jackpot
}

TEST(SlotSim, DoubleUpAfterManyShufflesIsFairAndTheFirstShuffleIsNot) {
    Log::SetEcho(false);
    const DoubleUpFigures f = SimulateDoubleUp(160000, 9, 2);
    EXPECT_NEAR(f.fair[1], 2.0 * 28 / 52, 1e-12);
    EXPECT_NEAR(f.fair[5], 50.0 * 28 * 27 * 26 * 25 * 24 / (52.0 * 51 * 50 * 49 * 48), 1e-12);
    for (int k = 1; k <= 5; ++k)
        EXPECT_NEAR(f.laterGames[k], f.fair[k], kWiden99 * f.ci95[k]) << "level " << k;
    // Swapping every position with any position favours the deck's first order: the first game
    // of a screen, dealt from the sorted deck, passes level 5 visibly less often.
    EXPECT_LT(f.firstGame[5], f.fair[5] - 3 * f.ci95[5]);
}

TEST(SlotSim, ABonusTicketIsWorth169000Over22) {
    const WheelFigures w = BonusWheel();
    EXPECT_EQ(w.stops, 22);
    EXPECT_EQ(w.prizeSum, 169000);
}

// A fresh cache folder per test, removed afterwards.
class CacheFolder {
  public:
    CacheFolder()
        : path_(std::filesystem::temp_directory_path() / ("slotsim-cache-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(path_);
    }
    ~CacheFolder() { std::filesystem::remove_all(path_); }
    std::string File(const std::string& name) const { return (path_ / (name + ".json")).string(); }
    FigureCache Cache() const { return FigureCache(path_.string()); }

  private:
    std::filesystem::path path_;
};

void Overwrite(const std::string& file, const std::string& text) {
    std::ofstream(file, std::ios::trunc) << text;
}
std::string Contents(const std::string& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SlotSim, CachedEnumerationIsTheEnumerationAtAnyBetAndATornFileIsComputedAgain) {
    Log::SetEcho(false);
    const CacheFolder folder;
    const FigureCache cache = folder.Cache();
    const int32_t list[5] = {0, 0, 4, 8, 9}; // lines, sevens and whole windows all come
    for (int32_t bet : {80, 100}) {
        SCOPED_TRACE(bet);
        const OrdinaryExact direct = EnumerateOrdinaryWindow(list, 5, bet, 2);
        for (int pass = 0; pass < 2; ++pass) { // computed, then read back
            const OrdinaryExact got = OrdinaryWindowExact(list, 5, bet, 2, cache);
            EXPECT_EQ(got.weightedWin, direct.weightedWin);
            EXPECT_EQ(got.totalWeight, direct.totalWeight);
            EXPECT_EQ(got.distinctSymbols, direct.distinctSymbols);
        }
    }
    // What is read is the file: a changed figure under the right key comes back as it is...
    const std::string file = folder.File("ordinary-window"), good = Contents(file);
    nlohmann::json edited = nlohmann::json::parse(good);
    edited["figures"]["weight"] = "7";
    Overwrite(file, edited.dump());
    EXPECT_EQ(OrdinaryWindowExact(list, 5, 8, 1, cache).totalWeight, 7u);
    // ...and a torn file, or one of other tables, is computed again and replaced.
    const OrdinaryExact direct = EnumerateOrdinaryWindow(list, 5, 8, 1);
    for (const std::string& bad : {good.substr(0, good.size() / 2), std::string("{\"key\": 5}"),
                                   std::string("{\"key\": \"0\", \"figures\": {}}"), std::string()}) {
        Overwrite(file, bad);
        EXPECT_EQ(OrdinaryWindowExact(list, 5, 8, 1, cache).weightedWin, direct.weightedWin) << bad;
        EXPECT_EQ(Contents(file), good);
    }
    const int32_t other[5] = {0, 0, 4, 8, 8};
    EXPECT_EQ(OrdinaryWindowExact(other, 5, 8, 1, cache).weightedWin,
              EnumerateOrdinaryWindow(other, 5, 8, 1).weightedWin);
}

TEST(SlotSim, CachedDoubleUpIsTheSimulationOfItsSeed) {
    Log::SetEcho(false);
    const CacheFolder folder;
    const DoubleUpFigures direct = SimulateDoubleUp(32000, 9, 2);
    for (int pass = 0; pass < 2; ++pass) {
        const DoubleUpFigures got = DoubleUpCached(32000, 9, 2, folder.Cache());
        EXPECT_EQ(got.deals, direct.deals);
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(got.firstGame[k], direct.firstGame[k]);
            EXPECT_EQ(got.laterGames[k], direct.laterGames[k]);
            EXPECT_EQ(got.ci95[k], direct.ci95[k]);
            EXPECT_EQ(got.fair[k], direct.fair[k]);
        }
    }
    // Another seed, or another number of deals, is another simulation.
    EXPECT_NE(DoubleUpCached(32000, 10, 2, folder.Cache()).laterGames[3], direct.laterGames[3]);
    EXPECT_NE(DoubleUpCached(16000, 9, 2, folder.Cache()).deals, direct.deals);
}
} // namespace
