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

// Shares of a paid bet that grow the main, blue-seven, red-seven and fever jackpots.
inline void AddBetShares(int32_t totalBet, float& all, float& blue, float& red, float& fever) {
    const float b = float(totalBet);
    all += b * 0.02f;
    blue += b * 0.01f;
    red += b * 0.01f;
    fever += b * 0.005f;
}

// Each jackpot takes one whole unit of its share a frame: over `frames` frames, as many units as
// the share holds, at most one a frame. A jackpot read from a damaged store can be anything, so
// it stops at the top instead of wrapping. True when any jackpot grew.
inline bool MoveJackpotUnits(V42_Data& v, float& all, float& blue, float& red, float& fever, int32_t frames) {
    if (std::max(std::max(all, blue), std::max(red, fever)) < 1)
        return false; // usually nothing whole is left
    bool changed = false;
    auto move = [frames, &changed](float& share, int64_t& jackpot) {
        const float whole = static_cast<float>(static_cast<int64_t>(share));
        const float units = whole < static_cast<float>(frames) ? whole : static_cast<float>(frames);
        if (units < 1) return;
        jackpot = SaturatingAdd(jackpot, static_cast<int64_t>(units));
        share -= units; // exact: the same as subtracting 1 that many times
        changed = true;
    };
    move(all, v.Jp_AllScore);
    move(blue, v.Jp_777Blue);
    move(red, v.Jp_777Red);
    move(fever, v.Jp_Fever);
    return changed;
}

// Lines of three 0s feed the first fever counter, lines of three 4s the second. A counter read
// from a damaged store can be anything, so it stops at the top instead of wrapping. Counted
// without branches: the math tool runs this on every spin.
inline void CountFeverLines(V42_Data& v) {
    int32_t zeros = 0, fours = 0;
    for (int i = 0; i < 8; ++i) {
        const bool won = v.LineWin[i] == 1;
        zeros += won & (v.LineWinType[i] == 0);
        fours += won & (v.LineWinType[i] == 4);
    }
    constexpr int64_t kTop = std::numeric_limits<int32_t>::max();
    v.Fever_01 = static_cast<int32_t>(std::min(int64_t{v.Fever_01} + zeros, kTop));
    v.Fever_02 = static_cast<int32_t>(std::min(int64_t{v.Fever_02} + fours, kTop));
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
