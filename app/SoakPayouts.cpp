/*
 * Turns the change in the ledger's sums since the last frame into payments and matches them with
 * the machine game or wheel spin that owes them. AfterFrame takes the differences, hands the wins
 * to MachineFrame or WheelFrame, then settles videos, the spin-count bonus and the ticket count
 * itself. A game or spin is an account opened at its draw, filled by later wins and closed by the
 * next draw or by its screen going away, which is when paid and owed are compared. Each step
 * compares this frame with members stored at the end of the previous one, so it must run once per
 * frame, and those members are overwritten last.
 */
#include "app/SoakPayouts.h"
#include "bonus/Cs_LuckyBonusGame.h"
#include "compare/Cs_Compare.h"
#include "engine/Outcome.h"
#include "platform/Engine.h"
#include "platform/GameSession.h"
#include "slot/Cs_PlayV42.h"
#include "slot/PlayV42Flow.h"
#include "state/Credit.h"
#include "state/GsData.h"
#include "state/V42_Data.h"
#include <algorithm>
#include <iterator>

namespace {

// The jackpot a whole window of type t takes: the sevens' own, the main one, or half of it.
int64_t JackpotOf(int32_t t, const int64_t all, const int64_t blue, const int64_t red) {
    // The halves use integer division: types 11 to 13 with a main jackpot of 1001 take 500. Types
    // outside 1 to 13, 0 included, take nothing.
    if (t == 10) return blue;
    if (t == 9) return red;
    if (t >= 1 && t <= 8) return all;
    if (t >= 11 && t <= 13) return all / 2;
    return 0;
}
// A jackpot paid from the values at the end of the last frame: each may have grown by the one
// unit a frame the bets' shares move in before the draw.
bool JackpotPaidFrom(int64_t paid, int32_t t, const int64_t (&last)[3]) {
    // With last frame's main jackpot at 1001, a type 11 window may have paid 500 or, after the
    // one-unit growth, 1002 / 2 = 501; any other amount is refused.
    return paid == JackpotOf(t, last[0], last[1], last[2]) ||
           paid == JackpotOf(t, last[0] + 1, last[1] + 1, last[2] + 1);
}
std::string N(int64_t n) {
    return std::to_string(n);
}
} // namespace

// Since the jackpots are left out, a caller gets the jackpot part of a game's win by subtracting
// this result from WinScoreNum.
int64_t SoakPayouts::WindowPays(const V42_Data& game, int32_t& whole) {
    // The rules one by one on a copy: the seven counts from 0, the lines and sevens only without
    // a whole window, and the jackpots at 0 so the sum is the window's own.
    V42_Data v = game;
    v.Blue7_Cnt = v.Red7_Cnt = v.Any7_Cnt = 0;
    v.Jp_AllScore = v.Jp_777Blue = v.Jp_777Red = 0;
    if (!Check_ALL9(v)) {
        Check_LineType(v);
        Check_77Frame(v);
    }
    Get_WinScoreNum(v);
    whole = v.LineWin[9];
    return v.WinScoreNum;
}

template <class T> T& SoakPayouts::Rec() const {
    return engine_.context().session.Get<T>();
}

// These strings must match the keys AfterFrame, MachineFrame and CloseSpin count under, letter for
// letter, or a kind that was reached would look missed. "double-up kept" is counted too but is not
// in this list.
std::vector<std::string> SoakPayouts::RewardKinds() {
    std::vector<std::string> kinds = {"lobby video",      "machine video", "wheel ticket video",
                                      "spin-count bonus", "double-up won", "double-up lost"};
    // The loop's range is a member of a temporary, which keeps that temporary alive until the loop
    // ends. Sectors with equal prizes give the same string again and share one count.
    for (int32_t prize : Cs_LuckyBonusGame().Bonus_Score)
        kinds.push_back("wheel prize " + N(prize));
    return kinds;
}

