#pragma once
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

// Lines of three 0s feed the first fever counter, lines of three 4s the second. A counter read
// from a damaged store can be anything, so it stops at the top instead of wrapping. Counted
// without branches: the math tool runs this on every spin.
inline void CountFeverLines() {
    int32_t zeros = 0, fours = 0;
    for (int i = 0; i < 8; ++i) {
        const bool won = V42_Data::LineWin[i] == 1;
        zeros += won & (V42_Data::LineWinType[i] == 0);
        fours += won & (V42_Data::LineWinType[i] == 4);
    }
    constexpr int64_t kTop = std::numeric_limits<int32_t>::max();
    V42_Data::Fever_01 = static_cast<int32_t>(std::min(int64_t{V42_Data::Fever_01} + zeros, kTop));
    V42_Data::Fever_02 = static_cast<int32_t>(std::min(int64_t{V42_Data::Fever_02} + fours, kTop));
}

struct FeverBonus {
    int32_t freeGames = 0; // granted now
    int32_t mode = 0;      // 0 none; else the later bonus granted, whose counter its show clears
    bool first = false, second = false;
};

// What the counters grant at the end of a winning game.
inline FeverBonus CheckFeverBonus() {
    FeverBonus f;
    if (V42_Data::Fever_01 > 6) f.freeGames += 3, f.mode = 1, f.first = true;
    if (V42_Data::Fever_02 >= 3) f.freeGames += 10, f.mode = 2, f.second = true;
    return f;
}

} // namespace slot_rules
