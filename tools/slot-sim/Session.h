#pragma once
#include "Config.h"
#include "Tally.h"
#include "engine/MachineRules.h"
#include "platform/Random.h"
#include "state/V42_Data.h"
#include <array>
#include <vector>

// One player's session on one slot machine screen, from the game's start-up state: the spin
// through the real outcome engine (engine/Outcome.h: Get_RollFrame, Get_JPWinScoreNum) on the
// game session's own V42_Data, with the parts of the screen that change what is paid played
// alongside as the screen plays them: the bet shares growing the jackpots (every whole unit is in
// them at the stop) and the fever counters' free games (both the screen's own rules,
// engine/MachineRules.h), the balance.
// Wins are always taken (auto play); the double-up game is reported apart.
class Session {
  public:
    // Plays on `v` (a fresh game's record) with the draws of `rng`.
    Session(const SimConfig& config, V42_Data& v, RandomStream& rng);
    // Plays `spins` spins; with a tally, records them.
    void Play(int64_t spins, Tally* tally);
    // One spin at a time, for sessions played side by side: unrecorded, or recorded until
    // TakeRecorded hands over what the last `spins` recorded spins add up to.
    void SpinUnrecorded();
    void SpinRecorded();
    void TakeRecorded(int64_t spins, Tally& into);
    // The balance back to the configured start (after the warm-up).
    void ResetBalance() { balance_ = config_.balance; }

  private:
    // Prize counts kept while spinning, each added to without a branch (wins are the least
    // predictable thing in a spin): a kind that did not come counts in a spare last slot, which
    // is dropped. The wins of fixed prizes follow from their counts when they go into the tally.
    struct PrizeCounts {
        int64_t lineHits[14]{};
        int64_t wholeHits[14]{}; // by whole-window type, 0: none
        int64_t sevenHits[kSevenTables + 1]{}, sevenRates[kSevenTables + 1]{};
        int64_t jackpotHits[kJackpotKinds + 1]{}, jackpotWin[kJackpotKinds + 1]{};
        void AddTo(Tally& t, int32_t bet) const;
    };

    // A spin, inlined into the loops that play them.
    template <bool kRecord> [[gnu::always_inline]] inline void Spin();
    template <bool kRecord> void Spins(int64_t n);
    template <bool kRecord> [[gnu::always_inline]] inline void CountLinesAndFever(int64_t win);
    [[gnu::always_inline]] inline void Record(int64_t win, bool paid);
    int64_t RecordWholeWindow(int32_t type, int64_t win);
    static void CheckSplit(const Tally& t);

    // The jackpots' growth at the session's bet. A paid bet adds its shares (AddBetShares) and the
    // stop moves every whole unit (MoveAllJackpotUnits); from no share at all, the units each paid
    // spin moves come round again every `period` paid spins, when the shares are back at none.
    // Worked out once by playing those two rules over a period, then added spin after spin.
    struct JackpotCycle {
        std::vector<std::array<int64_t, 4>> units; // main, blue, red, fever, by paid spin of the period
        size_t next = 0;
        explicit JackpotCycle(int32_t bet);
        void AddUnits(V42_Data& v);
    };

    const SimConfig& config_;
    V42_Data& v_;
    RandomStream& rng_;
    int64_t balance_;
    int32_t freeGames_ = 0;
    JackpotCycle jackpots_;
    int64_t classFloor_[16]; // the win classes' floors at the bet, padded for a binary search
    PrizeCounts counts_;
    Tally recorded_;

    friend std::vector<Tally> PlayBlocks(const SimConfig& config, const std::vector<int64_t>& blocks);
};

// Block b of a run: a game of its own from its own seed, a warm-up, then BlockSpins(b) recorded
// spins.
Tally PlayBlock(const SimConfig& config, int64_t block);
// Several blocks played side by side on this thread, a spin of each in turn: their draws and
// evaluations are independent, so the processor overlaps them. Each block's tally is the same
// as PlayBlock's.
std::vector<Tally> PlayBlocks(const SimConfig& config, const std::vector<int64_t>& blocks);