std::vector<SoakPayouts::Fault> SoakPayouts::AfterFrame(const Cs_PlayV42* machine,
                                                        const Cs_LuckyBonusGame* wheel, bool counting) {
    std::vector<Fault> out;
    // The first call only stores the sums and reports nothing, so whatever the ledger already held
    // is not taken for a payment of this frame.
    if (!started_) { // the sums so far are the start
        started_ = true;
        wins_ = Rec<Ledger>().Wins, rewardsPaid_ = Rec<Ledger>().Rewards, bonuses_ = Rec<Ledger>().Bonuses,
        tickets_ = Rec<Ledger>().Tickets;
        return out;
    }
    const int64_t wins = Rec<Ledger>().Wins - wins_, rewards = Rec<Ledger>().Rewards - rewardsPaid_,
                  bonuses = Rec<Ledger>().Bonuses - bonuses_, tickets = Rec<Ledger>().Tickets - tickets_;
    wins_ = Rec<Ledger>().Wins, rewardsPaid_ = Rec<Ledger>().Rewards, bonuses_ = Rec<Ledger>().Bonuses,
    tickets_ = Rec<Ledger>().Tickets;
    std::vector<Fault> found;
    // machineOpen_ still holds last frame's value here, so a win paid in the very frame the
    // machine closes goes to its game and not to the wheel.
    const bool machineSide = machine || machineOpen_; // the frame the machine closes settles its game
    MachineFrame(machine, machineSide ? wins : 0, found);
    WheelFrame(wheel, machineSide ? 0 : wins, tickets, found);

    if (rewards > 0) {
        const char* kind = machineSide ? "machine video" : "lobby video";
        if (rewards % kCoinsPerVideo != 0)
            found.push_back({Payout, std::string("a rewarded video in the ") +
                                         (machineSide ? "machine" : "lobby") + " paid " + N(rewards) +
                                         " credits, not " + N(kCoinsPerVideo)});
        // Two videos paid in one frame count as two. An amount below one video's coins divides to
        // 0 and is still counted once, besides being reported above.
        rewards_[kind] += std::max<int64_t>(1, rewards / kCoinsPerVideo);
    }
    if (bonuses > 0) {
        if (bonuses != kSpinCountBonus)
            found.push_back(
                {Payout, "the spin-count bonus paid " + N(bonuses) + ", not " + N(kSpinCountBonus)});
        ++rewards_["spin-count bonus"];
    }
    // Until the ledger counts, the faults found are dropped, but the calls above have already run,
    // so open accounts, last values and reward counts stay up to date.
    if (counting) {
        if (!haveTicketStart_) {
            haveTicketStart_ = true;
            // With 5 tickets held and 2 in the ledger the start is 3; when the ledger later says
            // 1, the game must hold 4.
            ticketStart_ = Rec<GsData>().MyTickets - Rec<Ledger>().Tickets;
        } else if (Rec<GsData>().MyTickets != ticketStart_ + Rec<Ledger>().Tickets) {
            found.push_back({Tickets, "GsData.MyTickets is " + N(Rec<GsData>().MyTickets) +
                                          ", the ledger says " + N(ticketStart_ + Rec<Ledger>().Tickets) +
                                          " = start " + N(ticketStart_) + " + tickets " +
                                          N(Rec<Ledger>().Tickets) + ": " +
                                          N(Rec<GsData>().MyTickets - ticketStart_ - Rec<Ledger>().Tickets) +
                                          " moved without going through AddTickets"});
            // Taking the start anew from the present count makes one stray move give one fault
            // instead of one in every later frame.
            ticketStart_ = Rec<GsData>().MyTickets - Rec<Ledger>().Tickets;
        }
        out = std::move(found);
    }
    return out;
}

