#include "Extras.h"
#include "Cache.h"
#include "Workers.h"
#include "bonus/Cs_LuckyBonusGame.h"
#include "compare/Cs_Compare.h"
#include "engine/DoubleUp.h"
#include "engine/Outcome.h"
#include "platform/Engine.h"
#include "platform/HeadlessServices.h"
#include "platform/Random.h"
#include "state/V42_Data.h"
#include <cmath>

namespace {
using V = V42_Data;
constexpr double kZ95 = 1.959964;

struct Symbols {
    int32_t symbol[10];
    int64_t weight[10];
    int count = 0;
};
Symbols DistinctSymbols(const int32_t* list, int32_t length) {
    Symbols s;
    for (int32_t i = 0; i < length; ++i) {
        int k = 0;
        while (k < s.count && s.symbol[k] != list[i])
            ++k;
        if (k == s.count) s.symbol[s.count] = list[i], s.weight[s.count++] = 0;
        ++s.weight[k];
    }
    return s;
}

// What the enumeration's result depends on: the tables it reads and the evaluation's answers on
// sample windows (which change with any change of its rules).
uint64_t OrdinaryKey(const int32_t* list, int32_t length) {
    KeyHash h;
    for (int32_t i = 0; i < length; ++i)
        h.Add(list[i]);
    h.Add(V::Rate_Line);
    h.Add(V::Rate_All);
    h.Add(V::Blue7_PayRate);
    h.Add(V::Red7_PayRate);
    h.Add(V::Any7_PayRate);
    for (const auto& line : V::LineData_Num)
        h.Add(line);
    RandomStream rng(0x5EED);
    V42_Data v;
    for (int w = 0; w < 4000; ++w) {
        // Few symbols per window, so lines and whole windows come often.
        const int32_t spread = rng.Range(1, 11), base = rng.Range(0, 11 - spread);
        for (int32_t& cell : v.RollFrame)
            cell = base + rng.Range(0, spread);
        v.TotalBet = 8;
        v.Jp_AllScore = v.Jp_777Blue = v.Jp_777Red = 0;
        Evaluate_RollFrame(v);
        h.Add(v.WinScoreNum);
    }
    return h.value();
}

// The deck, the shuffle's draws and the multipliers, with the deals asked for.
uint64_t DoubleUpKey(int64_t deals, uint64_t seed) {
    KeyHash h;
    h.Add(deals);
    h.Add(static_cast<int64_t>(seed));
    h.Add(Cs_Compare().WinRate);
    RandomStream rng(0x5EED); // the shuffle's draws
    CARDINFO deck[double_up::kDeckSize];
    double_up::InitCard(deck);
    for (int game = 0; game < 8; ++game) {
        double_up::RandomCard(deck, rng);
        for (const CARDINFO& card : deck)
            h.Add(card.Num);
    }
    return h.value();
}

} // namespace

double OrdinaryExact::Rtp(int32_t bet) const {
    return totalWeight ? static_cast<double>(weightedWin) / static_cast<double>(totalWeight) / bet : 0;
}

OrdinaryExact EnumerateOrdinaryWindow(const int32_t* list, int32_t length, int32_t bet, int workers) {
    const Symbols s = DistinctSymbols(list, length);
    const int d = s.count;
    struct Part {
        u128 weightedWin = 0, weight = 0;
    };
    OrdinaryExact exact;
    exact.distinctSymbols = d;
    JobPool pool{workers, "enumerating"};
    pool.Run(
        int64_t(d) * d, // cells 0 and 1 fixed per job; cells 2 to 8 enumerated
        [&](int64_t job) {
            V42_Data v;
            v.TotalBet = bet;
            int digit[9] = {int(job / d), int(job % d)};
            Part part;
            for (;;) {
                u128 weight = 1;
                for (int i = 0; i < 9; ++i) {
                    v.RollFrame[i] = s.symbol[digit[i]];
                    weight *= static_cast<u128>(s.weight[digit[i]]);
                }
                v.Jp_AllScore = v.Jp_777Blue = v.Jp_777Red = 0;
                Evaluate_RollFrame(v);
                part.weightedWin += weight * static_cast<u128>(v.WinScoreNum);
                part.weight += weight;
                int i = 8;
                while (i >= 2 && ++digit[i] == d)
                    digit[i--] = 0;
                if (i < 2) break;
            }
            return Bytes(part);
        },
        [&](int64_t, const std::string& bytes) {
            const Part part = FromBytes<Part>(bytes);
            exact.weightedWin += part.weightedWin;
            exact.totalWeight += part.weight;
        });
    return exact;
}

