// The math tool against what can be known exactly, and its runs against each other.
#include "Cache.h"
#include "Exact.h"
#include "Extras.h"
#include "Report.h"
#include "Run.h"
#include "Session.h"
#include "Slurm.h"
#include "Workers.h"
#include "engine/MachineRules.h"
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
#include <limits>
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

// The session grows the jackpots by a cycle worked out from the rules once: over more spins than
// the longest cycle, at bets whose cycles are short and long, and at a jackpot near the top, it
// leaves the jackpots that the rules played spin by spin leave (whole windows paying and resetting
// them on the way).
TEST(SlotSim, TheSessionsJackpotsAreThoseOfTheRulesSpinBySpin) {
    for (int32_t bet : {8, 80, 168, 1000, 1208, 40960}) {
        SCOPED_TRACE(testing::Message() << "bet " << bet);
        SimConfig config;
        config.bet = bet;
        config.fever = false; // every spin paid
        config.stopStep = false;
        V42_Data sim, rules;
        sim.Jp_Fever = rules.Jp_Fever = std::numeric_limits<int64_t>::max() - 700;
        RandomStream simDraws(9), ruleDraws(9);
        Session session(config, sim, simDraws);
        session.Play(2500, nullptr);
        slot_rules::JackpotShares shares;
        rules.TotalBet = bet;
        for (int i = 0; i < 2500; ++i) {
            slot_rules::AddBetShares(bet, shares);
            rules.MyCoins = config.balance - bet;
            Get_RollFrame(rules, ruleDraws);
            slot_rules::MoveAllJackpotUnits(rules, shares);
        }
        EXPECT_EQ(sim.Jp_AllScore, rules.Jp_AllScore);
        EXPECT_EQ(sim.Jp_777Blue, rules.Jp_777Blue);
        EXPECT_EQ(sim.Jp_777Red, rules.Jp_777Red);
        EXPECT_EQ(sim.Jp_Fever, rules.Jp_Fever);
        EXPECT_EQ(sim.No_All9Cnt, rules.No_All9Cnt); // the same windows
    }
}

TEST(SlotSim, DoubleUpAfterManyShufflesIsFairAndTheFirstShuffleIsNot) {
    Log::SetEcho(false);
    const DoubleUpFigures f = SimulateDoubleUp(160000, 9, 2);
    for (Guess g : {kBig, kSmall}) { // 28 cards of rank 7 or more, 28 of rank 7 or less
        SCOPED_TRACE(g);
        EXPECT_NEAR(f.fair[g][1], 2.0 * 28 / 52, 1e-12);
        EXPECT_NEAR(f.fair[g][5], 50.0 * 28 * 27 * 26 * 25 * 24 / (52.0 * 51 * 50 * 49 * 48), 1e-12);
        for (int k = 1; k <= 5; ++k) {
            EXPECT_NEAR(f.laterGames[g][k], f.fair[g][k], kWiden99 * f.ci95[g][k]) << "level " << k;
            // The shuffle undone exactly against the game's own deals.
            EXPECT_NEAR(f.firstGame[g][k], f.firstExact[g][k], kWiden99 * f.ci95[g][k]) << "level " << k;
        }
    }
    // Swapping every position with any position favours the deck's first order: the first game
    // of a screen, dealt from the sorted deck, passes level 5 guessing big visibly less often
    // than a fair deck, and guessing small more often.
    EXPECT_LT(f.firstExact[kBig][5], f.fair[kBig][5] - 0.1);
    EXPECT_GT(f.firstExact[kSmall][5], f.fair[kSmall][5] + 0.1);
    // Following no card, the undone shuffle keeps all its chance: nothing leaks on the way back.
    EXPECT_NEAR(FirstGameChance(0, true), 1.0, 1e-12);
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
    const int32_t other[5] = {0, 0, 4, 8, 8};
    EXPECT_EQ(OrdinaryWindowExact(other, 5, 8, 1, cache).weightedWin,
              EnumerateOrdinaryWindow(other, 5, 8, 1).weightedWin);
}

