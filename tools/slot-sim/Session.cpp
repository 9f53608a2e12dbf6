#include "Session.h"
#include "engine/MachineRules.h"
#include "engine/Outcome.h"
#include "platform/Random.h"
#include "state/Credit.h"
#include "state/V42_Data.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
using V = V42_Data;

// Pay-table lookups by whole-window type with 0 for "none", and which jackpot a type pays.
struct WholeTables {
    int64_t rate[14]{};
    int kind[14]{};
    constexpr WholeTables() {
        for (int t = 0; t <= 13; ++t) {
            rate[t] = t == 0 ? 0 : V::Rate_All[t - 1];
            kind[t] = JackpotOfWholeType(t); // the engine's own mapping; type 0: none
        }
    }
};
constexpr WholeTables kWhole;
} // namespace

uint64_t StreamSeed(uint64_t seed, uint64_t stream) {
    uint64_t z = seed + 0x9E3779B97F4A7C15ull * (stream + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

Session::Session(const SimConfig& config, V42_Data& v, RandomStream& rng)
    : config_(config), v_(v), rng_(rng), balance_(config.balance), jackpots_(config.bet) {
    v_.TotalBet = config.bet;
    // Class c starts at classFloor_[c]: "under 1" at a win of 1, the later ones at their multiple
    // of the bet; the spare entries are never reached.
    classFloor_[0] = INT64_MIN;
    classFloor_[1] = 1;
    for (int c = 2; c < 16; ++c)
        classFloor_[c] = c < kWinClasses ? kWinClassFloor[c] * config.bet : INT64_MAX;
}

Session::JackpotCycle::JackpotCycle(int32_t bet) {
    // A period is at most kMilliPerUnit paid spins: every share then comes to whole units.
    slot_rules::JackpotShares shares;
    V42_Data jackpots;
    jackpots.Jp_AllScore = jackpots.Jp_777Blue = jackpots.Jp_777Red = jackpots.Jp_Fever = 0;
    do {
        slot_rules::AddBetShares(bet, shares);
        const std::array<int64_t, 4> before = {jackpots.Jp_AllScore, jackpots.Jp_777Blue, jackpots.Jp_777Red,
                                               jackpots.Jp_Fever};
        slot_rules::MoveAllJackpotUnits(jackpots, shares);
        units.push_back({jackpots.Jp_AllScore - before[0], jackpots.Jp_777Blue - before[1],
                         jackpots.Jp_777Red - before[2], jackpots.Jp_Fever - before[3]});
    } while (shares.all != 0 || shares.blue != 0 || shares.red != 0 || shares.fever != 0);
}

// As MoveAllJackpotUnits adds them: each jackpot stops at the top.
void Session::JackpotCycle::AddUnits(V42_Data& v) {
    const std::array<int64_t, 4>& u = units[next];
    next = next + 1 == units.size() ? 0 : next + 1;
    v.Jp_AllScore = SaturatingAdd(v.Jp_AllScore, u[0]);
    v.Jp_777Blue = SaturatingAdd(v.Jp_777Blue, u[1]);
    v.Jp_777Red = SaturatingAdd(v.Jp_777Red, u[2]);
    v.Jp_Fever = SaturatingAdd(v.Jp_Fever, u[3]);
}

void Session::Play(int64_t spins, Tally* tally) {
    if (!tally) return Spins<false>(spins);
    Spins<true>(spins);
    TakeRecorded(spins, *tally);
}

template <bool kRecord> void Session::Spins(int64_t n) {
    for (int64_t i = 0; i < n; ++i)
        Spin<kRecord>();
}

void Session::SpinUnrecorded() {
    Spin<false>();
}
void Session::SpinRecorded() {
    Spin<true>();
}

void Session::TakeRecorded(int64_t spins, Tally& into) {
    Tally& played = recorded_;
    played.sums.spins = spins;
    played.sums.paidSpins = spins - played.freeSpins;
    played.sums.wonOnPaid = played.sums.won - played.wonOnFree;
    played.hits = spins - played.winClass[0]; // class 0: no win
    counts_.AddTo(played, config_.bet);
    counts_ = PrizeCounts{};
    CheckSplit(played);
    into.Add(played);
    played = Tally{};
}

// The prize kinds must add up to the engine's own wins, so the breakdown can never drift from
// what the game pays.
void Session::CheckSplit(const Tally& t) {
    int64_t parts = 0;
    for (int64_t v : t.lineWin)
        parts += v;
    for (int64_t v : t.wholeWin)
        parts += v;
    for (int64_t v : t.sevenWin)
        parts += v;
    for (int64_t v : t.jackpotWin)
        parts += v;
    if (parts != t.sums.won) {
        std::fprintf(stderr, "slot-sim: the prize split (%lld) does not add up to the engine's wins (%lld)\n",
                     static_cast<long long>(parts), static_cast<long long>(t.sums.won));
        std::abort();
    }
}

void Session::PrizeCounts::AddTo(Tally& t, int32_t bet) const {
    for (int k = 0; k < 14; ++k) {
        t.lineHits[k] += lineHits[k];
        t.lineWin[k] += lineHits[k] * (bet / 8) * V::Rate_Line[k];
    }
    for (int k = 0; k < 13; ++k) {
        t.wholeHits[k] += wholeHits[k + 1];
        t.wholeWin[k] += wholeHits[k + 1] * kWhole.rate[k + 1] * bet;
    }
    for (int k = 0; k < kSevenTables; ++k) {
        t.sevenHits[k] += sevenHits[k];
        t.sevenWin[k] += sevenRates[k] * bet;
    }
    for (int k = 0; k < kJackpotKinds; ++k) {
        t.jackpotHits[k] += jackpotHits[k];
        t.jackpotWin[k] += jackpotWin[k];
    }
}

// The spin as the screen plays it: the bet's shares grow the jackpots, the draw and its
// evaluation, the stop (every whole unit of the shares into its jackpot, then the stop's jackpot
// step), the fever counters and their free games. On the screen the jackpots also take a unit a
// frame while the reels turn and after the stop; the stop moves every whole unit before anything
// reads a jackpot again, so those frames change nothing that is paid and are not played here.
template <bool kRecord> void Session::Spin() {
    const int32_t bet = config_.bet;
    const bool paid = freeGames_ == 0;
    freeGames_ -= !paid;
    const int64_t afterBet = balance_ - (paid ? bet : 0);
    v_.MyCoins = afterBet;
    Get_RollFrame(v_, rng_);
    // A free game's stop moves nothing: the shares hold no whole unit since the last stop.
    if (paid && config_.jackpotGrowth) jackpots_.AddUnits(v_);
    if (config_.stopStep && v_.LineWin[9] >= 1) [[unlikely]] // only a whole window has a step
        Get_JPWinScoreNum(v_);
    const int64_t win = v_.WinScoreNum;
    if (config_.followBalance) balance_ = afterBet + win;
    // A spin without a win has no winning line to count (each pays at least 2 x an eighth of
    // the bet) and grants nothing.
    if (win >= 1) CountLinesAndFever<kRecord>(win);
    if (kRecord) Record(win, paid);
}

// The winning lines by type into the tally and into the fever counters; at the threshold a
// winning game grants free games, and the counter of the last bonus granted starts again.
// Recorded, the lines are counted once, for both.
template <bool kRecord> void Session::CountLinesAndFever(int64_t win) {
    if (kRecord) {
        int64_t* hits = counts_.lineHits;
        const int64_t first = hits[slot_rules::kFeverLineTypes[0]],
                      second = hits[slot_rules::kFeverLineTypes[1]];
        for (int i = 0; i < 8; ++i)
            hits[v_.LineWinType[i]] += v_.LineWin[i]; // 1 a winning line, else 0
        if (!config_.fever) return;
        slot_rules::AddFeverLines(v_, hits[slot_rules::kFeverLineTypes[0]] - first,
                                  hits[slot_rules::kFeverLineTypes[1]] - second);
    } else {
        if (!config_.fever) return;
        slot_rules::CountFeverLines(v_);
    }
    const slot_rules::FeverBonus bonus = slot_rules::CheckFeverBonus(v_);
    if (bonus.freeGames == 0 || win < 1) [[likely]] // the rare grant
        return;
    freeGames_ += bonus.freeGames;
    slot_rules::ClearFeverCounter(v_, bonus.mode);
    if (kRecord) recorded_.feverGrants[0] += bonus.first, recorded_.feverGrants[1] += bonus.second;
}

// Splits the win into its prize kinds, mostly without branches (wins are the least predictable
// thing in a spin) and with only the counts the kinds need: see PrizeCounts. The winning lines
// are counted with the fever (CountLinesAndFever).
void Session::Record(int64_t win, bool paid) {
    Tally& t = recorded_;
    BlockSums& s = t.sums;
    s.won += win;
    s.wonSquares += static_cast<u128>(win) * static_cast<u128>(win);
    if (!paid) [[unlikely]] // free games come in runs: this branch is foreseen
        ++t.freeSpins, t.wonOnFree += win;
    t.largestWin = std::max(t.largestWin, win);
    // The last class floor at or below the win: a binary search of conditional moves.
    int winClass = 0;
    for (int step = 8; step >= 1; step /= 2)
        winClass = classFloor_[winClass + step] <= win ? winClass + step : winClass;
    ++t.winClass[winClass];
    const int32_t frameKind = v_.Frame_Kind;
    ++t.frameKind[frameKind];
    t.forcedLines += v_.IsOneLine;

    // A whole window has no line and no seven prize (their counts are 0), any other window no
    // whole-window prize and no jackpot.
    const int32_t type = v_.LineWin[9];
    const int64_t jackpot = type >= 1 ? RecordWholeWindow(type, win) : 0;

    // Every seven prize needs two sevens or more; the draw list holds few, so this is seldom true.
    if (v_.Red7_Cnt + v_.Blue7_Cnt >= 2) [[unlikely]] {
        PrizeCounts& c = counts_;
        const bool mixed = v_.Any7_Cnt >= 2, blue = !mixed && v_.Blue7_Cnt >= 2,
                   red = !mixed && !blue && v_.Red7_Cnt >= 2;
        const int table = kSevenTables - kSevenTables * mixed - (kSevenTables - kSevenBlue) * blue -
                          (kSevenTables - kSevenRed) * red;
        ++c.sevenHits[table];
        c.sevenRates[table] += mixed * V::Any7_PayRate[v_.Any7_Cnt] + blue * V::Blue7_PayRate[v_.Blue7_Cnt] +
                               red * V::Red7_PayRate[v_.Red7_Cnt];
    }

    // Nearly every window is an ordinary one: the branch is foreseen.
    if (frameKind == V::Frame_Normal && !v_.IsOneLine) [[likely]] {
        const int64_t base = win - jackpot;
        ++t.ordinary;
        t.ordinaryWon += base;
        t.ordinaryWonSquares += static_cast<u128>(base) * static_cast<u128>(base);
    }
}

// A whole window's prize and jackpot into the counts (seldom: out of line); the jackpot it paid.
[[gnu::noinline]] int64_t Session::RecordWholeWindow(int32_t type, int64_t win) {
    PrizeCounts& c = counts_;
    const int64_t jackpot = win - kWhole.rate[type] * config_.bet;
    ++c.wholeHits[type];
    ++c.jackpotHits[kWhole.kind[type]];
    c.jackpotWin[kWhole.kind[type]] += jackpot;
    return jackpot;
}

namespace {
// A block's own game: the records a fresh game starts with and the outcome stream seeded for the
// block, as an engine of its own would hold them, and the session playing on them.
struct BlockGame {
    V42_Data v;
    RandomStream rng;
    Session session;
    BlockGame(const SimConfig& config, int64_t block)
        : rng(StreamSeed(config.seed, static_cast<uint64_t>(block))), session(config, v, rng) {}
};
} // namespace

std::vector<Tally> PlayBlocks(const SimConfig& config, const std::vector<int64_t>& blocks) {
    std::vector<std::unique_ptr<BlockGame>> games; // a session keeps references into its game
    int64_t together = INT64_MAX;                  // recorded spins every block has
    for (int64_t b : blocks) {
        games.push_back(std::make_unique<BlockGame>(config, b));
        together = std::min(together, config.BlockSpins(b));
    }
    if (games.size() == 1) { // one session: its spins in one loop
        Session& one = games.front()->session;
        one.Spins<false>(config.warmup);
        one.ResetBalance();
        one.Spins<true>(together);
    } else {
        for (int64_t i = 0; i < config.warmup; ++i)
            for (const auto& g : games)
                g->session.SpinUnrecorded();
        for (const auto& g : games)
            g->session.ResetBalance();
        for (int64_t i = 0; i < together; ++i)
            for (const auto& g : games)
                g->session.SpinRecorded();
    }
    std::vector<Tally> tallies(blocks.size());
    for (size_t k = 0; k < blocks.size(); ++k) {
        const int64_t spins = config.BlockSpins(blocks[k]);
        for (int64_t i = together; i < spins; ++i) // a short last block ends first
            games[k]->session.SpinRecorded();
        games[k]->session.TakeRecorded(spins, tallies[k]);
    }
    return tallies;
}

Tally PlayBlock(const SimConfig& config, int64_t block) {
    return PlayBlocks(config, {block}).front();
}