// The order of the steps matters: wins are booked first, then the stop and the double-up are
// checked against last frame's win, then a new draw closes the old game and opens the next, and
// the stored values are replaced at the end.
void SoakPayouts::MachineFrame(const Cs_PlayV42* machine, int64_t wins, std::vector<Fault>& out) {
    using namespace PlayV42Flow;
    // On its way to the lobby the machine still stands where the player left it: that state
    // settles the game.
    const Cs_PlayV42::ClassState& shared = Rec<Cs_PlayV42::ClassState>();
    const V42_Data& v = Rec<V42_Data>();
    const std::string flow = !machine                       ? std::string()
                             : shared.Play_PA == PA_GoLobby ? shared.ExitFrom_PA
                                                            : shared.Play_PA;
    const int64_t win = v.WinScoreNum;
    // Booked before the draw is looked at, so a win paid in the same frame as the next draw still
    // belongs to the game that is about to be closed.
    if (wins > 0) {
        if (game_.open)
            game_.paid += wins;
        else
            out.push_back({Payout, N(wins) + " credits won on the machine with no game drawn"});
    }
    const bool wasRolling = machineOpen_ && machineFlow_ == PA_Roll;
    // Also true when the machine closes while the reels turn, because flow is empty then; the stop
    // is checked before the game is settled further down.
    const bool stopped = wasRolling && flow != PA_Roll;
    const bool compared = machine && machineFlow_ == PA_CkCompare && flow != PA_CkCompare;
    const bool drawn = machine && flow == PA_Roll && machineFlow_ != PA_Roll;
    // Between the draw, the stop and the double-up's result, the win stays what they made it.
    if (game_.open && machineOpen_ && !stopped && !compared && !drawn && win != lastWin_)
        out.push_back({Payout, "the win changed from " + N(lastWin_) + " to " + N(win) + " in " +
                                   (flow.empty() ? machineFlow_ : flow)});
    // The reels stopped (or the player left while they turned): a whole window takes its
    // jackpot once more, anything else keeps the win of the draw.
    if (stopped && game_.open) {
        // A whole window worth 200 with a jackpot of 1000 counts 1200 at the draw and 2200 once
        // stopped, so the step here must be 1000. Without a whole window it must be 0.
        const int64_t added = win - lastWin_;
        if (whole_ == 0 ? added != 0 : !JackpotPaidFrom(added, whole_, lastJackpots_))
            out.push_back({Payout, "the win changed by " + N(added) +
                                       " as the reels stopped (whole-window type " + N(whole_) + ")"});
    }
    // The double-up's result taken: the win times the multiplier made sure of.
    if (compared && game_.open) {
        // rate_ is what the last frame spent in PA_CkCompare left behind; it goes back to 1
        // afterwards so that it cannot multiply a later win.
        const int64_t expected = Cs_Compare::Multiplied(lastWin_, rate_);
        if (win != expected)
            out.push_back({Payout, "the double-up at x" + N(rate_) + " made " + N(lastWin_) + " into " +
                                       N(win) + ", not " + N(expected)});
        ++rewards_[rate_ >= 2 ? "double-up won" : rate_ == 0 ? "double-up lost" : "double-up kept"];
        rate_ = 1;
    }
    // Read in each frame the double-up is up, since the result is checked only in the frame after,
    // when the state has already moved on.
    if (machine && flow == PA_CkCompare && machine->Cs_CompareUI)
        rate_ = machine->Cs_CompareUI->SecuredRate();
    if (drawn) {
        // The record already holds the new game's win here, so the old game is settled with
        // lastWin_.
        if (game_.open) CloseGame(lastWin_, "the next game was drawn", out);
        int32_t whole = 0;
        const int64_t pays = WindowPays(v, whole);
        if (whole == 0 ? win != pays : !JackpotPaidFrom(win - pays, whole, lastJackpots_))
            out.push_back({Payout, "the window pays " + N(pays) + " at bet " + N(v.TotalBet) +
                                       " (whole-window type " + N(whole) + "), the machine counts " +
                                       N(win)});
        // The owed field stays 0 for machine games: the stop and the double-up can still change
        // the win, so CloseGame is given the amount at the end.
        game_ = {true, 0, 0};
        whole_ = whole;
        rate_ = 1;
        ++games_;
    }
    // The double-up check above needs an open machine, so a player who leaves from PA_CkCompare
    // has the multiplier applied here instead.
    if (!machine && machineOpen_ && game_.open) // left: settled as if played to its end
        CloseGame(machineFlow_ == PA_CkCompare ? Cs_Compare::Multiplied(win, rate_) : win, "the player left",
                  out);
    // Stored with no machine up as well, so the first draw after opening one has last frame's
    // jackpots to compare with. Their order is the one JackpotPaidFrom expects.
    machineOpen_ = machine != nullptr;
    machineFlow_ = flow;
    lastWin_ = win;
    lastJackpots_[0] = v.Jp_AllScore, lastJackpots_[1] = v.Jp_777Blue, lastJackpots_[2] = v.Jp_777Red;
}

