#include "Exact.h"
#include "Cache.h"
#include "EngineCalls.h"
#include "Report.h"
#include "Workers.h"
#include <algorithm>
#include <barrier>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {
using namespace engine_calls;

// What a spin's window decides of the counters: whether it won, the fever lines it counted (the
// tops stand for that many or more) and the jackpot it took.
enum JackpotEvent { kNoJackpot, kMainWhole, kMainHalf, kBlueWhole, kRedWhole, kEvents };
constexpr int kZeroTop = 7, kFourTop = 3;
constexpr int kClasses = 2 * (kZeroTop + 1) * (kFourTop + 1) * kEvents;
constexpr int ClassOf(bool won, int zeros, int fours, int event) {
    return ((int(won) * (kZeroTop + 1) + std::min(zeros, kZeroTop)) * (kFourTop + 1) +
            std::min(fours, kFourTop)) *
               kEvents +
           event;
}
constexpr int EventOf(int c) {
    return c % kEvents;
}
constexpr int FoursOf(int c) {
    return c / kEvents % (kFourTop + 1);
}
constexpr int ZerosOf(int c) {
    return c / kEvents / (kFourTop + 1) % (kZeroTop + 1);
}
constexpr bool WonOf(int c) {
    return c >= kClasses / 2;
}
int EventOfWhole(int32_t wholeType) {
    if (wholeType == 0) return kNoJackpot;
    if (wholeType == 9) return kRedWhole;
    if (wholeType == 10) return kBlueWhole;
    return wholeType <= 8 ? kMainWhole : kMainHalf;
}

// The windows a spin can get, by what made them.
enum Source { kNine, kEight, kNormal, kLosing, kNormalForced, kLosingForced, kSources };

// Sums over the windows of one source, each weighted by its chance, at bet 8 and with the
// jackpots out. Plain doubles, so they travel as bytes and as a JSON array.
struct SourceSums {
    double p[kClasses]{};
    double win = 0;
    double lineHits[14]{}, lineWin[14]{}, wholeHits[13]{}, wholeWin[13]{};
    double sevenHits[kSevenTables]{}, sevenWin[kSevenTables]{};

    void Add(const Evaluated& e, double w) {
        p[ClassOf(e.win >= 1, e.zeroLines, e.fourLines, EventOfWhole(e.wholeType))] += w;
        win += w * double(e.win);
        for (int k = 0; k < 14; ++k)
            lineHits[k] += w * e.lineHits[k], lineWin[k] += w * double(e.lineWin[k]);
        if (e.wholeType) wholeHits[e.wholeType - 1] += w, wholeWin[e.wholeType - 1] += w * double(e.win);
        if (e.sevenTable < kSevenTables)
            sevenHits[e.sevenTable] += w, sevenWin[e.sevenTable] += w * double(e.sevenWin);
    }
    void Merge(const SourceSums& o) {
        const double* from = reinterpret_cast<const double*>(&o);
        double* into = reinterpret_cast<double*>(this);
        for (size_t i = 0; i < sizeof(SourceSums) / sizeof(double); ++i)
            into[i] += from[i];
    }
    nlohmann::json Json() const {
        const double* v = reinterpret_cast<const double*>(this);
        return std::vector<double>(v, v + sizeof(SourceSums) / sizeof(double));
    }
    static std::optional<SourceSums> FromJson(const nlohmann::json& j) {
        const std::vector<double> v = j.get<std::vector<double>>();
        SourceSums s;
        if (v.size() != sizeof(SourceSums) / sizeof(double)) return std::nullopt;
        std::memcpy(static_cast<void*>(&s), v.data(), sizeof s);
        double total = 0;
        for (double q : s.p)
            total += q;
        if (std::abs(total - 1) > 1e-12) return std::nullopt;
        return s;
    }
};
static_assert(sizeof(SourceSums) % sizeof(double) == 0);

constexpr int32_t kUnitBet = 8;

