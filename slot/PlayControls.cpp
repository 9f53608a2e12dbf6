// The slot machine screen's controls. Each handler acts only in the states where it applies.
#include "ads/AdChoice.h"
#include "ads/RewardDispatcher.h"
#include "compare/CompareFlow.h"
#include "compare/Cs_Compare.h"
#include "engine/Outcome.h"
#include "platform/EngineContext.h"
#include "platform/Log.h"
#include "platform/Store.h"
#include "slot/Cs_PlayV42.h"
#include "slot/Cs_Roll42.h"
#include "state/Credit.h"
#include "state/GsData.h"
#include "state/MyTools.h"
#include "state/StoreKeys.h"
#include "state/V42_Data.h"
#include "ui/Cs_MsgTip.h"
#include <algorithm>

using namespace PlayV42Flow;

void Cs_PlayV42::RaiseBetMax() {
    V42_Data& v = Session<V42_Data>();
    // Both limits are exclusive: a credit of exactly 1,000,000 raises nothing. At 100,000,001 both
    // lines apply and the limit ends at 40960 or stays higher if it already was.
    if (v.MyCoins > 1000000) v.BetMax = std::max(v.BetMax, 10240);
    if (v.MyCoins > 100000000) v.BetMax = std::max(v.BetMax, 40960);
}

void Cs_PlayV42::Fun_MyBTN_BetAdd() {
    if (Shared().Play_PA != PA_PlayGame) return;
    RaiseBetMax();
    // The bet doubles until it reaches the limit, then starts over at OneBet: 5120, 10240, OneBet
    // with a limit of 10240. The test comes before the doubling, so the bet stays within the limit
    // only while BetMax is OneBet times a power of two.
    Session<V42_Data>().TotalBet = Session<V42_Data>().TotalBet < Session<V42_Data>().BetMax
                                       ? 2 * Session<V42_Data>().TotalBet
                                       : Session<V42_Data>().OneBet;
    Txt_TotalBet->SetText(std::to_string(Session<V42_Data>().TotalBet));
    Sound_Audio->PlayOneShot(Button);
}

void Cs_PlayV42::Fun_MyBTN_BetMax() {
    if (Shared().Play_PA != PA_PlayGame) return;
    RaiseBetMax();
    Session<V42_Data>().TotalBet = Session<V42_Data>().BetMax;
    Txt_TotalBet->SetText(std::to_string(Session<V42_Data>().TotalBet));
    Sound_Audio->PlayOneShot(Button);
}

void Cs_PlayV42::Fun_MyBTN_Spin() {
    if (Shared().Play_PA != PA_PlayGame) return;
    // A free game needs no credit. Otherwise the refused spin leaves the state, the credit and the
    // cells untouched.
    if (Session<V42_Data>().MyCoins < Session<V42_Data>().TotalBet && FreeGameCnt == 0) {
        if (AdChoice::AnyRewardedReady(Records()))
            SetShown(MyBTN_WatchAds, true);
        else
            RefuseShortSpin();
        return;
    }
    IsInGame = true;
    ShowLine(false);
    ShowScore(false);
    if (FreeGameCnt != 0) {
        // A free game uses up one count in place of the bet, and it adds no shares through
        // Cul_NewJp.
        FreeGameCnt -= 1;
    } else {
        Cul_NewJp();
        AddCredit(Session<Ledger>(), Session<V42_Data>().MyCoins, Session<V42_Data>().TotalBet,
                  CreditKind::Bet);
    }
    // The game is decided here, before any cell moves, and stored in the same save that takes
    // the bet: a game cut short from now on is finished at the next start.
    Get_RollFrame(Session<V42_Data>(), Outcome());
    // The state moves on before the save, because what a game still owes depends on its flow
    // state; saved first, it would still be seen as PA_PlayGame.
    ChangePlayFlow(PA_Roll);
    StoreGame();
    ShowCredit();
    Txt_GameTip->SetText("Lucky Go !!");
    // The cells only display the drawn symbols. Go gives later cells a longer run, 20 steps for
    // Roll_inx 1 and 24 for 2, so they stop in turn.
    for (int i = 0; i < 9; ++i)
        Cs_Roll42[i]->Go(Session<V42_Data>().RollFrame[i]);
    SetShown(MyBTN_Spin, false);
    SetShown(MyBTN_Stop, true);
    // Fun_MyBTN_Stop disables the button after one press, so every spin enables it again.
    MyBTN_Stop->interactable = true;
    PlayRoll(RollRuning, true);
    DestroyBigWin();
}