OrdinaryExact OrdinaryWindowExact(const int32_t* list, int32_t length, int32_t bet, int workers,
                                  const FigureCache& cache) {
    constexpr int32_t kUnitBet = 8; // one credit a line
    if (bet % kUnitBet != 0) return EnumerateOrdinaryWindow(list, length, bet, workers);
    const uint64_t key = OrdinaryKey(list, length);
    OrdinaryExact unit;
    bool cached = false;
    if (const auto j = cache.Read("ordinary-window", key)) {
        try {
            unit.weightedWin = U128FromText(j->at("weighted_win"));
            unit.totalWeight = U128FromText(j->at("weight"));
            unit.distinctSymbols = j->at("distinct_symbols");
            cached = unit.totalWeight > 0;
        } catch (const std::exception&) {
        }
    }
    if (!cached) {
        unit = EnumerateOrdinaryWindow(list, length, kUnitBet, workers);
        cache.Write("ordinary-window", key,
                    {{"weighted_win", U128Text(unit.weightedWin)},
                     {"weight", U128Text(unit.totalWeight)},
                     {"distinct_symbols", unit.distinctSymbols}});
    }
    unit.weightedWin *= static_cast<u128>(bet / kUnitBet);
    return unit;
}

DoubleUpFigures DoubleUpCached(int64_t deals, uint64_t seed, int workers, const FigureCache& cache) {
    const uint64_t key = DoubleUpKey(deals, seed);
    if (const auto j = cache.Read("double-up-" + std::to_string(seed), key)) {
        try {
            DoubleUpFigures f;
            f.deals = j->at("deals");
            for (int k = 0; k < 6; ++k) {
                f.fair[k] = j->at("fair").at(k);
                f.firstGame[k] = j->at("first_game").at(k);
                f.laterGames[k] = j->at("later_games").at(k);
                f.ci95[k] = j->at("ci95").at(k);
            }
            return f;
        } catch (const std::exception&) {
        }
    }
    const DoubleUpFigures f = SimulateDoubleUp(deals, seed, workers);
    cache.Write("double-up-" + std::to_string(seed), key,
                {{"deals", f.deals},
                 {"fair", f.fair},
                 {"first_game", f.firstGame},
                 {"later_games", f.laterGames},
                 {"ci95", f.ci95}});
    return f;
}

DoubleUpFigures SimulateDoubleUp(int64_t deals, uint64_t seed, int workers) {
    constexpr int kJobsPerKind = 16;
    const int64_t perJob = (deals + kJobsPerKind - 1) / kJobsPerKind;
    struct Reached {
        int64_t atLeast[6]; // deals that passed at least k levels
    };
    Reached first{}, later{};
    JobPool pool{workers, ""};
    pool.Run(
        2 * kJobsPerKind,
        [&](int64_t job) {
            RandomStream rng(seed ^ (0xD0B1E5ull << 20) ^ uint64_t(job) * 0x9E3779B97F4A7C15ull);
            const bool firstGames = job < kJobsPerKind;
            // The game's own deck and shuffle: built once per screen, reshuffled every game.
            CARDINFO deck[double_up::kDeckSize];
            double_up::InitCard(deck);
            if (!firstGames)
                for (int warm = 0; warm < 20; ++warm)
                    double_up::RandomCard(deck, rng);
            Reached r{};
            for (int64_t i = 0; i < perJob; ++i) {
                if (firstGames) double_up::InitCard(deck);
                double_up::RandomCard(deck, rng);
                const int passed = double_up::LevelsPassedGuessingBig(deck);
                for (int k = 0; k <= passed; ++k)
                    ++r.atLeast[k];
            }
            return Bytes(r);
        },
        [&](int64_t job, const std::string& bytes) {
            const Reached r = FromBytes<Reached>(bytes);
            Reached& into = job < kJobsPerKind ? first : later;
            for (int k = 0; k < 6; ++k)
                into.atLeast[k] += r.atLeast[k];
        });

    const Cs_Compare defaults; // the multipliers as the game is built with them
    const int32_t* winRate = defaults.WinRate;
    DoubleUpFigures f;
    f.deals = perJob * kJobsPerKind;
    // The cards a big guess wins on, by the game's own rule.
    CARDINFO full[double_up::kDeckSize];
    double_up::InitCard(full);
    int bigCards = 0;
    for (const CARDINFO& card : full)
        bigCards += double_up::GuessWins(true, card);
    double fairChance = 1;
    f.fair[0] = f.firstGame[0] = f.laterGames[0] = 1; // taken at once: the win as it is
    for (int k = 1; k <= 5; ++k) {
        fairChance *= double(bigCards - (k - 1)) / double(double_up::kDeckSize - (k - 1));
        f.fair[k] = winRate[k - 1] * fairChance;
        const double p1 = double(first.atLeast[k]) / double(f.deals),
                     p2 = double(later.atLeast[k]) / double(f.deals);
        f.firstGame[k] = winRate[k - 1] * p1;
        f.laterGames[k] = winRate[k - 1] * p2;
        const double p = std::max(p1, p2);
        f.ci95[k] = kZ95 * winRate[k - 1] * std::sqrt(p * (1 - p) / double(f.deals));
    }
    return f;
}

WheelFigures BonusWheel() {
    WheelFigures w;
    const Cs_LuckyBonusGame wheel; // the wheel's own prizes and stop table
    for (int32_t stop : Cs_LuckyBonusGame::StopTable)
        w.prizeSum += wheel.Bonus_Score[stop];
    w.stops = Cs_LuckyBonusGame::StopCount;
    return w;
}