// The ordinary window, and the same with its forced line: every window of the draw list once,
// with its chance, through the game's draw of the forced line and its evaluation.
SourceSums OrdinarySums(bool forced, int workers) {
    const int32_t* list = DrawList();
    const int32_t length = DrawListLength();
    int32_t symbol[10], d = 0;
    double chance[10];
    for (int32_t s = 0; s <= 9; ++s) {
        const int64_t n = std::count(list, list + length, s);
        if (n) symbol[d] = s, chance[d++] = double(n) / length;
    }
    // The cells the enumeration draws: all nine, or with a forced line n the cells off the
    // line and cell n (the line's cells become cell n's symbol).
    struct Free {
        int cells[9];
        int count = 0;
        int line = -1;
    };
    std::vector<Free> frees;
    if (!forced) {
        Free f;
        for (int i = 0; i < 9; ++i)
            f.cells[f.count++] = i;
        frees.push_back(f);
    } else {
        for (int n = 0; n < 8; ++n) {
            int32_t line[3];
            LineCells(n, line);
            Free f;
            f.line = n;
            for (int i = 0; i < 9; ++i)
                if (i == n || std::find(line, line + 3, i) == line + 3) f.cells[f.count++] = i;
            frees.push_back(f);
        }
    }
    const int64_t jobsPerFree = int64_t(d) * d;
    SourceSums all;
    JobPool pool{workers, forced ? "forced lines" : "ordinary windows"};
    pool.Run(
        int64_t(frees.size()) * jobsPerFree,
        [&](int64_t job) {
            const Free& f = frees[size_t(job / jobsPerFree)];
            const double lineChance = forced ? 1.0 / 8 : 1.0;
            GameCalls calls;
            SourceSums sums;
            int digit[9] = {int(job % jobsPerFree / d), int(job % d)};
            for (;;) {
                Window w;
                double weight = lineChance;
                for (int k = 0; k < f.count; ++k) {
                    w.cell[f.cells[k]] = symbol[digit[k]];
                    weight *= chance[digit[k]];
                }
                if (forced) w = calls.ForcedLine(w, f.line);
                sums.Add(calls.Evaluate(w, kUnitBet), weight);
                int k = f.count - 1;
                while (k >= 2 && ++digit[k] == d)
                    digit[k--] = 0;
                if (k < 2) break;
            }
            return Bytes(sums);
        },
        [&](int64_t, const std::string& bytes) { all.Merge(FromBytes<SourceSums>(bytes)); });
    return all;
}

// The losing window from every sequence of its draws, alone and with each forced line.
void LosingSums(SourceSums& plain, SourceSums& forced) {
    GameCalls calls;
    constexpr int kRange[11][2] = {{0, 6}, {1, 3}, {3, 5}, {5, 8}, {8, 10}, {1, 3},
                                   {5, 8}, {0, 8}, {3, 5}, {0, 2}, {1, 5}};
    double sequences = 1;
    for (const auto& r : kRange)
        sequences *= r[1] - r[0];
    int32_t draws[11];
    for (int k = 0; k < 11; ++k)
        draws[k] = kRange[k][0];
    for (;;) {
        const Window w = calls.LosingWindow(draws);
        plain.Add(calls.Evaluate(w, kUnitBet), 1 / sequences);
        for (int32_t n = 0; n < 8; ++n)
            forced.Add(calls.Evaluate(calls.ForcedLine(w, n), kUnitBet), 1 / sequences / 8);
        int k = 10;
        while (k >= 0 && ++draws[k] == kRange[k][1])
            draws[k] = kRange[k][0], --k;
        if (k < 0) break;
    }
}

struct Sources {
    SourceSums sums[kSources];
    std::vector<std::pair<int, double>> classes[kSources]; // the classes that come, with their chance
};

Sources AllSources(int workers, const FigureCache& cache) {
    Sources s;
    GameCalls calls;
    // Nine equal symbols: 0 to 7 with 96 % between them, each seven with 2 %.
    for (int32_t symbol = 0; symbol <= 9; ++symbol)
        s.sums[kNine].Add(calls.Evaluate(calls.NineWindow(symbol), kUnitBet), symbol <= 7 ? 0.96 / 8 : 0.02);
    for (int32_t symbol = 0; symbol <= 9; ++symbol)
        for (int32_t cell8 = 0; cell8 <= 9; ++cell8)
            s.sums[kEight].Add(calls.Evaluate(calls.EightWindow(symbol, cell8), kUnitBet), 0.01);
    LosingSums(s.sums[kLosing], s.sums[kLosingForced]);

    KeyHash key;
    for (int32_t i = 0; i < DrawListLength(); ++i)
        key.Add(DrawList()[i]);
    key.Add(std::string("ordinary and forced-line windows by class"));
    bool cached = false;
    if (const auto j = cache.Read("exact-windows", key.value())) {
        try {
            const auto normal = SourceSums::FromJson(j->at("normal")),
                       forced = SourceSums::FromJson(j->at("normal_forced"));
            if (normal && forced) s.sums[kNormal] = *normal, s.sums[kNormalForced] = *forced, cached = true;
        } catch (const std::exception&) {
        }
    }
    if (!cached) {
        s.sums[kNormal] = OrdinarySums(false, workers);
        s.sums[kNormalForced] = OrdinarySums(true, workers);
        cache.Write("exact-windows", key.value(),
                    {{"normal", s.sums[kNormal].Json()}, {"normal_forced", s.sums[kNormalForced].Json()}});
    }
    for (int k = 0; k < kSources; ++k)
        for (int c = 0; c < kClasses; ++c)
            if (s.sums[k].p[c] > 0) s.classes[k].push_back({c, s.sums[k].p[c]});
    return s;
}

