// Showing a win: line markers, lit cells, the floating counter, the count-up into the credit;
// the fever counters and their free games; the jackpots' growth with every paid spin.
#include "engine/MachineRules.h"
#include "engine/Outcome.h"
#include "platform/EngineContext.h"
#include "platform/Log.h"
#include "platform/Store.h"
#include "slot/Cs_PlayV42.h"
#include "slot/Cs_Roll42.h"
#include "slot/Cs_ShowScoreTxt.h"
#include "state/Credit.h"
#include "state/MyTools.h"
#include "state/StoreKeys.h"
#include "state/V42_Data.h"

void Cs_PlayV42::ShowLine(bool _sw) {
    for (int i = 0; i < 8; ++i) {
        if (!_sw)
            SetShown(Img_Line[i], false);
        else if (Session<V42_Data>().LineWin[i] >= 1)
            SetShown(Img_Line[i], true);
    }
}

void Cs_PlayV42::ShowScore(bool _sw) {
    SetShown(Txt_ShowScore, _sw);
    if (_sw) Cs_ShowScore->SetIni(Session<V42_Data>().WinScoreNum);
}

void Cs_PlayV42::ShowWinBox() {
    if (Session<V42_Data>().LineWin[9] == 0 && !Session<V42_Data>().IsAny7) return;
    Log::Info("ShowWinBox");
    for (int i = 0; i < 9; ++i)
        if (Session<V42_Data>().Roll_Win[i] == 1) {
            SetShown(Cs_Roll42[i]->Roll_Box, true);
            Cs_Roll42[i]->ShowWin();
        }
}

int64_t Cs_PlayV42::AddScoreStep(int64_t n) {
    // Each rule tests what the rules before it left, so big wins move several amounts a frame.
    static constexpr int64_t rules[][2] = {
        {100000000, 100000000}, {10000000, 10000000}, {1000000, 100000}, {100000, 10000}, {10000, 1000},
        {1000, 1000},           {100, 100},           {10, 10},          {0, 1}};
    int64_t moved = 0;
    for (auto [above, amount] : rules)
        if (n > above) n -= amount, moved += amount;
    return moved;
}

bool Cs_PlayV42::AddScore() {
    if (NeedAddScore == Session<V42_Data>().WinScoreNum) PlayRoll(AddCoin, true);
    const int64_t moved = AddScoreStep(NeedAddScore);
    NeedAddScore -= moved;
    AddCredit(Session<Ledger>(), Session<V42_Data>().MyCoins, moved, CreditKind::Win);
    Txt_WinScore->SetText(std::to_string(NeedAddScore));
    ShowCredit();
    if (NeedAddScore > 0) {
        WriteGame(); // a save from elsewhere mid-count keeps the credit and what is still owed together
        return false;
    }
    StoreGame(); // the win is in the credit; the fever bonus check is still to come
    Roll_Audio->Stop();
    return true;
}

void Cs_PlayV42::Cul_Fever() {
    slot_rules::CountFeverLines(Session<V42_Data>());
    ShowFeverCounts();
}

void Cs_PlayV42::Ck_Bonus() {
    const slot_rules::FeverBonus bonus = slot_rules::CheckFeverBonus(Session<V42_Data>());
    IsFreeBonus = bonus.freeGames > 0;
    if (!IsFreeBonus) return;
    FreeGameCnt += bonus.freeGames;
    ShowFever = MyFever[bonus.mode - 1];
    FreeBonus_Mode = bonus.mode;
}

void Cs_PlayV42::ShowFever_Eft() {
    if (ShowFever) ShowFever->SetActive(!ShowFever->activeSelf());
}

void Cs_PlayV42::Cul_NewJp() {
    slot_rules::AddBetShares(Session<V42_Data>().TotalBet, NewJp);
}

// The units arrive one a frame on screen; the stop takes whatever is left at once, so nothing
// piles up from game to game.
void Cs_PlayV42::Add_NewJP() {
    if (slot_rules::MoveJackpotUnits(Session<V42_Data>(), NewJp, 1)) ShowJackpots();
}
