#pragma once
#include "state/Credit.h"
#include "state/V42_Data.h"
#include <algorithm>
#include <cstdint>
#include <limits>

// The machine's rules around the outcome engine: how paid bets grow the jackpots and how line
// wins feed the fever counters. The screen plays them and the math tool simulates with this
// same code, so the two cannot drift apart.
namespace slot_rules {

// The bets' shares not yet in the jackpots, in thousandths of a unit: every share of every bet
// is exact, so nothing is lost to rounding and a large jackpot still takes each unit.
struct JackpotShares {
    static constexpr int64_t kMilliPerUnit = 1000;
    int64_t all = 0, blue = 0, red = 0, fever = 0; // the main, blue-seven, red-seven, fever jackpot's

    bool AnyWhole() const {
        return all >= kMilliPerUnit || blue >= kMilliPerUnit || red >= kMilliPerUnit ||
               fever >= kMilliPerUnit;
    }
};

// Shares of a paid bet that grow the main, blue-seven, red-seven and fever jackpots: 0.02, 0.01,
// 0.01 and 0.005 of the bet.
inline void AddBetShares(int32_t totalBet, JackpotShares& s) {
    const int64_t b = totalBet < 0 ? 0 : totalBet;
    s.all += b * 20;
    s.blue += b * 10;
    s.red += b * 10;
    s.fever += b * 5;
}

// Each jackpot takes whole units of its share, at most `frames` of them (one a frame on screen).
// A jackpot read from a damaged store can be anything, so it stops at the top instead of
// wrapping. True when any jackpot grew.
inline bool MoveJackpotUnits(V42_Data& v, JackpotShares& s, int64_t frames) {
    if (!s.AnyWhole()) return false; // usually nothing whole is left
    bool changed = false;
    auto move = [frames, &changed](int64_t& share, int64_t& jackpot) {
        const int64_t units = std::min(share / JackpotShares::kMilliPerUnit, frames);
        if (units < 1) return;
        jackpot = SaturatingAdd(jackpot, units);
        share -= units * JackpotShares::kMilliPerUnit;
        changed = true;
    };
    move(s.all, v.Jp_AllScore);
    move(s.blue, v.Jp_777Blue);
    move(s.red, v.Jp_777Red);
    move(s.fever, v.Jp_Fever);
    return changed;
}

// Every whole unit of the shares into its jackpot. Done when the reels stop, before the stop's
// jackpot step, so that what a spin pays never depends on how long its reels turned (a fast
// frame rate, the stop button, or a game finished after the app was closed); and when the
// screen closes, so that no share is left behind.
inline bool MoveAllJackpotUnits(V42_Data& v, JackpotShares& s) {
    return MoveJackpotUnits(v, s, std::numeric_limits<int64_t>::max());
}

// Every second game ends with a bonus (kGamesBonusCoins, and an ad): games per bonus, as the
// machine's layout sets it unless it says otherwise.
inline constexpr int32_t kAdsNeedCnt = 2;

// A game played to its end counts down the games left until the bonus, never below 0. True when
// the bonus is due; the count then starts again at `needCount`.
inline bool CountGameForAdBonus(int32_t& adsCnt, int32_t needCount) {
    const int32_t n = adsCnt - 1;
    adsCnt = std::max(n, 0);
    if (n > 0) return false;
    adsCnt = needCount;
    return true;
}

// The line types that feed the two fever counters: lines of three 0s the first, of three 4s the
// second.
inline constexpr int32_t kFeverLineTypes[2] = {0, 4};

// Adds winning lines of the fever types to the counters. A counter read from a damaged store can
// be anything, so it stops at the top instead of wrapping.
inline void AddFeverLines(V42_Data& v, int64_t firstTypeLines, int64_t secondTypeLines) {
    constexpr int64_t kTop = std::numeric_limits<int32_t>::max();
    v.Fever_01 = static_cast<int32_t>(std::min(int64_t{v.Fever_01} + firstTypeLines, kTop));
    v.Fever_02 = static_cast<int32_t>(std::min(int64_t{v.Fever_02} + secondTypeLines, kTop));
}

// The winning lines of the window (LineWin, LineWinType) into the fever counters. Counted without
// branches: the math tool runs this on every spin.
inline void CountFeverLines(V42_Data& v) {
    int32_t first = 0, second = 0;
    for (int i = 0; i < 8; ++i) {
        const bool won = v.LineWin[i] == 1;
        first += won & (v.LineWinType[i] == kFeverLineTypes[0]);
        second += won & (v.LineWinType[i] == kFeverLineTypes[1]);
    }
    AddFeverLines(v, first, second);
}

struct FeverBonus {
    int32_t freeGames = 0; // granted now
    int32_t mode = 0;      // 0 none; else the later bonus granted, whose counter its show clears
    bool first = false, second = false;
};

// What the counters grant at the end of a winning game.
inline FeverBonus CheckFeverBonus(const V42_Data& v) {
    FeverBonus f;
    if (v.Fever_01 > 6) f.freeGames += 3, f.mode = 1, f.first = true;
    if (v.Fever_02 >= 3) f.freeGames += 10, f.mode = 2, f.second = true;
    return f;
}

// The show of a granted bonus clears the counter of its mode (FeverBonus::mode).
inline void ClearFeverCounter(V42_Data& v, int32_t mode) {
    if (mode == 2) v.Fever_02 = 0;
    if (mode == 1) v.Fever_01 = 0;
}

} // namespace slot_rules
