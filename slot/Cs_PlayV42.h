#pragma once
#include "engine/GameRecall.h"
#include "engine/MachineRules.h"
#include "platform/Audio.h"
#include "platform/Flow.h"
#include "platform/GameObject.h"
#include "platform/RecordFields.h"
#include "platform/Sprite.h"
#include "platform/TimedBehaviour.h"
#include "platform/Widgets.h"
#include "slot/PlayV42Flow.h"
#include <cstdint>
#include <string>

class Cs_Roll42;
class Cs_ShowScoreTxt;
class Cs_MsgTip;
class Cs_Compare;

class EngineContext;

// The slot machine screen. Its flow state is class-wide (one per game session): it outlives the
// screen object, and the answers of its message box set it through ChangePlayFlow whether or
// not the screen is still open. The layout fills every reference below; the rest is the flow's state.
class Cs_PlayV42 : public TimedBehaviour {
  public:
    struct ClassState {
        FlowState<Cs_PlayV42> Play_PA{PlayV42Flow::PA_Init};
        // The state the player confirmed leaving from: what the game in progress still owes is
        // paid from it before the screen goes.
        std::string ExitFrom_PA;

        static constexpr auto Fields() {
            return std::tuple{Field("Play_PA", &ClassState::Play_PA),
                              Field("ExitFrom_PA", &ClassState::ExitFrom_PA)};
        }
    };
    ClassState& Shared() const { return Session<ClassState>(); }
    static void ChangePlayFlow(EngineContext& context, const std::string& Go);
    void ChangePlayFlow(const std::string& Go);

    Sprite Roll_Spr[20];
    Sprite Sound_Tx[2];
    Image* Img_Line[8] = {};
    ::Cs_Roll42* Cs_Roll42[9] = {};
    ::Button* MyBTN_BetOne = nullptr;
    ::Button* MyBTN_BetMax = nullptr;
    ::Button* MyBTN_Spin = nullptr;
    ::Button* MyBTN_Stop = nullptr;
    ::Button* MyBTN_AutoSpin = nullptr;
    ::Button* MyBTN_AutoStop = nullptr;
    ::Button* MyBTN_SoundOff = nullptr;
    ::Button* MyBTN_Compare = nullptr;
    ::Button* MyBTN_Score = nullptr;
    ::Button* MyBTN_WatchAds = nullptr;
    Text* Txt_TotalBet = nullptr;
    Text* Txt_Credit = nullptr;
    Text* Txt_WinScore = nullptr;
    Text* Txt_JP_All = nullptr;
    Text* Txt_JP_777Blue = nullptr;
    Text* Txt_JP_777Red = nullptr;
    Text* Txt_JP_Fever = nullptr;
    Text* Txt_Fever01 = nullptr;
    Text* Txt_Fever02 = nullptr;
    Text* Txt_GameTip = nullptr;
    GameObject* Txt_ShowScore = nullptr;
    Cs_ShowScoreTxt* Cs_ShowScore = nullptr;
    AudioClip Button{"click"};
    AudioClip RollRuning{"reel_run"};
    AudioClip RollStop{"reel_stop"};
    AudioClip Roll_Win{"win"};
    AudioClip AddCoin{"coin_count"};
    AudioClip InFever{"fever"};
    GameObject* Tip = nullptr;
    Cs_MsgTip* Cs_Tip = nullptr;
    GameObject* WaitUI = nullptr;
    GameObject* PayTableUI = nullptr;
    int32_t FreeGameCnt = 0;
    GameObject* FreeGameUI = nullptr;
    Text* Txt_FreeGameCnt = nullptr;
    GameObject* ShowFever = nullptr;
    GameObject* MyFever[2] = {};
    GameObject* PlayCompareUI = nullptr;
    Cs_Compare* Cs_CompareUI = nullptr;
    int32_t Ads_cnt = 0;
    int32_t Ads_NeedCnt = slot_rules::kAdsNeedCnt;
    int32_t Ads_mode = 0;
    AudioSource* Roll_Audio = nullptr;
    AudioSource* Sound_Audio = nullptr;
    int64_t NeedAddScore = 0;
    bool IsAutoPlay = false;
    GameObject* bigwin = nullptr;
    // The bets' shares not yet in the jackpots (new_All_JP, new_Blue7_JP, new_Red7_JP and
    // new_Fever_JP in the state), exact to a thousandth of a unit.
    slot_rules::JackpotShares NewJp;
    bool IsFreeBonus = false;
    int32_t ShowBounsTimes = 0;
    int32_t FreeBonus_Mode = 0;
    // A spin has started since the last end of a game: only games played count towards the
    // ad-count bonus, not the screen's own opening.
    bool IsInGame = false;

