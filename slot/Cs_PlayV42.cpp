// The slot machine screen's flow: one step of the current state every frame, from the bet to
// the next game, with the ad-count bonus and the double-up hand-over.
#include "slot/Cs_PlayV42.h"
#include "ads/AdChoice.h"
#include "ads/AdmobInfo.h"
#include "ads/RewardDispatcher.h"
#include "ads/VideoAdsInfo.h"
#include "compare/CompareFlow.h"
#include "compare/Cs_Compare.h"
#include "engine/MachineRules.h"
#include "engine/Outcome.h"
#include "platform/Engine.h"
#include "platform/EngineContext.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/StateWriter.h"
#include "platform/Store.h"
#include "slot/Cs_JpWin.h"
#include "slot/Cs_Roll42.h"
#include "slot/PlayV42Flow.h"
#include "state/Credit.h"
#include "state/Grants.h"
#include "state/GsData.h"
#include "state/MyTools.h"
#include "state/StoreKeys.h"
#include "state/V42_Data.h"
#include "ui/Cs_MsgTip.h"
#include <algorithm>

using namespace PlayV42Flow;

const FlowTable<Cs_PlayV42>& Cs_PlayV42::Flow() {
    static constexpr FlowStep<Cs_PlayV42> steps[] = {
        {PA_Init},
        {PA_InitGame, &Cs_PlayV42::Step_InitGame},
        {PA_PlayGame, &Cs_PlayV42::Step_PlayGame},
        {PA_Roll, &Cs_PlayV42::Step_Roll},
        {PA_ShowWin, &Cs_PlayV42::Step_ShowWin},
        {PA_Compare, &Cs_PlayV42::Step_Compare},
        {PA_CkCompare, &Cs_PlayV42::Step_CkCompare},
        {PA_AddCoin_Compare, &Cs_PlayV42::Step_AddCoin_Compare},
        {PA_AddCoin, &Cs_PlayV42::Step_AddCoin},
        {PA_CkWinBonus, &Cs_PlayV42::Step_CkWinBonus},
        {PA_ShowWinBonus, &Cs_PlayV42::Step_ShowWinBonus},
        {PA_FreePlay, &Cs_PlayV42::Step_FreePlay},
        {PA_Ads_Show, &Cs_PlayV42::Step_Ads_Show},
        {PA_WaitAD, &Cs_PlayV42::Step_WaitAD},
        {PA_Ads_cnt}, // waits for the message box's OK
        {PA_Ads_Wait01, &Cs_PlayV42::Step_Ads_Wait01},
        {PA_GoLobby, &Cs_PlayV42::Step_GoLobby},
    };
    static constexpr FlowTable<Cs_PlayV42> flow{"Cs_Play42: ", steps};
    return flow;
}

void Cs_PlayV42::ChangePlayFlow(EngineContext& context, const std::string& Go) {
    ClassState& shared = context.session.Get<ClassState>();
    if (Go == PA_GoLobby && shared.Play_PA != Go) shared.ExitFrom_PA = shared.Play_PA;
    Flow().Change(shared.Play_PA, Go);
}
void Cs_PlayV42::ChangePlayFlow(const std::string& Go) {
    ChangePlayFlow(Context(), Go);
}