// Whatever happened to the file, a stale or damaged figure is never given back: it is computed
// again (and the file replaced), or, where only the simulation can tell, the report refuses.
TEST(SlotSim, TheCacheNeverGivesBackAStaleFigure) {
    Log::SetEcho(false);
    const CacheFolder folder;
    const FigureCache cache = folder.Cache();
    const int32_t list[5] = {0, 0, 4, 8, 9};
    const OrdinaryExact direct = EnumerateOrdinaryWindow(list, 5, 8, 1);
    OrdinaryWindowExact(list, 5, 8, 1, cache);
    const std::string file = folder.File("ordinary-window"), good = Contents(file);
    const nlohmann::json stored = nlohmann::json::parse(good);
    const std::string win = stored["figures"]["weighted_win"]["value"];

    const uint64_t key = std::stoull(stored["key"].get<std::string>(), nullptr, 16);
    const std::string dir = std::filesystem::path(file).parent_path().string();
    // Figures written under the same key, checksums and all, by a build with other rules, or
    // by this one with a weight that is no enumeration of the list.
    auto writtenBy = [&](const std::string& build, const std::string& weightedWin,
                         const std::string& weight) {
        FigureCache(dir, build)
            .Write("ordinary-window", key,
                   {{"weighted_win", weightedWin},
                    {"weight", weight},
                    {"distinct_symbols", direct.distinctSymbols}});
        return Contents(file);
    };
    std::string digit = win;
    digit[digit.size() / 2] = digit[digit.size() / 2] == '1' ? '2' : '1';
    nlohmann::json edited = stored;
    edited["figures"]["weighted_win"]["value"] = digit;
    nlohmann::json otherBuild = stored;
    otherBuild["build"] = "gnu-0123456789abcdef";
    nlohmann::json noChecksum = stored;
    noChecksum["figures"]["weighted_win"].erase("checksum");
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        // A rule changed on a pattern no sample window holds: the key stays, the build does not.
        {"a rule changed where no sample looks",
         writtenBy("gnu-build-before-the-change", "12345", U128Text(direct.totalWeight))},
        {"a weight other than 5^9", writtenBy(FigureCache::ThisBuild(), win, "1953124")},
        {"an edited digit", edited.dump()},
        {"a truncated file", good.substr(0, good.size() - 7)},
        {"a file from another build", otherBuild.dump()},
        {"a figure without its checksum", noChecksum.dump()},
        {"an empty file", std::string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Overwrite(file, c.text);
        const OrdinaryExact got = OrdinaryWindowExact(list, 5, 8, 1, cache);
        EXPECT_EQ(got.weightedWin, direct.weightedWin);
        EXPECT_EQ(got.totalWeight, direct.totalWeight);
        EXPECT_EQ(Contents(file), good); // replaced by the figures computed again
    }

    // A stale figure that slipped past every check still cannot pass the report: the case met in
    // play, a figure from before a rule change beside the simulation of the changed rules.
    Figures simulated;
    simulated.ordinaryRtp = 1.371703, simulated.ordinaryCi95 = 0.000253;
    EXPECT_TRUE(OrdinaryWindowsDisagree(1.357531935, simulated));
    EXPECT_FALSE(OrdinaryWindowsDisagree(1.371864658, simulated));
}

