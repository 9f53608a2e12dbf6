#pragma once
#include "engine/CARDINFO.h"
#include "platform/Random.h"
#include <cstdint>
#include <limits>
#include <utility>

// The double-up game's deal and its big/small test. The screen deals with these, and the math
// tool simulates with them.
namespace double_up {
constexpr int kDeckSize = 52;
constexpr int kLevels = 5;
constexpr int32_t kSevenRank = 7; // a seven wins either guess

// The 52 cards in order: suit by suit, ranks 1 to 13.
inline void InitCard(CARDINFO* deck) {
    for (int s = 1; s <= 4; ++s)
        for (int r = 1; r <= 13; ++r) {
            const int i = (s - 1) * 13 + (r - 1);
            deck[i] = CARDINFO{i + 1, s, r};
        }
}

// Each position swaps with any position of the whole deck: replays depend on exactly these 52
// draws, so the order of draws must not change.
inline void RandomCard(CARDINFO* deck, RandomStream& rng) {
    for (int i = 0; i < kDeckSize; ++i) {
        const int c = rng.Range(0, kDeckSize);
        if (c != i) std::swap(deck[i], deck[c]);
    }
}

// The card that level `passed` + 1 reveals: level 1 shows deck position 4, level 5 position 0.
inline const CARDINFO& CardOfLevel(const CARDINFO* deck, int passed) {
    return deck[kLevels - 1 - passed];
}

inline bool GuessWins(bool big, const CARDINFO& card) {
    return big ? card.cValue >= kSevenRank : card.cValue <= kSevenRank;
}

// A win at a multiplier, saturating: a damaged jackpot can make the win itself huge.
inline int64_t Multiplied(int64_t win, int32_t rate) {
    using Limits = std::numeric_limits<int64_t>;
    int64_t product = 0;
    if (__builtin_mul_overflow(win, int64_t{rate}, &product))
        return (win < 0) != (rate < 0) ? Limits::min() : Limits::max();
    return product;
}

// The levels a player who always guesses big passes on this deal.
inline int LevelsPassedGuessingBig(const CARDINFO* deck) {
    int k = 0;
    while (k < kLevels && GuessWins(true, CardOfLevel(deck, k)))
        ++k;
    return k;
}
} // namespace double_up