// A part of the state that rides along: the draws never depend on it. next and the rewards
// are indexed by value * kClasses + class.
struct Passenger {
    int values = 1;
    int start = 0;
    bool readsLines = false, readsJackpot = false; // what of a class it looks at, beside the win
    std::vector<int32_t> next;
    std::vector<double> freeGames, first, second, mainPaid;
    explicit Passenger(int count)
        : values(count), next(size_t(count) * kClasses), freeGames(next.size()), first(next.size()),
          second(next.size()), mainPaid(next.size()) {}
};

Passenger Alone() {
    return Passenger(1);
}

// The two fever counters: the first 0 to 6 and "7 or more", the second 0 to 2.
Passenger FeverCounters() {
    constexpr int kSecond = 3;
    Passenger p((kZeroTop + 1) * kSecond);
    p.readsLines = true;
    for (int f1 = 0; f1 <= kZeroTop; ++f1)
        for (int f2 = 0; f2 < kSecond; ++f2)
            for (int c = 0; c < kClasses; ++c) {
                const size_t at = size_t(f1 * kSecond + f2) * kClasses + c;
                int32_t g1 = std::min(f1 + ZerosOf(c), kZeroTop), g2 = f2 + FoursOf(c);
                if (WonOf(c)) {
                    const FeverGrant g = FeverAfterWin(g1, g2);
                    p.freeGames[at] = g.freeGames, p.first[at] = g.first, p.second[at] = g.second;
                    g1 = std::min(g.fever01, kZeroTop), g2 = g.fever02;
                }
                if (g2 >= kSecond) g2 = kSecond - 1; // no such class: lines of 4s always win
                p.next[at] = g1 * kSecond + g2;
            }
    return p;
}

// The main jackpot's level without growth: the values the game's own steps reach from its
// reset value.
Passenger MainJackpotLevels(bool stopStep) {
    GameCalls calls;
    std::vector<int64_t> levels = {ResetValue(1)};
    for (size_t i = 0; i < levels.size(); ++i)
        for (int32_t type : {1, 13}) {
            const int64_t left = calls.Jackpot(type, levels[i], stopStep).left;
            if (std::find(levels.begin(), levels.end(), left) == levels.end()) levels.push_back(left);
        }
    Passenger p(int(levels.size()));
    p.readsJackpot = true;
    for (size_t v = 0; v < levels.size(); ++v)
        for (int c = 0; c < kClasses; ++c) {
            const size_t at = v * kClasses + c;
            p.next[at] = int32_t(v);
            const int event = EventOf(c);
            if (event != kMainWhole && event != kMainHalf) continue;
            const JackpotTaken t = calls.Jackpot(event == kMainWhole ? 1 : 13, levels[v], stopStep);
            p.mainPaid[at] = double(t.paid);
            p.next[at] = int32_t(std::find(levels.begin(), levels.end(), t.left) - levels.begin());
        }
    return p;
}

// Long-run sums over one cycle of the nine-symbol counter (from one reset to the next).
struct Cycle {
    double spins = 0, source[kSources]{}, hits = 0, events[kEvents]{};
    double freeGames = 0, first = 0, second = 0, mainPaid = 0;
    void Add(const Cycle& o) {
        spins += o.spins, hits += o.hits, freeGames += o.freeGames, first += o.first, second += o.second;
        mainPaid += o.mainPaid;
        for (int k = 0; k < kSources; ++k)
            source[k] += o.source[k];
        for (int k = 0; k < kEvents; ++k)
            events[k] += o.events[k];
    }
};

constexpr int kAll9Top = 300; // the nine-symbol counter at the start of a spin: 0 to 300
constexpr int kAll8Top = 150; // the eight-symbol counter: 0 to 149 and "150 or more"
constexpr int kNoWinTop = 5;  // spins without a win: 0 to 4 and "5 or more"

