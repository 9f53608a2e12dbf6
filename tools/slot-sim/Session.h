#pragma once
#include "Config.h"
#include "Tally.h"

// One player's session on one slot machine screen, from the game's start-up state: the spin
// through the real outcome engine (V42_Data::Get_RollFrame, Get_JPWinScoreNum), with the parts
// of the screen that change what is paid played alongside as the screen plays them: the bet
// shares growing the jackpots one unit a frame and the fever counters' free games (both the
// screen's own rules, slot/SlotRules.h), the balance.
// Wins are always taken (auto play); the double-up game is reported apart.
class Session {
public:
    explicit Session(const SimConfig& config);
    // Plays `spins` spins; with a tally, records them.
    void Play(int64_t spins, Tally* tally);
    // The balance back to the configured start (after the warm-up).
    void ResetBalance() { balance_ = config_.balance; }

private:
    void Spin(Tally* tally);
    void MoveJackpotUnits(int32_t frames);
    int CountFever();
    void Record(int64_t win, bool paid, Tally& t) const;

    const SimConfig& config_;
    int64_t balance_;
    int32_t freeGames_ = 0;
    float accumulator_[kJackpotKinds] = {};  // the screen's fractional shares, 32-bit as there
};

// Block b of a run: its own seed, a warm-up, then BlockSpins(b) recorded spins.
Tally PlayBlock(const SimConfig& config, int64_t block);
