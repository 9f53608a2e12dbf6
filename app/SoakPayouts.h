#pragma once
#include "platform/StateWriter.h"
#include "state/Grants.h"
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class Cs_LuckyBonusGame;
class Cs_PlayV42;
class Engine;
struct V42_Data;

// Follows every move of the ledger to the outcome that caused it, a frame at a time:
// - a machine game pays what its window evaluates to at its bet (with the jackpots a whole
//   window takes), times the multiplier its double-up ended on, and nothing more or less;
// - a wheel spin takes one ticket at the press and pays the prize of the sector it drew;
// - a rewarded video pays kVideoRewardCoins (lobby, machine) or 2 tickets (wheel); the
//   spin-count bonus pays kGamesBonusCoins (state/Grants.h);
// - the ticket count equals its start plus the ledger's tickets.
// It also counts each reward kind paid, for the run's coverage report.
class SoakPayouts {
  public:
    enum Of { Payout, Tickets };
    struct Fault {
        Of of;
        std::string what;
    };
    // What a rewarded video and the spin-count bonus pay, as the game's messages say.
    static constexpr int64_t kCoinsPerVideo = kVideoRewardCoins;
    static constexpr int32_t kTicketsPerVideo = 2;
    static constexpr int64_t kSpinCountBonus = kGamesBonusCoins;

    // The screens up at the end of this frame (null when closed) and whether the ledger counts
    // yet (from the first lobby on). Returns the faults found in this frame.
    std::vector<Fault> AfterFrame(const Cs_PlayV42* machine, const Cs_LuckyBonusGame* wheel, bool counting);

    // Reward kinds paid so far, each with how often: "lobby video", "machine video",
    // "wheel ticket video", "spin-count bonus", "wheel prize 1000", ...
    const std::map<std::string, long>& rewards() const { return rewards_; }
    // Every reward kind a run can reach, for the coverage report.
    static std::vector<std::string> RewardKinds();
    void WriteState(StateWriter& w) const;

    explicit SoakPayouts(Engine& engine) : engine_(engine) {}

    // What the game's window (RollFrame) pays at its bet (TotalBet) by the step-by-step rules,
    // jackpots left out; `whole` gets its whole-window type (0: none).
    static int64_t WindowPays(const V42_Data& game, int32_t& whole);

  private:
    template <class T> T& Rec() const; // this engine's instance of one of the game's records
    struct Account {                   // one machine game or one wheel spin, from its draw on
        bool open = false;
        int64_t paid = 0;
        int64_t owed = 0;
    };
    void MachineFrame(const Cs_PlayV42* machine, int64_t wins, std::vector<Fault>& out);
    void WheelFrame(const Cs_LuckyBonusGame* wheel, int64_t wins, int64_t tickets, std::vector<Fault>& out);
    void CloseGame(int64_t owed, const char* how, std::vector<Fault>& out);
    void CloseSpin(std::vector<Fault>& out);

    Engine& engine_;
    bool started_ = false; // the ledger's sums below are last frame's
    int64_t wins_ = 0, rewardsPaid_ = 0, bonuses_ = 0, tickets_ = 0;
    bool haveTicketStart_ = false;
    int64_t ticketStart_ = 0; // the ticket count less the ledger's tickets
    // The machine, as the last frame left it.
    bool machineOpen_ = false;
    std::string machineFlow_;
    int64_t lastWin_ = 0;          // V42_Data::WinScoreNum
    int64_t lastJackpots_[3] = {}; // all, blue sevens, red sevens
    int32_t whole_ = 0;            // the game's whole-window type
    int32_t rate_ = 1;             // the double-up's multiplier made sure of
    Account game_;
    // The wheel.
    bool wheelOpen_ = false;
    std::string wheelFlow_;
    Account spin_;
    int32_t sector_ = -1;
    std::map<std::string, long> rewards_;
    long games_ = 0, spins_ = 0;
};