TEST(SlotSim, CachedDoubleUpIsTheSimulationOfItsSeed) {
    Log::SetEcho(false);
    const CacheFolder folder;
    const DoubleUpFigures direct = SimulateDoubleUp(32000, 9, 2);
    for (int pass = 0; pass < 2; ++pass) {
        const DoubleUpFigures got = DoubleUpCached(32000, 9, 2, folder.Cache());
        EXPECT_EQ(got.deals, direct.deals);
        for (int k = 0; k < 6; ++k) {
            for (int g = 0; g < kGuesses; ++g) {
                EXPECT_EQ(got.firstGame[g][k], direct.firstGame[g][k]);
                EXPECT_EQ(got.firstExact[g][k], direct.firstExact[g][k]);
                EXPECT_EQ(got.laterGames[g][k], direct.laterGames[g][k]);
                EXPECT_EQ(got.ci95[g][k], direct.ci95[g][k]);
                EXPECT_EQ(got.fair[g][k], direct.fair[g][k]);
            }
        }
    }
    // Another seed, or another number of deals, is another simulation.
    EXPECT_NE(DoubleUpCached(32000, 10, 2, folder.Cache()).laterGames[kBig][3], direct.laterGames[kBig][3]);
    EXPECT_NE(DoubleUpCached(16000, 9, 2, folder.Cache()).deals, direct.deals);
    // An edited multiplier is computed again, never read.
    DoubleUpCached(32000, 9, 2, folder.Cache());
    const std::string file = folder.File("double-up-9");
    nlohmann::json j = nlohmann::json::parse(Contents(file));
    j["figures"]["later_games"]["value"][kBig][5] = 9.99;
    Overwrite(file, j.dump());
    EXPECT_EQ(DoubleUpCached(32000, 9, 2, folder.Cache()).laterGames[kBig][5], direct.laterGames[kBig][5]);
}
} // namespace

namespace {
// What a shell makes of a batch script's word: the word itself, whatever it holds.
TEST(SlotSim, OptionsPassedToTheBatchScriptsStayWords) {
    for (const std::string& word :
         {std::string("--bet"), std::string("it's"), std::string("a b; rm -rf /tmp/x"),
          std::string("$(id) `id` \"q\" \\"), std::string()}) {
        SCOPED_TRACE(word);
        const std::string command = "printf '%s|' " + ShellQuoted(word) + " " + ShellQuoted(word);
        FILE* shell = popen(command.c_str(), "r");
        ASSERT_NE(shell, nullptr);
        char buffer[256] = {};
        const size_t n = fread(buffer, 1, sizeof buffer - 1, shell);
        pclose(shell);
        EXPECT_EQ(std::string(buffer, n), word + "|" + word + "|");
    }
}
} // namespace

namespace {
// The whole machine solved exactly against a simulation of the same options, in the four
// settings a PAR sheet is signed for.
TEST(SlotSim, TheExactSolveAgreesWithASimulationInEverySetting) {
    Log::SetEcho(false);
    const CacheFolder folder;
    struct Case {
        const char* what;
        bool fever, growth, stopStep;
        int64_t balance;
    } cases[] = {
        {"as played", true, true, true, 10000},
        {"without fever", false, true, true, 10000},
        {"without growth and stop step", true, false, false, 10000},
        {"at balance 20,000,000", true, true, true, 20000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimConfig config = Small(24000000, 1000000);
        config.warmup = 20000;
        config.fever = c.fever, config.jackpotGrowth = c.growth, config.stopStep = c.stopStep;
        config.balance = c.balance;
        const ExactFigures exact = SolveExact(config, 8, 8, folder.Cache(), false);
        const SpinRun run = RunSpins(config, Shard{}, 8, false);
        const Figures f = FiguresOf(run.tally, config.bet);
        EXPECT_LE(std::abs(f.rtp - exact.rtp), kWiden99 * f.rtpCi95 + exact.bound)
            << "simulated " << f.rtp << " +- " << f.rtpCi95 << ", exact " << exact.rtp << " +- "
            << exact.bound;
        const double n = double(run.tally.sums.spins);
        EXPECT_NEAR(f.hitRate, exact.hitRate, 4 * std::sqrt(exact.hitRate * (1 - exact.hitRate) / n));
        const double freeSpins = double(run.tally.freeSpins) / n;
        EXPECT_NEAR(freeSpins, exact.freeSpins, 0.01 * exact.freeSpins + 1e-9);
        EXPECT_EQ(c.fever, exact.freeGamesPerPaidSpin > 0);
        // Exact where nothing grows; the renewal bound (odd units lost at halving) otherwise.
        EXPECT_LT(exact.bound, c.growth ? 5e-4 : 1e-9);
        // The counters' chain: 301 x 151 x 6 states, times the fever counters' 24 where they count.
        EXPECT_GE(exact.states, int64_t{301} * 151 * 6 * (c.fever ? 24 : 1));
    }
}
} // namespace