struct Solved {
    Cycle cycle;
    int iterations = 0;
    double residual = 0;
    int64_t states = 0;
};

// The chain of the three counters and one passenger, swept by the nine-symbol counter: it only
// counts up or resets, so one sweep of its 301 values carries the distribution of the rest at a
// reset to the next reset; that map's fixed point is the stationary law.
Solved SolveChain(const Sources& sources, const Passenger& rider, double losingChance, int threads,
                  bool progress, const char* name) {
    const int B = kAll8Top + 1, N = kNoWinTop + 1, P = rider.values, slice = N * P;
    const size_t level = size_t(B) * slice;
    threads = std::max(1, std::min(threads, B / 2));
    // Thread t sweeps the eight-symbol counters b with b % threads == t, so every thread has
    // mass at every level and no two write the same b + 1; the counters 149 and 150 both go on
    // to 150 and stay with one thread, and each thread keeps its own slice for b = 0.
    std::vector<std::vector<int>> owned(threads);
    for (int b = 0; b < B; ++b)
        owned[(b == kAll8Top ? b - 1 : b) % threads].push_back(b);
    std::vector<double> start(level), cur(level), next(level), restart(level);
    std::vector<std::vector<double>> zero(threads, std::vector<double>(slice));
    std::vector<Cycle> parts(threads);
    // Mass by passenger value and class, for the passenger's rewards.
    std::vector<std::vector<double>> riderMass(threads, std::vector<double>(size_t(P) * kClasses));
    // Each source's classes as the passenger tells them apart: fewer steps a state.
    std::vector<std::pair<int, double>> classes[kSources];
    for (int s = 0; s < kSources; ++s) {
        double merged[kClasses] = {};
        for (const auto& [k, q] : sources.classes[s])
            merged[ClassOf(WonOf(k), rider.readsLines ? ZerosOf(k) : 0, rider.readsLines ? FoursOf(k) : 0,
                           rider.readsJackpot ? EventOf(k) : 0)] += q;
        for (int k = 0; k < kClasses; ++k)
            if (merged[k] > 0) classes[s].push_back({k, merged[k]});
    }
    start[size_t(rider.start)] = 1; // no eight-symbol run, no losing spin yet

    auto levelDone = [&]() noexcept {
        for (auto& z : zero) {
            for (int i = 0; i < slice; ++i)
                next[i] += z[i];
            std::fill(z.begin(), z.end(), 0.0);
        }
        std::swap(cur, next);
        std::fill(next.begin(), next.end(), 0.0);
    };
    std::barrier sync(threads, levelDone);
    auto sweep = [&](int t) {
        Cycle& c = parts[t];
        double* ridden = riderMass[t].data();
        for (int at = 0; at <= kAll9Top; ++at) {
            const double p9 = at + 1 > kAll9Top ? 1 : 3.0 / 500;
            for (int b : owned[t]) {
                const double p8 = b + 1 > kAll8Top ? 1 : 3.0 / 150;
                const int b1 = std::min(b + 1, kAll8Top);
                for (int n = 0; n < N; ++n) {
                    const bool forced = n == kNoWinTop;
                    double w[kSources] = {};
                    w[kNine] = p9;
                    w[kEight] = (1 - p9) * p8;
                    const double ordinary = (1 - p9) * (1 - p8);
                    w[forced ? kNormalForced : kNormal] = ordinary * (1 - losingChance);
                    w[forced ? kLosingForced : kLosing] = ordinary * losingChance;
                    const int lostAt = std::min(n + 1, kNoWinTop) * P;
                    const double* mass = &cur[size_t(b) * slice + size_t(n) * P];
                    for (int p = 0; p < P; ++p) {
                        const double m = mass[p];
                        if (m == 0) continue;
                        c.spins += m;
                        const int32_t* riderNext = &rider.next[size_t(p) * kClasses];
                        double* riderAt = ridden + size_t(p) * kClasses;
                        for (int s = 0; s < kSources; ++s) {
                            if (w[s] == 0) continue;
                            const double ms = m * w[s];
                            c.source[s] += ms;
                            double* into = s == kNine    ? &restart[size_t(b1) * slice]
                                           : s == kEight ? zero[t].data()
                                                         : &next[size_t(b1) * slice];
                            for (const auto& [k, q] : classes[s]) {
                                const double moved = ms * q;
                                riderAt[k] += moved;
                                into[(WonOf(k) ? 0 : lostAt) + riderNext[k]] += moved;
                            }
                        }
                    }
                }
            }
            sync.arrive_and_wait();
        }
    };

    Solved solved;
    solved.states = int64_t(kAll9Top + 1) * int64_t(level);
    constexpr int kMaxSweeps = 2000;
    for (int it = 1; it <= kMaxSweeps; ++it) {
        cur = start;
        std::fill(next.begin(), next.end(), 0.0);
        std::fill(restart.begin(), restart.end(), 0.0);
        for (Cycle& c : parts)
            c = Cycle{};
        for (auto& ridden : riderMass)
            std::fill(ridden.begin(), ridden.end(), 0.0);
        {
            std::vector<std::jthread> pool;
            pool.reserve(size_t(threads));
            for (int t = 0; t < threads; ++t)
                pool.emplace_back(sweep, t);
        }
        double total = 0, change = 0;
        for (double v : restart)
            total += v;
        for (size_t i = 0; i < level; ++i)
            change += std::abs(restart[i] / total - start[i]);
        Cycle cycle;
        for (const Cycle& c : parts)
            cycle.Add(c);
        for (int k = 0; k < kSources; ++k)
            for (const auto& [cls, q] : sources.classes[k]) {
                cycle.hits += WonOf(cls) * cycle.source[k] * q;
                cycle.events[EventOf(cls)] += cycle.source[k] * q;
            }
        for (const auto& ridden : riderMass)
            for (size_t r = 0; r < ridden.size(); ++r) {
                cycle.freeGames += ridden[r] * rider.freeGames[r];
                cycle.first += ridden[r] * rider.first[r];
                cycle.second += ridden[r] * rider.second[r];
                cycle.mainPaid += ridden[r] * rider.mainPaid[r];
            }
        solved.cycle = cycle;
        solved.iterations = it;
        solved.residual = change;
        if (progress)
            std::fprintf(stderr, "\rslot-sim: solving %s: sweep %d, change %.2e   ", name, it, change);
        for (size_t i = 0; i < level; ++i)
            start[i] = restart[i] / total;
        if (change < 1e-14) break;
    }
    if (progress) std::fprintf(stderr, "\n");
    return solved;
}

