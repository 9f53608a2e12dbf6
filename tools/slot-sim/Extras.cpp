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
#include <map>
#include <tuple>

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
    auto table = [](const double(&t)[kGuesses][6]) {
        nlohmann::json j = nlohmann::json::array();
        for (const auto& row : t)
            j.push_back(row);
        return j;
    };
    auto read = [](const nlohmann::json& j, double(&t)[kGuesses][6]) {
        for (int g = 0; g < kGuesses; ++g)
            for (int k = 0; k < 6; ++k)
                t[g][k] = j.at(g).at(k);
    };
    if (const auto j = cache.Read("double-up-" + std::to_string(seed), key)) {
        try {
            DoubleUpFigures f;
            f.deals = j->at("deals");
            read(j->at("fair"), f.fair);
            read(j->at("first_exact"), f.firstExact);
            read(j->at("first_game"), f.firstGame);
            read(j->at("later_games"), f.laterGames);
            read(j->at("ci95"), f.ci95);
            return f;
        } catch (const std::exception&) {
        }
    }
    const DoubleUpFigures f = SimulateDoubleUp(deals, seed, workers);
    cache.Write("double-up-" + std::to_string(seed), key,
                {{"deals", f.deals},
                 {"fair", table(f.fair)},
                 {"first_exact", table(f.firstExact)},
                 {"first_game", table(f.firstGame)},
                 {"later_games", table(f.laterGames)},
                 {"ci95", table(f.ci95)}});
    return f;
}

double FirstGameChance(int levels, bool big) {
    // Where the cards of the levels were before each swap of the shuffle (position i with a
    // position c drawn over the whole deck, i = 0 to 51), undone from the last swap back. Before
    // swap i is undone, the positions above i take part in the earlier swaps only as the drawn
    // c, each with chance 1/52, so of a card followed there only its new deck's card counts: as
    // one of three kinds (wins big only, wins both, wins small only), by the game's own test. The
    // positions at or below i that hold a followed card are all among 0 to 4.
    constexpr int N = double_up::kDeckSize;
    CARDINFO deck[N];
    double_up::InitCard(deck);
    int kind[N];
    for (int j = 0; j < N; ++j)
        kind[j] = double_up::GuessWins(true, deck[j]) + 2 * double_up::GuessWins(false, deck[j]) -
                  1; // big only 0, small only 1, both 2
    struct State {
        int low;   // followed cards at positions 0..4 (bit per position)
        int up[3]; // followed cards above, by kind
        bool operator<(const State& o) const {
            return std::tie(low, up[0], up[1], up[2]) < std::tie(o.low, o.up[0], o.up[1], o.up[2]);
        }
    };
    std::map<State, double> law;
    State start{0, {0, 0, 0}};
    for (int l = 0; l < levels; ++l)
        start.low |= 1 << (double_up::kLevels - 1 - l); // level 1 shows position 4
    law[start] = 1;
    for (int i = N - 1; i >= 0; --i) {
        int above[3] = {}; // positions above i, by kind
        for (int j = i + 1; j < N; ++j)
            ++above[kind[j]];
        std::map<State, double> next;
        for (const auto& [s, mass] : law) {
            const double q = mass; // a structured binding cannot be captured by the lambdas below
            const bool atI = i < 5 && (s.low >> i & 1);
            auto put = [&](State t, double chance) { next[t] += q * chance; };
            // Position i joins the positions above once its swap is undone.
            auto freezeI = [&](State t, bool followed) {
                if (i < 5) t.low &= ~(1 << i);
                if (followed) ++t.up[kind[i]];
                return t;
            };
            put(freezeI(s, atI), 1.0 / N); // c = i
            for (int c = 0; c < i; ++c) {
                const bool atC = c < 5 && (s.low >> c & 1);
                State t = s;
                if (atI && !atC) t.low |= 1 << c; // the card at i came from c
                if (atC && !atI) t.low &= ~(1 << c);
                put(freezeI(t, atC), 1.0 / N);
            }
            for (int k = 0; k < 3; ++k) {
                if (s.up[k] > 0) { // c holds a followed card of kind k: it came from i
                    State t = s;
                    t.up[k] -= 1;
                    if (atI) ++t.up[k];
                    put(freezeI(t, true), double(s.up[k]) / N);
                }
                if (above[k] - s.up[k] > 0) {
                    State t = s;
                    if (atI) ++t.up[k];
                    put(freezeI(t, false), double(above[k] - s.up[k]) / N);
                }
            }
        }
        law.swap(next);
    }
    double pass = 0;
    for (const auto& [s, q] : law)
        if (s.low == 0 && s.up[big ? 1 : 0] == 0) pass += q; // no card the guess loses on
    return pass;
}

DoubleUpFigures SimulateDoubleUp(int64_t deals, uint64_t seed, int workers) {
    constexpr int kJobsPerKind = 16;
    const int64_t perJob = (deals + kJobsPerKind - 1) / kJobsPerKind;
    struct Reached {
        int64_t atLeast[kGuesses][6]; // deals that passed at least k levels with the guess
    };
    Reached first{}, later{};
    JobPool pool{workers, ""};
    pool.Run(
        int64_t{2} * kJobsPerKind,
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
                for (int g = 0; g < kGuesses; ++g) {
                    int passed = 0;
                    while (passed < double_up::kLevels &&
                           double_up::GuessWins(g == kBig, double_up::CardOfLevel(deck, passed)))
                        ++passed;
                    for (int k = 0; k <= passed; ++k)
                        ++r.atLeast[g][k];
                }
            }
            return Bytes(r);
        },
        [&](int64_t job, const std::string& bytes) {
            const Reached r = FromBytes<Reached>(bytes);
            Reached& into = job < kJobsPerKind ? first : later;
            for (int g = 0; g < kGuesses; ++g)
                for (int k = 0; k < 6; ++k)
                    into.atLeast[g][k] += r.atLeast[g][k];
        });

    const Cs_Compare defaults; // the multipliers as the game is built with them
    const int32_t* winRate = defaults.WinRate;
    DoubleUpFigures f;
    f.deals = perJob * kJobsPerKind;
    CARDINFO full[double_up::kDeckSize];
    double_up::InitCard(full);
    for (int g = 0; g < kGuesses; ++g) {
        int winning = 0; // the cards the guess wins on, by the game's own rule
        for (const CARDINFO& card : full)
            winning += double_up::GuessWins(g == kBig, card);
        double fairChance = 1;
        f.fair[g][0] = f.firstExact[g][0] = f.firstGame[g][0] = f.laterGames[g][0] = 1; // taken at once
        for (int k = 1; k <= 5; ++k) {
            fairChance *= double(winning - (k - 1)) / double(double_up::kDeckSize - (k - 1));
            f.fair[g][k] = winRate[k - 1] * fairChance;
            f.firstExact[g][k] = winRate[k - 1] * FirstGameChance(k, g == kBig);
            const double p1 = double(first.atLeast[g][k]) / double(f.deals),
                         p2 = double(later.atLeast[g][k]) / double(f.deals);
            f.firstGame[g][k] = winRate[k - 1] * p1;
            f.laterGames[g][k] = winRate[k - 1] * p2;
            const double p = std::max(p1, p2);
            f.ci95[g][k] = kZ95 * winRate[k - 1] * std::sqrt(p * (1 - p) / double(f.deals));
        }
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
