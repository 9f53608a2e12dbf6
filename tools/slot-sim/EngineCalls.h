#pragma once
#include <cstdint>
#include <memory>

// The one place the exact figures call the game: each function runs the game's own code (the
// outcome engine's draws and evaluation, the screen's jackpot and fever rules) on a given window
// or on scripted draws, and hands back plain values.
namespace engine_calls {

struct Window {
    int32_t cell[9] = {};
};

// What the game's evaluation makes of a window at a bet, with the jackpots at 0 (they are
// figured apart).
struct Evaluated {
    int64_t win = 0;
    int32_t wholeType = 0;                // 0: none, else 1 to 13
    int32_t lineHits[14] = {};            // winning lines by line type
    int64_t lineWin[14] = {};             // and what they pay
    int32_t sevenTable = 3;               // SevenTable of the seven-count prize; 3: none
    int64_t sevenWin = 0;                 // its pay
    int32_t zeroLines = 0, fourLines = 0; // the lines the two fever counters count
};

// What a jackpot pays when a whole window of the type takes it, and what is left in it.
struct JackpotTaken {
    int64_t paid = 0, left = 0;
};

// What the fever counters grant at the end of a winning game, and the counters after it.
struct FeverGrant {
    int32_t freeGames = 0;
    bool first = false, second = false;
    int32_t fever01 = 0, fever02 = 0;
};

// An engine of its own, for the scripted draws.
class GameCalls {
  public:
    GameCalls();
    ~GameCalls();
    Evaluated Evaluate(const Window& w, int32_t bet);
    // The losing window from its 11 draws: the start in list A, the six symbols, the start in
    // list B, the three drawn symbols.
    Window LosingWindow(const int32_t (&draws)[11]);
    Window ForcedLine(const Window& w, int32_t line);
    Window EightWindow(int32_t symbol, int32_t cell8);
    Window NineWindow(int32_t symbol);
    // Jackpot step at the draw and, with stopStep, again when the reels stop (nothing grows in
    // between).
    JackpotTaken Jackpot(int32_t wholeType, int64_t value, bool stopStep);

  private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// The screen's fever rule on counters after a game's lines were counted, for a winning game.
FeverGrant FeverAfterWin(int32_t fever01, int32_t fever02);
// Shares of one paid bet that grow the main, blue-seven and red-seven jackpots.
void BetShares(int32_t bet, double (&shares)[3]);
// The draw list of the ordinary window and the cells of a line.
const int32_t* DrawList();
int32_t DrawListLength();
void LineCells(int32_t line, int32_t (&cells)[3]);
// The jackpots' values after a game's start-up and their reset values.
int64_t ResetValue(int32_t wholeType);

} // namespace engine_calls