ExactFigures Solve(const SimConfig& config, double losingChance, int threads, int workers,
                   const FigureCache& cache, bool progress) {
    const auto begin = std::chrono::steady_clock::now();
    const Sources sources = AllSources(workers, cache);

    // One chain with each passenger that matters; the counters' own figures from the first.
    std::vector<Solved> chains;
    if (config.fever)
        chains.push_back(SolveChain(sources, FeverCounters(), losingChance, threads, progress, "fever"));
    if (!config.jackpotGrowth)
        chains.push_back(SolveChain(sources, MainJackpotLevels(config.stopStep), losingChance, threads,
                                    progress, "jackpot level"));
    if (chains.empty())
        chains.push_back(SolveChain(sources, Alone(), losingChance, threads, progress, "counters"));
    const Cycle& c = chains.front().cycle;
    double freeGames = 0, first = 0, second = 0, mainPaid = 0;
    ExactFigures f;
    for (const Solved& s : chains) {
        f.states += s.states;
        f.iterations = std::max(f.iterations, s.iterations);
        freeGames += s.cycle.freeGames / s.cycle.spins, first += s.cycle.first / s.cycle.spins;
        second += s.cycle.second / s.cycle.spins, mainPaid += s.cycle.mainPaid / s.cycle.spins;
    }
    const double spins = c.spins, bet = config.bet, scale = bet / kUnitBet;
    const double paid = 1 - freeGames, wagered = bet * paid;
    double won = 0;
    for (int s = 0; s < kSources; ++s) {
        const double share = c.source[s] / spins;
        const SourceSums& sum = sources.sums[s];
        won += share * sum.win * scale;
        for (int k = 0; k < 14; ++k)
            f.lineRtp[k] += share * sum.lineWin[k] * scale / wagered,
                f.lineHits[k] += share * sum.lineHits[k];
        for (int k = 0; k < 13; ++k)
            f.wholeRtp[k] += share * sum.wholeWin[k] * scale / wagered,
                f.wholeHits[k] += share * sum.wholeHits[k];
        for (int k = 0; k < kSevenTables; ++k)
            f.sevenRtp[k] += share * sum.sevenWin[k] * scale / wagered,
                f.sevenHits[k] += share * sum.sevenHits[k];
    }
    const double mainWhole = c.events[kMainWhole] / spins, mainHalf = c.events[kMainHalf] / spins,
                 blue = c.events[kBlueWhole] / spins, red = c.events[kRedWhole] / spins;
    f.jackpotHits[kJackpotMain] = mainWhole + mainHalf;
    f.jackpotHits[kJackpotBlue] = blue, f.jackpotHits[kJackpotRed] = red;
    double jackpot[kJackpotKinds];
    GameCalls calls;
    if (config.jackpotGrowth) {
        // What flows in, plus the reset values put in at each win (twice with the stop step),
        // less the odd unit a halving may lose: half a unit a halving, give or take half.
        double shares[kJackpotKinds];
        BetShares(config.bet, shares);
        const double steps = config.stopStep ? 2 : 1;
        jackpot[kJackpotMain] =
            shares[kJackpotMain] * paid + steps * (ResetValue(1) * mainWhole - 0.5 * mainHalf);
        jackpot[kJackpotBlue] = shares[kJackpotBlue] * paid + steps * ResetValue(10) * blue;
        jackpot[kJackpotRed] = shares[kJackpotRed] * paid + steps * ResetValue(9) * red;
        f.bound = 0.5 * steps * mainHalf / wagered;
    } else {
        jackpot[kJackpotMain] = mainPaid;
        jackpot[kJackpotBlue] = blue * double(calls.Jackpot(10, ResetValue(10), config.stopStep).paid);
        jackpot[kJackpotRed] = red * double(calls.Jackpot(9, ResetValue(9), config.stopStep).paid);
    }
    for (int k = 0; k < kJackpotKinds; ++k) {
        won += jackpot[k];
        f.jackpotRtp[k] = jackpot[k] / wagered;
    }
    double residual = 0;
    for (const Solved& s : chains)
        residual = std::max(residual, s.residual);
    // A law off by `residual` in total variation moves any mean by at most that times the largest
    // win a spin (the blue sevens' 1000 x bet and their jackpot, well under 2000 x bet).
    f.bound += residual * 2000;
    f.rtp = won / wagered;
    f.hitRate = c.hits / spins;
    f.freeGamesPerPaidSpin = freeGames / paid;
    f.freeSpins = freeGames;
    f.firstFever = first, f.secondFever = second;
    f.nineWindows = c.source[kNine] / spins, f.eightWindows = c.source[kEight] / spins;
    f.losingWindows = (c.source[kLosing] + c.source[kLosingForced]) / spins;
    f.forcedLines = (c.source[kNormalForced] + c.source[kLosingForced]) / spins;
    f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return f;
}