    // Where the big-win overlay is hung: a full-screen holder under the dialogs, so the
    // message box and the pay table still draw above it.
    GameObject* BigWinHolder = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The flow (one step per frame of the current state).
    bool ShowAds();
    int CkeckRoll_OK() const;

    // The player's controls.
    void Fun_MyBTN_BetAdd();
    void Fun_MyBTN_BetMax();
    void Fun_MyBTN_Spin();
    void Fun_MyBTN_Stop();
    void Fun_MyBTN_AutoPlay();
    void Fun_MyBTN_Score();
    void Fun_MyBTN_Cpomare();
    void Fun_MyBTN_WatchAds();
    void Fun_MyBTN_PayTable();
    void Fun_MyBtn_SoundOff();
    void Fun_MyBtn_GameExit();

    // The win presentation, fever and jackpots.
    void ShowLine(bool _sw);
    void ShowScore(bool _sw);
    void ShowWinBox();
    bool AddScore();
    void Cul_Fever();
    void Ck_Bonus();
    void ShowFever_Eft();
    void Cul_NewJp();
    void Add_NewJP();

    // What one count-up frame moves from a remaining win of n into the credit.
    static int64_t AddScoreStep(int64_t n);
    // Raises V42_Data::BetMax with the credit; never lowers it.
    void RaiseBetMax();
    // The game in progress as the flow in state `flow` holds it: what finishing it still owes.
    game_recall::GameInProgress CurrentGame(const std::string& flow) const;

    const char* StateName() const override { return "Cs_PlayV42"; }
    void WriteState(StateWriter& w) const override;

    static const FlowTable<Cs_PlayV42>& Flow();

  private:
    void Read_AdsCnt();
    void Step_InitGame();
    void Step_PlayGame();
    void Step_Roll();
    void Step_ShowWin();
    void Step_Compare();
    void Step_CkCompare();
    void Step_AddCoin_Compare();
    void Step_AddCoin();
    void Step_CkWinBonus();
    void Step_ShowWinBonus();
    void Step_FreePlay();
    void Step_Ads_Show();
    void Step_WaitAD();
    void Step_Ads_Wait01();
    void Step_GoLobby();

    void ShowCredit();
    void ShowJackpots();
    void ShowFeverCounts();
    void SetTip(const char* chinese, const char* english);
    void PlayRoll(const AudioClip& clip, bool loop);
    void GrantVideoReward();
    void DestroyBigWin();
    void RefuseShortSpin();
    void ClearUsedFever();
    void SettleOnExit();
    void ShowFreeGames();
    // The credit, the ad count, the jackpots with their shares, the fever counters, the free
    // games and the game in progress, in one save: whatever moment the app is closed at, the
    // store holds a game it can finish.
    void StoreGame();
    // The same values set without a save: whatever save comes next (this screen's or another
    // part's) writes a credit and a game that belong together.
    void WriteGame();
};

// Show or hide a control's object (null-safe for layouts that leave one out).
void SetShown(Component* c, bool shown);
void SetShown(GameObject* o, bool shown);
