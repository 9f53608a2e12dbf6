// The spin draw on the real generator with a fixed seed: its proportions must sit inside their
// 99 % intervals.
#include "EngineFixture.h"
#include "engine/Outcome.h"
#include "tests/unit/Records.h"
#include <cmath>
#include <vector>

namespace {
using V = V42_Data;

constexpr double kZ99 = 2.5758; // two-sided 99 %

// The fixture seeds the generator, so each verdict repeats from run to run. Changing the number or
// order of draws gives a new sample, and a 99 % check then has about a 1 % chance of failing
// though the proportions are right.
class SpinStatistics : public EngineFixture {};

// Pearson's statistic. Every expected count must be above zero, and `expected` at least as long as
// `observed`.
double ChiSquare(const std::vector<int64_t>& observed, const std::vector<double>& expected) {
    double chi2 = 0;
    for (size_t i = 0; i < observed.size(); ++i)
        chi2 += (observed[i] - expected[i]) * (observed[i] - expected[i]) / expected[i];
    return chi2;
}

// `hits` of `trials` lies within the 99 % interval of a binomial with chance p.
void ExpectBinomial(int64_t hits, int64_t trials, double p, const char* what) {
    // Normal approximation: 1000 trials at p = 0.05 give mean 50 and sd 6.9, so 33 to 67 hits
    // pass.
    const double mean = trials * p, sd = std::sqrt(trials * p * (1 - p));
    EXPECT_LE(std::abs(hits - mean), kZ99 * sd)
        << what << ": " << hits << " of " << trials << ", expected " << mean;
}

TEST_F(SpinStatistics, CellsAreDrawnFromTheListIndependently) {
    constexpr int kWindows = 200000;
    // Sized for symbols 0 to 8; a 9 in the list would index past the end.
    std::vector<int64_t> single(9), pair(81);
    for (int w = 0; w < kWindows; ++w) {
        Get_Normal_Frame(Rec<V42_Data>(), RunningContext().outcome, V::FinList_M1);
        for (int32_t cell : Rec<V42_Data>().RollFrame)
            ++single[cell];
        // Two symbols make one base-9 index: 3 and 8 give 35, which s / 9 and s % 9 split again
        // below.
        ++pair[Rec<V42_Data>().RollFrame[0] * 9 +
               Rec<V42_Data>().RollFrame[8]]; // first and last draw of a window
    }
    // Entries per symbol in the draw list, 51 in all.
    const double weight[9] = {13, 6, 6, 6, 6, 4, 4, 4, 2};
    std::vector<double> expectSingle(9), expectPair(81);
    for (int s = 0; s < 9; ++s)
        expectSingle[s] = 9.0 * kWindows * weight[s] / 51;
    for (int s = 0; s < 81; ++s)
        expectPair[s] = kWindows * weight[s / 9] * weight[s % 9] / (51.0 * 51);
    EXPECT_LT(ChiSquare(single, expectSingle), 20.090); // 99th percentile, 8 degrees of freedom
    EXPECT_LT(ChiSquare(pair, expectPair), 112.33);     // 99th percentile, 80 degrees of freedom
}

TEST_F(SpinStatistics, SpecialAndLosingWindowsComeAtTheirRates) {
    struct Level {
        int64_t balance;
        int32_t rate;
        int spins;
    } levels[] = {{10000, 5, 1000000}, {2000000, 25, 200000}, {20000000, 40, 200000}};
    for (const Level& level : levels) {
        SCOPED_TRACE("balance " + std::to_string(level.balance));
        Rec<V42_Data>() = V42_Data{};
        Rec<V42_Data>().TotalBet = 80;
        int64_t nineTrials = 0, nineHits = 0, eightTrials = 0, eightHits = 0, plain = 0, losing = 0;
        int64_t nines = 0, forcedMisses = 0;
        std::vector<int64_t> nineSymbol(10);
        for (int spin = 0; spin < level.spins; ++spin) {
            // The balance selects the rate on every spin, so it is pinned to the level.
            Rec<V42_Data>().MyCoins = level.balance;
            // Read before the spin, which resets a counter when its window comes.
            const int32_t before9 = Rec<V42_Data>().No_All9Cnt, before8 = Rec<V42_Data>().No_All8Cnt;
            Get_RollFrame(Rec<V42_Data>(), RunningContext().outcome);
            const bool nine = Rec<V42_Data>().Frame_Kind == V::Frame_All9,
                       eight = Rec<V42_Data>().Frame_Kind == V::Frame_All8;
            if (nine) ++nineSymbol[Rec<V42_Data>().RollFrame[0]], ++nines;
            // From 300 on the window is certain, so such spins stay out of the chance trials;
            // counting them would lift the hit rate above 3 in 500.
            if (before9 >= 300)
                forcedMisses += !nine;
            else
                ++nineTrials, nineHits += nine;
            if (!nine) {
                // Only spins without nine symbols draw for eight. The counter can pass 150 when a
                // nine-symbol window takes the due spin, hence >=.
                if (before8 >= 150)
                    forcedMisses += !eight;
                else
                    ++eightTrials, eightHits += eight;
            }
            // The losing draw happens only when neither special window came, so only these spins
            // are its trials.
            if (!nine && !eight) ++plain, losing += Rec<V42_Data>().Frame_Kind == V::Frame_NoWin;
        }
        EXPECT_EQ(Rec<V42_Data>().WinLose_Rate, level.rate);
        EXPECT_EQ(forcedMisses, 0);
        ExpectBinomial(nineHits, nineTrials, 3.0 / 500, "nine-symbol windows by chance");
        ExpectBinomial(eightHits, eightTrials, 3.0 / 150, "eight-symbol windows by chance");
        ExpectBinomial(losing, plain, level.rate / 100.0, "losing windows");

        // Symbols 0-7 with 12 % each, the sevens with 2 % each.
        std::vector<double> expected(10);
        // Scaled by the windows seen, forced ones included, since their symbol is drawn the same
        // way.
        for (int s = 0; s < 10; ++s)
            expected[s] = nines * (s < 8 ? 0.12 : 0.02);
        EXPECT_LT(ChiSquare(nineSymbol, expected), 21.666); // 99th percentile, 9 degrees of freedom
    }
}

TEST_F(SpinStatistics, NineSymbolWindowsComeEvery139SpinsCountingTheForcedOnes) {
    // Spins from one nine-symbol window to the next: a chance of 3 in 500 each, the 301st forced.
    const double p = 3.0 / 500;
    double mean = 0, meanSquare = 0, survive = 1;
    for (int k = 1; k <= 301; ++k) {
        // `survive` is the chance of reaching spin k without a hit. Spin 301 takes all that is
        // left, about 16 %, so the chances add up to 1.
        const double here = k == 301 ? survive : survive * p;
        mean += k * here;
        meanSquare += double(k) * k * here;
        survive *= 1 - p;
    }
    const double variance = meanSquare - mean * mean;
    constexpr int kSpins = 2000000;
    Rec<V42_Data>().TotalBet = 80;
    int64_t nines = 0;
    for (int spin = 0; spin < kSpins; ++spin) {
        Get_RollFrame(Rec<V42_Data>(), RunningContext().outcome);
        nines += Rec<V42_Data>().Frame_Kind == V::Frame_All9;
    }
    // Renewal counts: mean t / mu, variance t sigma^2 / mu^3.
    const double expected = kSpins / mean, sd = std::sqrt(kSpins * variance / (mean * mean * mean));
    // Checks the computed gap itself, before the engine's count is held against it.
    EXPECT_NEAR(mean, 139.4, 0.1);
    EXPECT_LE(std::abs(nines - expected), kZ99 * sd)
        << nines << " nine-symbol windows, expected " << expected;
}
} // namespace
