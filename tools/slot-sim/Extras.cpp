#include "Extras.h"
#include "Cache.h"
#include "Workers.h"
#include "bonus/Cs_LuckyBonusGame.h"
#include "compare/Cs_Compare.h"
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

// Levels passed guessing big: level 1 reveals deck position 4, level 5 position 0.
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
    V::Reset();
    for (int w = 0; w < 4000; ++w) {
        // Few symbols per window, so lines and whole windows come often.
        const int32_t spread = rng.Range(1, 11), base = rng.Range(0, 11 - spread);
        for (int32_t& cell : V::RollFrame)
            cell = base + rng.Range(0, spread);
        V::TotalBet = 8;
        V::Jp_AllScore = V::Jp_777Blue = V::Jp_777Red = 0;
        V::Evaluate_RollFrame();
        h.Add(V::WinScoreNum);
    }
    V::Reset();
    return h.value();
}

// The deck, the shuffle's draws and the multipliers, with the deals asked for.
uint64_t DoubleUpKey(int64_t deals, uint64_t seed) {
    KeyHash h;
    h.Add(deals);
    h.Add(static_cast<int64_t>(seed));
    h.Add(Cs_Compare().WinRate);
    HeadlessServices services; // the shuffle's draws on an engine of their own
    Engine engine(services.Services());
    engine.context().outcome = RandomStream(0x5EED);
    CARDINFO deck[Cs_Compare::DeckSize];
    Cs_Compare::InitCard(deck);
    for (int game = 0; game < 8; ++game) {
        Cs_Compare::RandomCard(deck);
        for (const CARDINFO& card : deck)
            h.Add(card.Num);
    }
    return h.value();
}

int LevelsPassed(const CARDINFO (&deck)[Cs_Compare::DeckSize]) {
    int k = 0;
    while (k < Cs_Compare::Levels && deck[4 - k].cValue >= 7)
        ++k;
    return k;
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
            V::Reset();
            V::TotalBet = bet;
            int digit[9] = {int(job / d), int(job % d)};
            Part part;
            for (;;) {
                u128 weight = 1;
                for (int i = 0; i < 9; ++i) {
                    V::RollFrame[i] = s.symbol[digit[i]];
                    weight *= static_cast<u128>(s.weight[digit[i]]);
                }
                V::Jp_AllScore = V::Jp_777Blue = V::Jp_777Red = 0;
                V::Evaluate_RollFrame();
                part.weightedWin += weight * static_cast<u128>(V::WinScoreNum);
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
            u128 all = 1; // every window of nine cells drawn from the list
            for (int i = 0; i < 9; ++i)
                all *= static_cast<u128>(length);
            cached = unit.totalWeight == all;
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
            HeadlessServices services; // the draws of one job: an engine of its own, seeded for the job
            Engine engine(
                services.Services(seed ^ (0xD0B1E5ull << 20) ^ uint64_t(job) * 0x9E3779B97F4A7C15ull));
            const bool firstGames = job < kJobsPerKind;
            // The game's own deck and shuffle: built once per screen, reshuffled every game.
            CARDINFO deck[Cs_Compare::DeckSize];
            Cs_Compare::InitCard(deck);
            if (!firstGames)
                for (int warm = 0; warm < 20; ++warm)
                    Cs_Compare::RandomCard(deck);
            Reached r{};
            for (int64_t i = 0; i < perJob; ++i) {
                if (firstGames) Cs_Compare::InitCard(deck);
                Cs_Compare::RandomCard(deck);
                const int passed = LevelsPassed(deck);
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
    double fairChance = 1;
    f.fair[0] = f.firstGame[0] = f.laterGames[0] = 1; // taken at once: the win as it is
    for (int k = 1; k <= 5; ++k) {
        fairChance *= (28.0 - (k - 1)) / (52.0 - (k - 1)); // 28 cards of rank 7 or more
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