// The paid amount is the sum over all frames of the game: 100 and then 200 settle a win of 300. A
// lost game passes with 0 owed and 0 paid.
void SoakPayouts::CloseGame(int64_t owed, const char* how, std::vector<Fault>& out) {
    if (game_.paid != owed)
        out.push_back({Payout, std::string("a game that won ") + N(owed) + " paid " + N(game_.paid) +
                                   " by the time " + how});
    game_ = {};
}

void SoakPayouts::WheelFrame(const Cs_LuckyBonusGame* wheel, int64_t wins, int64_t tickets,
                             std::vector<Fault>& out) {
    using namespace LuckyBonusFlow;
    const std::string flow = wheel ? Rec<Cs_LuckyBonusGame::ClassState>().Play_PA : std::string();
    // Booked before a new spin is handled, so a prize paid in the frame of the next press goes to
    // the spin that earned it.
    if (wins > 0) {
        if (spin_.open)
            spin_.paid += wins;
        else
            out.push_back({Payout, N(wins) + " credits won on the lobby with no wheel spin"});
    }
    const bool spun = wheel && flow == Pa_Roll && wheelFlow_ != Pa_Roll;
    // A spin takes one ticket at its press; a ticket video brings two, and nothing else moves them.
    const int64_t granted = spun ? tickets + 1 : tickets;
    if (spun && granted != 0 && granted != kTicketsPerVideo)
        out.push_back({Tickets, "a wheel spin moved the tickets by " + N(tickets) + ", not -1"});
    else if (!spun && granted != 0 && granted != kTicketsPerVideo)
        out.push_back({Tickets, "the tickets moved by " + N(tickets) + " with no spin or ticket video"});
    else if (granted == kTicketsPerVideo)
        ++rewards_["wheel ticket video"];
    if (spun) {
        if (spin_.open) CloseSpin(out);
        sector_ = wheel->Roll_Type;
        // Guards the index into Bonus_Score; a spin on an unknown sector owes 0, so any prize paid
        // for it is reported again when it closes.
        const bool known = sector_ >= 0 && sector_ < Cs_LuckyBonusGame::Prizes;
        if (!known) out.push_back({Payout, "the wheel drew sector " + N(sector_)});
        spin_ = {true, 0, known ? wheel->Bonus_Score[sector_] : 0};
        ++spins_;
    }
    // A spin stays open after its prize is paid, until the next press or until the wheel closes,
    // so a missing or second payment shows up only then.
    if (!wheel && wheelOpen_ && spin_.open) CloseSpin(out);
    wheelOpen_ = wheel != nullptr;
    wheelFlow_ = flow;
}

// The prize is counted by what the sector owes, even if the amount paid differs.
void SoakPayouts::CloseSpin(std::vector<Fault>& out) {
    if (spin_.paid != spin_.owed)
        out.push_back({Payout, "a wheel spin on sector " + N(sector_) + " (prize " + N(spin_.owed) +
                                   ") paid " + N(spin_.paid)});
    ++rewards_["wheel prize " + N(spin_.owed)];
    spin_ = {};
}

// The paid and prize values read 0 once an account is closed, while sector and rate keep their
// last value until a later step sets them.
void SoakPayouts::WriteState(StateWriter& w) const {
    w.Begin("SoakPayouts");
    w.Int("games", games_);
    w.Int("spins", spins_);
    w.Bool("gameOpen", game_.open);
    w.Int("gamePaid", game_.paid);
    w.Str("machineFlow", machineFlow_);
    w.Int("lastWin", lastWin_);
    w.Int("whole", whole_);
    w.Int("rate", rate_);
    w.Bool("spinOpen", spin_.open);
    w.Int("spinPaid", spin_.paid);
    w.Int("spinPrize", spin_.owed);
    w.Str("wheelFlow", wheelFlow_);
    w.Int("sector", sector_);
    w.Int("ticketStart", ticketStart_);
    // Joined in the map's alphabetical order, for example "double-up won 2, lobby video 1"; empty
    // when nothing has been counted.
    std::string rewards;
    for (const auto& [kind, n] : rewards_)
        rewards += (rewards.empty() ? "" : ", ") + kind + " " + N(n);
    w.Str("rewards", rewards);
}