// A bet the credit cannot cover and no video to earn more: say why instead of spinning. Auto
// play stops, or it would raise the message again every frame.
void Cs_PlayV42::RefuseShortSpin() {
    // The flag is set here, so the toggle clears it and cannot start another spin.
    if (IsAutoPlay) Fun_MyBTN_AutoPlay();
    const char* why = Session<GsData>().English()
                          ? "Not enough credit for this bet.\nSorry！No Ad Video. \nPlease try again later!"
                          : "分數不足!!\n目前無廣告!!\n\n並請開啟手機網路！";
    Cs_Tip->Open({why, "", "", "OK", "Nothing", {}});
}

void Cs_PlayV42::Fun_MyBTN_Stop() {
    if (Shared().Play_PA != PA_Roll) return;
    // A count of 1 makes the next wrap the last fast one, which brings in the symbol already
    // drawn; stopping early does not alter the result. Cells at 0 are already landing.
    for (auto* cell : Cs_Roll42)
        if (cell->Roll_Cnt >= 1) cell->Roll_Cnt = 1;
    MyBTN_Stop->interactable = false;
}

void Cs_PlayV42::Fun_MyBTN_AutoPlay() {
    IsAutoPlay = !IsAutoPlay;
    if (Shared().Play_PA == PA_PlayGame && IsAutoPlay) Fun_MyBTN_Spin();
    // The spin above may be refused and switch auto play off again, so the buttons are set after
    // it, from the flag as it now stands.
    SetShown(MyBTN_AutoSpin, !IsAutoPlay);
    SetShown(MyBTN_AutoStop, IsAutoPlay);
}

void Cs_PlayV42::Fun_MyBTN_Score() {
    ChangePlayFlow(PA_AddCoin);
    SetShown(MyBTN_Score, false);
    SetShown(MyBTN_Compare, false);
}

void Cs_PlayV42::Fun_MyBTN_Cpomare() {
    SetShown(MyBTN_Score, false);
    SetShown(MyBTN_Compare, false);
    SetShown(PlayCompareUI, true);
    // The compare panel is reused between rounds and has a flow of its own, which must start from
    // the beginning each time.
    Cs_CompareUI->Play_PA = CompareFlow::PA_Init;
    ChangePlayFlow(PA_CkCompare);
    DestroyBigWin();
}

void Cs_PlayV42::Fun_MyBTN_WatchAds() {
    SetShown(MyBTN_WatchAds, false);
    // The reward is asked for before the video opens, so the request is already in place when the
    // video ends.
    Session<RewardDispatcher>().Ask(Context(), reward_kind::Coins);
    AdChoice::ShowRewarded(Records(), AdChoice::RewardedMainFirst(Records()));
}

void Cs_PlayV42::Fun_MyBTN_PayTable() {
    SetShown(PayTableUI, true);
}

void Cs_PlayV42::Fun_MyBtn_SoundOff() {
    Log::Info("Hit Down BTN_SoundOff");
    Session<V42_Data>().IsSoundOff = !Session<V42_Data>().IsSoundOff;
    // Picture 1 is for sound off, 0 for sound on. Without an Icon node only the picture is
    // skipped; the sound still switches.
    if (auto* icon = MyBTN_SoundOff->gameObject->Find("Icon"))
        if (auto* image = icon->GetComponent<Image>())
            image->sprite = Sound_Tx[Session<V42_Data>().IsSoundOff ? 1 : 0];
    Audio().SetPause(Session<V42_Data>().IsSoundOff);
}

void Cs_PlayV42::Fun_MyBtn_GameExit() {
    // Only between games is the credit saved on its own; during a game it would be stored apart
    // from the game it belongs to.
    if (Shared().Play_PA == PA_PlayGame) {
        Session<GsData>().MyCoins = Session<V42_Data>().MyCoins;
        MyTools::SetLong(Prefs(), store_keys::Credit, Session<V42_Data>().MyCoins);
        Prefs().Save();
    }
    const bool english = Session<GsData>().English();
    Cs_Tip->Open({english ? "Black To Menu?" : "是否返回選單？",
                  english ? "No" : "否",
                  english ? "Yes" : "是",
                  "",
                  "GoLobby",
                  {.Go = [](EngineContext& context) { ChangePlayFlow(context, PA_GoLobby); }}});
}
