#include "platform/HeadlessServices.h"
#include "platform/Engine.h"
#include "Session.h"
#include "platform/Random.h"
#include "slot/SlotRules.h"
#include "state/V42_Data.h"
#include <cstdio>
#include <cstdlib>

namespace {
using V = V42_Data;

int WinClass(int64_t win, int32_t bet) {
    if (win <= 0) return 0;
    int c = 1;
    while (c + 1 < kWinClasses && win >= kWinClassFloor[c + 1] * bet) ++c;
    return c;
}
} // namespace

uint64_t StreamSeed(uint64_t seed, uint64_t stream) {
    uint64_t z = seed + 0x9E3779B97F4A7C15ull * (stream + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

Session::Session(const SimConfig& config) : config_(config), balance_(config.balance) {
    V::Reset();
    V::TotalBet = config.bet;
}

void Session::Play(int64_t spins, Tally* tally) {
    for (int64_t i = 0; i < spins; ++i) Spin(tally);
}

// Each jackpot takes one unit a frame while its accumulator holds a whole one.
void Session::MoveJackpotUnits(int32_t frames) {
    int64_t* jackpots[kJackpotKinds] = {&V::Jp_AllScore, &V::Jp_777Blue, &V::Jp_777Red};
    for (int k = 0; k < kJackpotKinds; ++k) {
        const float whole = static_cast<float>(static_cast<int64_t>(accumulator_[k]));
        const float units = whole < static_cast<float>(frames) ? whole : static_cast<float>(frames);
        *jackpots[k] += static_cast<int64_t>(units);
        accumulator_[k] -= units;  // exact: the same as subtracting 1 that many times
    }
}

// Lines of three 0s and of three 4s feed the fever counters; at the threshold the player gets
// free games, and the counter of the last bonus granted starts again. Answers the bonuses
// granted: bit 0 the first, bit 1 the second.
int Session::CountFever() {
    slot_rules::CountFeverLines();
    const slot_rules::FeverBonus bonus = slot_rules::CheckFeverBonus();
    freeGames_ += bonus.freeGames;
    if (bonus.mode == 2) V::Fever_02 = 0;
    if (bonus.mode == 1) V::Fever_01 = 0;
    return (bonus.first ? 1 : 0) | (bonus.second ? 2 : 0);
}

void Session::Spin(Tally* tally) {
    const int32_t bet = config_.bet;
    const bool paid = freeGames_ == 0;
    if (!paid) --freeGames_;
    if (paid && config_.jackpotGrowth) {
        float fever = 0;  // shown on the screen only: no window wins it
        slot_rules::AddBetShares(bet, accumulator_[kJackpotMain], accumulator_[kJackpotBlue],
                                 accumulator_[kJackpotRed], fever);
    }
    const int64_t afterBet = balance_ - (paid ? bet : 0);
    V::MyCoins = afterBet;
    V::Get_RollFrame();
    if (config_.jackpotGrowth) MoveJackpotUnits(config_.rollFrames);
    if (config_.stopStep) V::Get_JPWinScoreNum();
    const int64_t win = V::WinScoreNum;
    if (config_.followBalance) balance_ = afterBet + win;
    if (config_.fever && win >= 1) {
        const int granted = CountFever();
        if (tally) tally->feverGrants[0] += granted & 1, tally->feverGrants[1] += granted >> 1;
    }
    if (config_.jackpotGrowth) MoveJackpotUnits(config_.gapFrames);
    if (tally) Record(win, paid, *tally);
}

// Splits the win into its prize kinds. The split is checked against the engine's own total, so
// the breakdown can never drift from what the game pays.
void Session::Record(int64_t win, bool paid, Tally& t) const {
    const int32_t bet = config_.bet;
    BlockSums& s = t.sums;
    ++s.spins;
    s.won += win;
    s.wonSquares += static_cast<u128>(win) * static_cast<u128>(win);
    if (paid) ++s.paidSpins, s.wonOnPaid += win;
    else ++t.freeSpins, t.wonOnFree += win;
    t.hits += win >= 1;
    if (win > t.largestWin) t.largestWin = win;
    ++t.winClass[WinClass(win, bet)];
    ++t.frameKind[V::Frame_Kind];
    t.forcedLines += V::IsOneLine;

    int64_t parts = 0, jackpot = 0;
    if (const int32_t type = V::LineWin[9]; type >= 1) {
        const int64_t prize = int64_t{V::Rate_All[type - 1]} * bet;
        jackpot = win - prize;
        t.wholeWin[type - 1] += prize;
        ++t.wholeHits[type - 1];
        const int kind = type == 10 ? kJackpotBlue : type == 9 ? kJackpotRed : kJackpotMain;
        t.jackpotWin[kind] += jackpot;
        ++t.jackpotHits[kind];
        parts = prize + jackpot;
    } else {
        for (int i = 0; i < 8; ++i) {
            if (V::LineWin[i] < 1) continue;
            const int64_t pay = int64_t{bet / 8} * V::Rate_Line[V::LineWinType[i]];
            t.lineWin[V::LineWinType[i]] += pay;
            ++t.lineHits[V::LineWinType[i]];
            parts += pay;
        }
        int table = -1;
        int64_t seven = 0;
        if (V::Any7_Cnt >= 2) table = kSevenMixed, seven = V::Any7_PayRate[V::Any7_Cnt];
        else if (V::Blue7_Cnt >= 2) table = kSevenBlue, seven = V::Blue7_PayRate[V::Blue7_Cnt];
        else if (V::Red7_Cnt >= 2) table = kSevenRed, seven = V::Red7_PayRate[V::Red7_Cnt];
        if (table >= 0) {
            t.sevenWin[table] += seven * bet;
            ++t.sevenHits[table];
            parts += seven * bet;
        }
    }
    if (parts != win) {
        std::fprintf(stderr, "slot-sim: the prize split (%lld) does not add up to the engine's win (%lld)\n",
                     static_cast<long long>(parts), static_cast<long long>(win));
        std::abort();
    }
    if (V::Frame_Kind == V::Frame_Normal && !V::IsOneLine) {
        const int64_t base = win - jackpot;
        ++t.ordinary;
        t.ordinaryWon += base;
        t.ordinaryWonSquares += static_cast<u128>(base) * static_cast<u128>(base);
    }
}

Tally PlayBlock(const SimConfig& config, int64_t block) {
    HeadlessServices services;  // the draws of one block: an engine of its own, seeded for the block
    Engine engine(services.Services(StreamSeed(config.seed, static_cast<uint64_t>(block))));
    Session session(config);
    session.Play(config.warmup, nullptr);
    session.ResetBalance();
    Tally tally;
    session.Play(config.BlockSpins(block), &tally);
    return tally;
}
