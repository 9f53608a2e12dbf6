#pragma once
// A phone closes the game whenever it likes. So the machine keeps its game in progress in the
// store, written in the same save as each decision (the bet and the window, the stop, a
// double-up guess, the count-up's end), and a game cut short is finished at the next start by
// the same rules that finish it when the player leaves the machine mid-game.
#include "engine/MachineRules.h"
#include "state/V42_Data.h"
#include <cstdint>

class Prefs;

namespace game_recall {

// How far the game has gone. Each step says what is already in the stored credit, jackpots and
// fever counters, and so what is still to be done.
enum class GameStep : int32_t {
    None = 0,         // between games
    ReelsDrawn = 1,   // bet taken, window drawn: the stop's jackpot step and fever lines to come
    WinKnown = 2,     // the stop is done: a win at stake, not yet in the credit
    WinCounted = 3,   // the win is in the credit: the fever bonus check to come
    BonusShowing = 4, // free games granted: the used fever counter still to clear
};

struct GameInProgress {
    GameStep step = GameStep::None;
    int64_t win = 0;       // ReelsDrawn: the win as drawn; WinKnown: the win at stake
    int32_t rate = 1;      // WinKnown: the multiplier the double-up has made sure of
    int32_t frame[9] = {}; // ReelsDrawn: the window
    int32_t bonusMode = 0; // BonusShowing: the bonus whose counter its show clears
};

// What finishing a game gives the player.
struct GameSettled {
    int64_t paid = 0;      // into the credit
    int32_t freeGames = 0; // free games granted
};

// Plays what is left of `game` to its end on `v`, as the machine plays it: the spin's shares all
// into the jackpots and the stop's jackpot step, the fever lines of a win, the win at the
// multiplier made sure of, the fever bonus check, the used counter cleared. The caller moves
// `paid` into the credit and adds the free games.
GameSettled FinishGame(V42_Data& v, slot_rules::JackpotShares& shares, const GameInProgress& game);

// The game in progress into the store (not saved: it goes with the save of its decision), and
// back (store_keys::GameStep and the keys after it). Absent, as in older stores, or damaged: no
// game in progress.
void WriteGame(Prefs& prefs, const GameInProgress& game);
GameInProgress ReadGame(Prefs& prefs);

// Free games owed, kept for the next visit (store_keys::FreeGames; absent: none).
void WriteFreeGames(Prefs& prefs, int32_t freeGames);
int32_t ReadFreeGames(Prefs& prefs);

} // namespace game_recall