void SetShown(Component* c, bool shown) {
    if (c) c->gameObject->SetActive(shown);
}
void SetShown(GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

namespace {
// An interstitial that never reports its end (a show that hangs, or ends "unknown") must not
// hold the machine: after this long the wait ends as if the ad had closed.
constexpr double AdWaitSeconds = 60;

void StoreAdsCnt(Prefs& prefs, int32_t count) {
    prefs.SetInt(store_keys::AdsCnt, count);
    prefs.Save();
}
} // namespace

// The layout has already made the two audio sources (Roll_Audio, Sound_Audio).
void Cs_PlayV42::Awake() {
    Get_JpScore(Session<V42_Data>(), Prefs());
    Get_JpShares(NewJp, Prefs());
    FreeGameCnt = game_recall::ReadFreeGames(Prefs()); // free games earned on an earlier visit
    Session<V42_Data>().MyCoins = Session<GsData>().MyCoins;
    RaiseBetMax();
}

void Cs_PlayV42::Start() {
    Read_AdsCnt();
    for (int i = 0; i < 9; ++i)
        Cs_Roll42[i]->SetIni(Roll_Spr, i);
    Cs_CompareUI->OnGuess = [this] { StoreGame(); };
    Log::Info("Go V42!!");
    SetShown(MyBTN_Stop, false);
    SetShown(MyBTN_Score, false);
    SetShown(MyBTN_Compare, false);
    ShowCredit();
    Session<V42_Data>().TotalBet = Session<V42_Data>().OneBet;
    Txt_TotalBet->SetText(std::to_string(Session<V42_Data>().TotalBet));
    Txt_WinScore->SetText("0");
    ShowJackpots();
    ShowFeverCounts();
    ShowFreeGames();
    Shared().ExitFrom_PA = "";
    ChangePlayFlow(PA_InitGame);
    Session<RewardDispatcher>().Open(this, reward_kind::Coins, [this] { GrantVideoReward(); });
}

void Cs_PlayV42::OnDestroy() {
    Session<RewardDispatcher>().Close(this);
}

void Cs_PlayV42::Read_AdsCnt() {
    if (Prefs().HasKey(store_keys::AdsCnt)) {
        Ads_cnt = Prefs().GetInt(store_keys::AdsCnt);
        Log::Info("Ads_cnt:" + std::to_string(Ads_cnt));
    } else {
        // The first opening ever starts one game into the count, so the first game a new player
        // plays ends with the bonus; later openings count nothing (only games played do).
        Ads_cnt = std::max(Ads_NeedCnt - 1, 0);
        StoreAdsCnt(Prefs(), Ads_cnt);
    }
}

void Cs_PlayV42::Update() {
    Add_NewJP();
    Flow().Run(*this, Shared().Play_PA);
    Session<RewardDispatcher>().Poll(Context());
}

void Cs_PlayV42::Step_InitGame() {
    DelayTime_0();
    // The screen's opening passes here too, but only a game played counts down; and the count
    // starts again in the same write that pays, so leaving before the ad cannot pay twice.
    bool due = false;
    if (IsInGame) {
        IsInGame = false;
        due = slot_rules::CountGameForAdBonus(Ads_cnt, Ads_NeedCnt);
    }
    if (due) {
        AddCredit(Session<Ledger>(), Session<V42_Data>().MyCoins, kGamesBonusCoins, CreditKind::Bonus);
        ShowCredit(); // the bonus shows at once, whether or not an ad follows
        ChangePlayFlow(PA_Ads_Show);
    } else {
        ChangePlayFlow(PA_PlayGame);
    }
    StoreGame(); // the game is over: the store holds none in progress
    SetTip("請押注或開始遊戲", "SPIN Or BET");
    SetShown(MyBTN_Stop, false);
    SetShown(MyBTN_Spin, true);
}

void Cs_PlayV42::Step_PlayGame() {
    if ((IsAutoPlay || FreeGameCnt >= 1) && DelayTime_Ck(1.5)) Fun_MyBTN_Spin();
}

void Cs_PlayV42::Step_Roll() {
    if (CkeckRoll_OK() != 9) return;
    Roll_Audio->Stop();
    // The spin's shares are all in before the stop's jackpot step: what it pays does not depend
    // on how long the reels turned.
    if (slot_rules::MoveAllJackpotUnits(Session<V42_Data>(), NewJp)) ShowJackpots();
    Get_JPWinScoreNum(Session<V42_Data>());
    Txt_WinScore->SetText(std::to_string(Session<V42_Data>().WinScoreNum));
    if (Session<V42_Data>().WinScoreNum < 1) {
        Roll_Audio->clip = RollStop;
        ChangePlayFlow(PA_InitGame);
    } else {
        Roll_Audio->clip = Roll_Win;
        DelayTime_0();
        ShowLine(true);
        ShowScore(true);
        ShowWinBox();
        Cul_Fever();
        ChangePlayFlow(PA_ShowWin);
        StoreGame(); // the stop's jackpot step and fever lines go with the win now at stake
        Txt_GameTip->SetText("You Win !!");
        if (Session<V42_Data>().LineWin[9] >= 1) {
            ShowJackpots();
            ShowFeverCounts();
            DestroyBigWin(); // at most one overlay
            if (auto tree = Resources::Load("Vorn42/Prefabs/JP_BigWin", Context())) {
                bigwin = &(BigWinHolder ? *BigWinHolder : *gameObject).AddChild(std::move(tree));
                if (auto* win = bigwin->GetComponent<Cs_JpWin>())
                    win->NeedShowScore = Session<V42_Data>().WinScoreNum;
            }
        }
    }
    Roll_Audio->loop = false;
    Roll_Audio->Play();
}

void Cs_PlayV42::Step_ShowWin() {
    if (!DelayTime_Ck(1.5)) return;
    SetShown(MyBTN_Score, true);
    SetShown(MyBTN_Compare, true);
    NeedAddScore = Session<V42_Data>().WinScoreNum;
    ChangePlayFlow(PA_Compare);
    DelayTime_0();
}

void Cs_PlayV42::Step_Compare() {
    if (!IsAutoPlay || !DelayTime_Ck(0.5)) return;
    SetShown(MyBTN_Score, false);
    SetShown(MyBTN_Compare, false);
    ChangePlayFlow(PA_AddCoin);
    DelayTime_0();
}

void Cs_PlayV42::Step_CkCompare() {
    if (Cs_CompareUI->Play_PA != CompareFlow::PA_Exit) return;
    const int32_t rate = Cs_CompareUI->Cmp_WinRate;
    Session<V42_Data>().WinScoreNum = Cs_Compare::Multiplied(Session<V42_Data>().WinScoreNum, rate);
    Txt_WinScore->SetText(std::to_string(Session<V42_Data>().WinScoreNum));
    NeedAddScore = Session<V42_Data>().WinScoreNum;
    ShowScore(false);
    if (Session<V42_Data>().WinScoreNum < 1) {
        ChangePlayFlow(PA_InitGame);
    } else {
        ChangePlayFlow(PA_AddCoin_Compare);
        if (rate >= 2) {
            const std::string r = std::to_string(rate);
            Txt_GameTip->SetText(Session<GsData>().English() ? "Ratio Winner " + r + " X"
                                                             : "恭喜！比倍贏 " + r + " 倍");
            ShowScore(true);
        }
    }
    DelayTime_0();
    Cs_CompareUI->Play_PA = CompareFlow::ResultTaken;
}

void Cs_PlayV42::Step_AddCoin_Compare() {
    if (DelayTime_Ck(1.5)) ChangePlayFlow(PA_AddCoin);
}

void Cs_PlayV42::Step_AddCoin() {
    if (!AddScore()) return;
    ChangePlayFlow(PA_CkWinBonus);
    DelayTime_0();
}

void Cs_PlayV42::Step_CkWinBonus() {
    Ck_Bonus();
    if (IsFreeBonus) {
        IsFreeBonus = false;
        PlayRoll(InFever, false);
        ShowBounsTimes = 6;
        DelayTime_0();
        ChangePlayFlow(PA_ShowWinBonus);
    } else if (FreeGameCnt != 0) {
        ChangePlayFlow(PA_FreePlay);
    } else {
        ChangePlayFlow(PA_InitGame);
        SetShown(FreeGameUI, false);
    }
}

void Cs_PlayV42::Step_ShowWinBonus() {
    if (!DelayTime_Ck(0.3)) return;
    ShowBounsTimes -= 1;
    ShowFever_Eft();
    DelayTime_0();
    if (ShowBounsTimes > 0) return;
    ChangePlayFlow(PA_FreePlay);
    SetShown(ShowFever, true);
    ClearUsedFever();
}

// The counter of the bonus just granted has been used.
void Cs_PlayV42::ClearUsedFever() {
    slot_rules::ClearFeverCounter(Session<V42_Data>(), FreeBonus_Mode);
    ShowFeverCounts();
}

void Cs_PlayV42::Step_FreePlay() {
    ShowFreeGames();
    // A game that leads on to free games ends here, not in PA_InitGame: its paid jackpot, used
    // fever counter and free games must be stored all the same.
    ChangePlayFlow(PA_PlayGame);
    StoreGame();
}

void Cs_PlayV42::ShowFreeGames() {
    if (FreeGameCnt < 1) {
        SetShown(FreeGameUI, false);
    } else {
        SetShown(FreeGameUI, true);
        const std::string n = std::to_string(FreeGameCnt);
        Txt_FreeGameCnt->SetText(Session<GsData>().English() ? "Free X" + n : "免費旋轉 X" + n);
    }
}

void Cs_PlayV42::Step_Ads_Show() {
    if (!DelayTime_Ck(1.5)) return;
    SetShown(WaitUI, false);
    Ads_cnt = Ads_NeedCnt;
    StoreAdsCnt(Prefs(), Ads_cnt);
    DelayTime_0();
    if (ShowAds()) {
        ChangePlayFlow(PA_WaitAD);
    } else {
        ChangePlayFlow(PA_PlayGame);
        DelayTime_0();
    }
}

void Cs_PlayV42::Step_WaitAD() {
    const bool ended = Session<VideoAdsInfo>().Ads_Flow == "Video_ShowAds_OK" ||
                       Session<VideoAdsInfo>().Ads_Flow == "Video_ShowAds_Skipped" ||
                       Session<AdmobInfo>().IsAdInterstitial_Close == "Closed";
    const bool failed = Session<VideoAdsInfo>().Ads_Flow == "Video_ShowAds_Failed" ||
                        Session<AdmobInfo>().IsAdInterstitial_Close == "Failed";
    if (!ended && !failed && !DelayTime_Ck(AdWaitSeconds)) return;
    if (!ended) Log::Info(failed ? "Interstitial failed to show" : "Interstitial did not report its end");
    Session<VideoAdsInfo>().Ads_Flow = "";
    Session<AdmobInfo>().IsAdInterstitial_Close = "";
    const std::string n = std::to_string(Ads_NeedCnt), bonus = std::to_string(kGamesBonusCoins);
    // The machine waits in PA_Ads_cnt for this OK, whatever other message is up before it.
    Cs_Tip->Open({Session<GsData>().English() ? "Complete!" + n + "SPIN!\n\n+ " + bonus + " "
                                              : "完成" + n + "次SPIN任務!\n\n+ " + bonus + " 分",
                  "",
                  "",
                  "OK",
                  "ShowAD",
                  {.Ok = [](EngineContext& context) { ChangePlayFlow(context, PA_Ads_Wait01); }}});
    Txt_Credit->SetText(std::to_string(Session<V42_Data>().MyCoins));
    ChangePlayFlow(PA_Ads_cnt);
}

void Cs_PlayV42::Step_Ads_Wait01() {
    ChangePlayFlow(PA_PlayGame);
    DelayTime_0();
}

void Cs_PlayV42::Step_GoLobby() {
    // Hand the balance back whatever state the player left from, with the game in progress
    // paid: a stale GsData::MyCoins would undo the last bet or win.
    SettleOnExit();
    slot_rules::MoveAllJackpotUnits(Session<V42_Data>(), NewJp); // no share is left behind
    Session<GsData>().MyCoins = Session<V42_Data>().MyCoins;
    StoreGame();
    if (!Instantiate("Prefabs/GameLobby")) {
        // No lobby to go back to: stay on the machine, waiting for a spin, rather than leave a
        // blank screen. The game in progress has been settled above.
        SetShown(PlayCompareUI, false);
        Cs_CompareUI->Play_PA = CompareFlow::ResultTaken;
        SetShown(MyBTN_Score, false);
        SetShown(MyBTN_Compare, false);
        SetShown(MyBTN_Stop, false);
        SetShown(MyBTN_Spin, true);
        DelayTime_0();
        ChangePlayFlow(PA_PlayGame);
        return;
    }
    Destroy(gameObject);
}

// What the game in progress owes a player who leaves: it is finished as if it had run to its
// end (the rules a game cut short by the app being closed is finished by at the next start), the
// reels at rest, a win not yet in the credit counted in full, a double-up at the multiplier
// already made sure of, its free games kept for the next visit.
void Cs_PlayV42::SettleOnExit() {
    const std::string from = Shared().ExitFrom_PA;
    const game_recall::GameSettled settled =
        game_recall::FinishGame(Session<V42_Data>(), NewJp, CurrentGame(from));
    if (settled.paid > 0)
        Log::Info("Leaving mid-game: " + std::to_string(settled.paid) + " paid from " + from);
    AddCredit(Session<Ledger>(), Session<V42_Data>().MyCoins, settled.paid, CreditKind::Win);
    FreeGameCnt += settled.freeGames;
    NeedAddScore = 0;
    Shared().ExitFrom_PA = "";
}

game_recall::GameInProgress Cs_PlayV42::CurrentGame(const std::string& flow) const {
    using game_recall::GameStep;
    const V42_Data& v = Session<V42_Data>();
    game_recall::GameInProgress game;
    if (flow == PA_Roll) {
        game.step = GameStep::ReelsDrawn;
        game.win = v.WinScoreNum;
        std::copy(std::begin(v.RollFrame), std::end(v.RollFrame), game.frame);
    } else if (flow == PA_ShowWin) {
        game.step = GameStep::WinKnown; // NeedAddScore is set only when the choice is offered
        game.win = v.WinScoreNum;
    } else if (flow == PA_CkCompare) {
        game.step = GameStep::WinKnown;
        game.win = v.WinScoreNum;
        game.rate = Cs_CompareUI->SecuredRate();
    } else if (flow == PA_Compare || flow == PA_AddCoin_Compare || flow == PA_AddCoin) {
        // What the count-up has not moved yet; once it has moved all, the win is in.
        game.step = NeedAddScore > 0 ? GameStep::WinKnown : GameStep::WinCounted;
        game.win = NeedAddScore;
    } else if (flow == PA_CkWinBonus) {
        game.step = GameStep::WinCounted;
    } else if (flow == PA_ShowWinBonus) {
        game.step = GameStep::BonusShowing;
        game.bonusMode = FreeBonus_Mode;
    }
    return game;
}

void Cs_PlayV42::StoreGame() {
    WriteGame();
    Prefs().Save();
}

void Cs_PlayV42::WriteGame() {
    const V42_Data& v = Session<V42_Data>();
    MyTools::SetLong(Prefs(), store_keys::Credit, v.MyCoins);
    Prefs().SetInt(store_keys::AdsCnt, Ads_cnt);
    Write_JpScore(v, Prefs());
    Write_JpShares(NewJp, Prefs());
    game_recall::WriteFreeGames(Prefs(), FreeGameCnt);
    game_recall::WriteGame(Prefs(), CurrentGame(Shared().Play_PA));
}

bool Cs_PlayV42::ShowAds() {
    const AdChoice::Network network = AdChoice::Interstitial(Records(), Ads_mode);
    if (network == AdChoice::Network::None) return false;
    AdChoice::ShowInterstitial(Records(), network);
    return true;
}

void Cs_PlayV42::GrantVideoReward() {
    AddCredit(Session<Ledger>(), Session<V42_Data>().MyCoins, kVideoRewardCoins, CreditKind::Reward);
    Cs_Tip->Open({VideoRewardMessage(Session<V42_Data>().MyCoins), "", "", "OK", "Nothing", {}});
    StoreGame();
    ShowCredit();
}

int Cs_PlayV42::CkeckRoll_OK() const {
    return int(std::count_if(std::begin(Cs_Roll42), std::end(Cs_Roll42),
                             [](const ::Cs_Roll42* c) { return c->Roll_Ok; }));
}

void Cs_PlayV42::ShowCredit() {
    Txt_Credit->SetText(MyTools::Format00(Session<V42_Data>().MyCoins));
}

void Cs_PlayV42::ShowJackpots() {
    Txt_JP_All->SetText(MyTools::Format00(Session<V42_Data>().Jp_AllScore));
    Txt_JP_777Blue->SetText(MyTools::Format00(Session<V42_Data>().Jp_777Blue));
    Txt_JP_777Red->SetText(MyTools::Format00(Session<V42_Data>().Jp_777Red));
    Txt_JP_Fever->SetText(MyTools::Format00(Session<V42_Data>().Jp_Fever));
}

void Cs_PlayV42::ShowFeverCounts() {
    Txt_Fever01->SetText(std::to_string(Session<V42_Data>().Fever_01));
    Txt_Fever02->SetText(std::to_string(Session<V42_Data>().Fever_02));
}

void Cs_PlayV42::SetTip(const char* chinese, const char* english) {
    Txt_GameTip->SetText(Session<GsData>().English() ? english : chinese);
}

void Cs_PlayV42::PlayRoll(const AudioClip& clip, bool loop) {
    Roll_Audio->clip = clip;
    Roll_Audio->loop = loop;
    Roll_Audio->Play();
}

void Cs_PlayV42::DestroyBigWin() {
    if (!bigwin) return;
    Destroy(bigwin);
    bigwin = nullptr;
}