// ExactFigures is plain doubles and 64-bit integers of the same size.
nlohmann::json ExactAsJson(const ExactFigures& f) {
    std::vector<double> v(sizeof f / sizeof(double));
    std::memcpy(v.data(), static_cast<const void*>(&f), sizeof f);
    v[offsetof(ExactFigures, states) / sizeof(double)] = double(f.states);
    v[offsetof(ExactFigures, iterations) / sizeof(double)] = f.iterations;
    return v;
}
std::optional<ExactFigures> ExactFromJson(const nlohmann::json& j) {
    const std::vector<double> v = j.get<std::vector<double>>();
    ExactFigures f;
    if (v.size() != sizeof f / sizeof(double)) return std::nullopt;
    std::memcpy(static_cast<void*>(&f), v.data(), sizeof f);
    f.states = int64_t(v[offsetof(ExactFigures, states) / sizeof(double)]);
    f.iterations = int(v[offsetof(ExactFigures, iterations) / sizeof(double)]);
    return f;
}
} // namespace

ExactFigures SolveExact(const SimConfig& config, int threads, int workers, const FigureCache& cache,
                        bool progress) {
    if (config.followBalance)
        throw std::runtime_error("--exact holds the balance fixed (no --follow-balance)");
    const int32_t rate = WinLoseRateAt(config.balance, config.bet);
    KeyHash key;
    for (int64_t v : {int64_t{config.bet}, int64_t{rate}, int64_t{config.fever},
                      int64_t{config.jackpotGrowth}, int64_t{config.stopStep}})
        key.Add(v);
    const std::string name = "exact-solve-" + std::to_string(key.value() % 1000003);
    if (const auto j = cache.Read(name, key.value())) {
        try {
            if (const auto f = ExactFromJson(j->at("figures"))) return *f;
        } catch (const std::exception&) {
        }
    }
    const ExactFigures f = Solve(config, rate / 100.0, threads, workers, cache, progress);
    cache.Write(name, key.value(), {{"figures", ExactAsJson(f)}});
    return f;
}
