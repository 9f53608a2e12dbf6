#pragma once
#include "bonus/LuckyBonusFlow.h"
#include "platform/Audio.h"
#include "platform/Flow.h"
#include "platform/GameObject.h"
#include "platform/RecordFields.h"
#include "platform/TimedBehaviour.h"
#include "platform/Widgets.h"
#include "ui/Cs_MsgTip.h"
#include <cstdint>
#include <string>

class Cs_MsgTip;
class EngineContext;
class Prefs;

// The lucky bonus wheel: one ticket a spin, six prize sectors, the prize drawn at the press from
// a fixed stop table, then eight fast turns, a slow run onto the prize and a count-up into the
// credit. Opened over the lobby, which keeps running below it. Its flow state is class-wide (one
// per game session), set by the message box as well.
class Cs_LuckyBonusGame : public TimedBehaviour {
  public:
    static constexpr int Prizes = 6;
    static constexpr int StopCount = 22;
    // Prize index by stop: the odds of a spin are the counts of each index in this table.
    static constexpr int32_t StopTable[StopCount] = {0, 0, 0, 0, 0, 1, 2, 2, 2, 3, 2,
                                                     3, 4, 2, 4, 4, 0, 5, 5, 0, 0, 0};

    struct ClassState {
        FlowState<Cs_LuckyBonusGame> Play_PA{LuckyBonusFlow::Pa_Ini};
        // Wheels in the scene: the lobby opens one only while there is none.
        int32_t OpenWheels = 0;

        static constexpr auto Fields() {
            return std::tuple{Field("Play_PA", &ClassState::Play_PA),
                              Field("OpenWheels", &ClassState::OpenWheels)};
        }
    };
    ClassState& Shared() const { return Session<ClassState>(); }
    Button* MyBTN_Spin = nullptr;
    Text* MyCoins = nullptr;
    Text* MyTickets = nullptr;
    Text* Txt_WinScore = nullptr;
    GameObject* MsgTip = nullptr;
    Cs_MsgTip* Cs_Tip = nullptr;
    AudioSource* Roll_Audio = nullptr;
    AudioClip RollRuning{"wheel_spin"};
    AudioClip Roll_Win{"wheel_win"};
    AudioClip AddCoin{"coin_count"};
    Transform* rc = nullptr;
    int32_t Ads_mode = 0;
    float z = 0;
    int32_t Roll01_cnt = 0;
    int32_t Roll_Type = 0;
    static constexpr int32_t kBonusScore[Prizes] = {1000, 50000, 3000, 30000, 5000, 10000};
    int32_t Bonus_Score[Prizes] = {kBonusScore[0], kBonusScore[1], kBonusScore[2],
                                   kBonusScore[3], kBonusScore[4], kBonusScore[5]};
    int32_t NeedAddScore = 0;
    int32_t WicScore = 0;

    // The part of a spin's prize not yet in the stored credit (store_keys::WheelPrizeOwed) is
    // stored in the save that spends the ticket, set with the credit as the count-up goes, and 0
    // in the save that ends it. Absent in older stores: none.
    // A spin cut short by the app being closed: its prize (0 when none), cleared in the store
    // without saving, so the caller saves it with the credit it pays the prize into.
    static int64_t TakeLeftPrize(::Prefs& prefs);

    static void ChangePlayFlow(EngineContext& context, const std::string& Go);
    void ChangePlayFlow(const std::string& Go);
    // A spin or a count-up is running: leaving now would drop what the spent ticket has won.
    static bool IsTurningOrPaying(EngineContext& context);

    void Fun_MyBTN_Spin();
    void Fun_MyBTN_Ads();
    void Fun_MyBTN_Exit();
    // One frame of the count-up; true once the whole prize is in the credit (and saved).
    bool AddScore();
    // The 2 tickets of a rewarded video, added and stored (the wheel open or not), and the
    // message that tells them.
    static void PayVideoTickets(EngineContext& context);
    static std::string VideoTicketsMessage(bool english);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    const char* StateName() const override { return "Cs_LuckyBonusGame"; }
    void WriteState(StateWriter& w) const override;

    static const FlowTable<Cs_LuckyBonusGame>& Flow();

  private:
    void Step_Ini();
    void Step_Roll_2();
    void Step_Add();
    void Step_Ads();
    void Whell_Roll();
    void Whell_Roll_1();
    void ShowMessage(const std::string& text, const std::string& no, const std::string& go,
                     const std::string& ok, const std::string& mode, MsgAnswers answers = {});
    void GrantTickets();
    void ShowTickets();
    void ShowRotation();
    void PlayOnce(const AudioClip& clip, bool loop);
};
