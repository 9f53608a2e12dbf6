#pragma once
#include "Tally.h"
#include <cstdint>

class FigureCache;

// The ordinary window by full enumeration: nine independent cells, each drawn from `list`
// (length entries, equally likely), every distinct window once with its weight, evaluated by
// the engine at `bet`. Jackpots are left out (they depend on the game's history).
struct OrdinaryExact {
    u128 weightedWin = 0; // sum of weight x win
    u128 totalWeight = 0; // length^9
    int distinctSymbols = 0;
    double Rtp(int32_t bet) const;
};
OrdinaryExact EnumerateOrdinaryWindow(const int32_t* list, int32_t length, int32_t bet, int workers);
// The same at `bet`. Pays are linear in the bet (jackpots are out), so the windows are enumerated
// once at bet 8, kept in the cache under the list, the tables and the rules, and scaled to any
// multiple of 8.
OrdinaryExact OrdinaryWindowExact(const int32_t* list, int32_t length, int32_t bet, int workers,
                                  const FigureCache& cache);

// The double-up game with the game's own deck, shuffle, big/small test and multipliers, for a
// player who always guesses big and one who always guesses small.
// [guess][k]: the expected multiplier when the win is taken after level k (0: taken at once).
enum Guess { kBig, kSmall, kGuesses };
struct DoubleUpFigures {
    int64_t deals = 0;
    double fair[kGuesses][6]{};       // a perfectly shuffled deck, exact
    double firstExact[kGuesses][6]{}; // the first game of a screen (a new deck shuffled once), exact
    double firstGame[kGuesses][6]{};  // the same, simulated
    double laterGames[kGuesses][6]{}; // later games: the same deck shuffled again and again, simulated
    double ci95[kGuesses][6]{};       // of the simulated figures
};
// The chance that the first game of a screen passes levels 1 to k with one guess: the shuffle
// undone step by step from the cards of those levels back to the new deck.
double FirstGameChance(int levels, bool big);
DoubleUpFigures SimulateDoubleUp(int64_t deals, uint64_t seed, int workers);
// The same, kept in the cache under the seed, the deals and the game's deck, shuffle and multipliers.
DoubleUpFigures DoubleUpCached(int64_t deals, uint64_t seed, int workers, const FigureCache& cache);

// The bonus wheel's ticket: its exact expected prize from the stop table.
struct WheelFigures {
    int64_t prizeSum = 0; // over the stop table's entries
    int32_t stops = 0;
    double Expected() const { return double(prizeSum) / stops; }
};
WheelFigures BonusWheel();
