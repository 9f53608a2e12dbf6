/*
 * Runs the wheel as a state machine: Update hands the session-wide Play_PA to the flow table,
 * whose steps turn the wheel, hold on the prize and count it into the credit. A press of the spin
 * button draws the prize and stores it as owed before anything moves, so the turning merely acts
 * out a settled result. From then until the count ends, the stored credit and the stored debt
 * together make up what the player has. Extra tickets arrive by a separate path, through the
 * RewardDispatcher opened in Start and closed in OnDestroy.
 */
#include "bonus/Cs_LuckyBonusGame.h"
#include "ads/AdChoice.h"
#include "ads/AdmobInfo.h"
#include "ads/Ads.h"
#include "ads/RewardDispatcher.h"
#include "ads/VideoAdsInfo.h"
#include "platform/EngineContext.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/StateWriter.h"
#include "platform/Store.h"
#include "state/Credit.h"
#include "state/GsData.h"
#include "state/MyTools.h"
#include "state/StoreKeys.h"
#include "ui/Cs_MsgTip.h"
#include <algorithm>
#include <iterator>

using namespace LuckyBonusFlow;

namespace {
constexpr float FastStep = 30; // degrees a frame
constexpr float SlowStep = 6;
// Six of these make the full circle, so this must change along with Prizes. At SlowStep, one
// sector takes 10 steps.
constexpr float SectorDegrees = 60;
constexpr int FastTurns = 8;
constexpr double PrizeShowSeconds = 1.5;
constexpr int32_t TicketsPerVideo = 2;

// The count-up's steps a frame, largest first, each tested on what the one before left: at most
// 1111 credits a frame, and a prize of exactly 10000 never takes the 1000 step.
struct CountStep {
    int32_t above, amount;
};
// No step can take the count below zero, since each amount is at most one more than its threshold.
// 3000 goes to 2900, 2890 and 2889 in the first frame; 11 goes to 1 and then 0.
constexpr CountStep CountSteps[] = {{10000, 1000}, {100, 100}, {10, 10}, {0, 1}};

// Widgets may be left unset: the helpers here skip a null one, and the flow goes on without it.
void SetInteractable(Button* button, bool on) {
    if (button) button->interactable = on;
}
void SetLabel(Text* label, const std::string& text) {
    if (label) label->SetText(text);
}
} // namespace

const FlowTable<Cs_LuckyBonusGame>& Cs_LuckyBonusGame::Flow() {
    // States without a handler stay put: Pa_Play is left by a button or the message box, Pa_Exit
    // by the next wheel's Awake.
    static constexpr FlowStep<Cs_LuckyBonusGame> steps[] = {
        {Pa_Ini, &Cs_LuckyBonusGame::Step_Ini},
        {Pa_Play}, // waits for the spin button
        {Pa_Roll, &Cs_LuckyBonusGame::Whell_Roll},
        {Pa_Roll_1, &Cs_LuckyBonusGame::Whell_Roll_1},
        {Pa_Roll_2, &Cs_LuckyBonusGame::Step_Roll_2},
        {Pa_Add, &Cs_LuckyBonusGame::Step_Add},
        {Pa_Exit},
        {PA_Ads, &Cs_LuckyBonusGame::Step_Ads},
    };
    static constexpr FlowTable<Cs_LuckyBonusGame> flow{"Lucky Bonus Game: ", steps};
    return flow;
}

void Cs_LuckyBonusGame::ChangePlayFlow(EngineContext& context, const std::string& Go) {
    Flow().Change(context.session.Get<ClassState>().Play_PA, Go);
}
void Cs_LuckyBonusGame::ChangePlayFlow(const std::string& Go) {
    ChangePlayFlow(Context(), Go);
}

// Play_PA outlives the wheel, and the last one closed left it at Pa_Exit, so it has to be reset
// here or the new wheel would never start.
void Cs_LuckyBonusGame::Awake() {
    ++Shared().OpenWheels;
    Roll_Audio = &gameObject->AddComponent<AudioSource>();
    Shared().Play_PA = Pa_Ini;
}

// Close must match the Open in Start: the callback registered there holds this object's pointer.
void Cs_LuckyBonusGame::OnDestroy() {
    --Shared().OpenWheels;
    Session<RewardDispatcher>().Close(this);
}

bool Cs_LuckyBonusGame::IsTurningOrPaying(EngineContext& context) {
    const std::string& Play_PA = context.session.Get<ClassState>().Play_PA;
    return Play_PA == Pa_Roll || Play_PA == Pa_Roll_1 || Play_PA == Pa_Roll_2 || Play_PA == Pa_Add;
}

void Cs_LuckyBonusGame::Start() {
    Session<GsData>().LoadTickets(Prefs());
    SetLabel(MyCoins, std::to_string(Session<GsData>().MyCoins));
    ShowTickets();
    SetLabel(Txt_WinScore, "");
    z = 0;
    ShowRotation();
    Session<RewardDispatcher>().Open(this, reward_kind::Tickets, [this] { GrantTickets(); });
}

void Cs_LuckyBonusGame::Update() {
    Flow().Run(*this, Shared().Play_PA);
    Session<RewardDispatcher>().Poll(Context());
}

void Cs_LuckyBonusGame::Step_Ini() {
    ChangePlayFlow(Pa_Play);
}

void Cs_LuckyBonusGame::Step_Roll_2() {
    if (DelayTime_Ck(PrizeShowSeconds)) ChangePlayFlow(Pa_Add);
}

// Stays in Pa_Add, one AddScore a frame, and frees the spin button only when the whole prize is
// paid.
void Cs_LuckyBonusGame::Step_Add() {
    if (!AddScore()) return;
    ChangePlayFlow(Pa_Play);
    SetInteractable(MyBTN_Spin, true);
    SetLabel(Txt_WinScore, "");
}

// Goes straight back to Pa_Play without waiting for the video; its tickets come later through
// GrantTickets.
void Cs_LuckyBonusGame::Step_Ads() {
    Fun_MyBTN_Ads();
    ChangePlayFlow(Pa_Play);
}

void Cs_LuckyBonusGame::Fun_MyBTN_Spin() {
    // Keeps a second press from spending another ticket while a spin is under way.
    if (Shared().Play_PA != Pa_Play) return;
    if (Session<GsData>().MyTickets == 0) {
        ShowMessage(Session<GsData>().English() ? "Lottery is not enough!\n\n Watch Ad +2"
                                                : "彩票不足!\n\n 看廣告 +2",
                    "No", "Yes", "", "ShowAD",
                    {.Go = [](EngineContext& context) { ChangePlayFlow(context, PA_Ads); }});
        // The answer handler captures nothing and works through the context, so it does not depend
        // on this wheel still existing.
        return;
    }
    // The prize is fixed now, before the wheel moves, and saved with the ticket spent on it.
    AddTickets(Session<Ledger>(), Session<GsData>().MyTickets, -1);
    ShowTickets();
    Roll01_cnt = 0;
    // The table gives the odds: nine of the 22 stops lead to sector 0 (1000), a single one, stop
    // 5, to sector 1 (50000).
    Roll_Type = StopTable[Outcome().Range(0, StopCount)];
    Prefs().SetInt(store_keys::Tickets, Session<GsData>().MyTickets);
    Prefs().SetInt(store_keys::WheelPrizeOwed, Bonus_Score[Roll_Type]);
    // One save covers both values, so the store never holds a spent ticket without its prize.
    Prefs().Save();
    ChangePlayFlow(Pa_Roll);
    SetInteractable(MyBTN_Spin, false);
    PlayOnce(RollRuning, false);
}

// z carries on from where the last spin stopped, so the first turn is the shorter one.
void Cs_LuckyBonusGame::Whell_Roll() {
    // A full turn from 0 takes 12 steps; after a stop at -300 the first one takes 2.
    z -= FastStep;
    if (z <= -360) {
        z = 0;
        Roll01_cnt += 1;
    }
    ShowRotation();
    if (Roll01_cnt == FastTurns) ChangePlayFlow(Pa_Roll_1);
}

void Cs_LuckyBonusGame::Whell_Roll_1() {
    z -= SlowStep;
    // Starts from 0, where the last fast turn left z. Sector 3 stops at -180, after 30 steps.
    if (z <= float(Roll_Type) * -SectorDegrees) {
        ChangePlayFlow(Pa_Roll_2);
        // AddScore knows its first frame by these two being equal, so they must be set together.
        WicScore = NeedAddScore = Bonus_Score[Roll_Type];
        SetLabel(Txt_WinScore, "+ " + std::to_string(WicScore));
        Log::Info("Win Bonus:" + std::to_string(WicScore));
        NowTimer = Now();
        SetInteractable(MyBTN_Spin, false);
        PlayOnce(Roll_Win, false);
    }
    ShowRotation();
}

bool Cs_LuckyBonusGame::AddScore() {
    // True in the first frame alone, as the count then drops below WicScore; the looping sound
    // starts once and runs until the Stop at the end.
    if (NeedAddScore == WicScore) PlayOnce(AddCoin, true);
    for (const CountStep& step : CountSteps) {
        if (NeedAddScore > step.above) {
            NeedAddScore -= step.amount;
            AddCredit(Session<Ledger>(), Session<GsData>().MyCoins, step.amount, CreditKind::Win);
        }
    }
    SetLabel(MyCoins, MyTools::Format00(Session<GsData>().MyCoins));
    SetLabel(Txt_WinScore, "+ " + std::to_string(NeedAddScore));
    // The credit with the part of the prize still owed, set each frame but saved at the end: a
    // save from elsewhere mid-count (a reward) writes the two together.
    MyTools::SetLong(Prefs(), store_keys::Credit, Session<GsData>().MyCoins);
    // Credit gained and debt left always add up to the prize: after one frame of 3000, 111 is in
    // the credit and 2889 is owed. If the app closes before any save, the store still has the old
    // credit and the full debt.
    Prefs().SetInt(store_keys::WheelPrizeOwed, NeedAddScore);
    if (NeedAddScore > 0) return false;
    Prefs().Save();
    if (Roll_Audio) Roll_Audio->Stop();
    return true;
}

int64_t Cs_LuckyBonusGame::TakeLeftPrize(::Prefs& prefs) {
    if (!prefs.HasKey(store_keys::WheelPrizeOwed)) return 0;
    const int32_t prize = prefs.GetInt(store_keys::WheelPrizeOwed, 0);
    if (prize == 0) return 0;
    // Cleared before the range check, so a damaged value is reported once and not again at the
    // next call. 60000, above the top prize of 50000, is logged and pays 0.
    prefs.SetInt(store_keys::WheelPrizeOwed, 0);
    // At most a whole prize of the wheel can be owed; anything else is damage and pays nothing.
    const int32_t top = *std::max_element(std::begin(kBonusScore), std::end(kBonusScore));
    const bool possible = prize > 0 && prize <= top;
    if (!possible)
        Log::Error("settings store: \"" + std::string(store_keys::WheelPrizeOwed) + "\" holds " +
                   std::to_string(prize) + ", more than the wheel pays; nothing paid");
    return possible ? prize : 0;
}

// Adds no tickets itself: it asks the dispatcher for the same reward kind that Start registered,
// and GrantTickets pays.
void Cs_LuckyBonusGame::Fun_MyBTN_Ads() {
    const AdChoice::Network network = AdChoice::Rewarded(Records(), Ads_mode);
    if (network == AdChoice::Network::None)
        ShowMessage(Session<GsData>().English() ? "Sorry！No Ad Video. \nPlease try again later!"
                                                : "目前無影片!!",
                    "", "", "OK", "Nothing");
    else
        AdChoice::ShowRewarded(Records(), network);
    Session<RewardDispatcher>().Ask(Context(), reward_kind::Tickets);
}

void Cs_LuckyBonusGame::PayVideoTickets(EngineContext& context) {
    GsData& data = context.session.Get<GsData>();
    AddTickets(context.session.Get<Ledger>(), data.MyTickets, TicketsPerVideo);
    context.prefs.SetInt(store_keys::Tickets, data.MyTickets);
    context.prefs.Save();
}

std::string Cs_LuckyBonusGame::VideoTicketsMessage(bool english) {
    const std::string n = std::to_string(TicketsPerVideo);
    return english ? "+ " + n + " Tickets " : "+ " + n + " 彩票 ";
}

// Pays before refreshing the label, which reads the session's ticket count.
void Cs_LuckyBonusGame::GrantTickets() {
    PayVideoTickets(Context());
    ShowTickets();
    ShowMessage(VideoTicketsMessage(Session<GsData>().English()), "", "", "OK", "Nothing");
}

// The flow goes to a state without a step, so nothing more of the game runs if Update is called
// again before the object is gone.
void Cs_LuckyBonusGame::Fun_MyBTN_Exit() {
    ChangePlayFlow(Pa_Exit);
    Session<GsData>().ReShowCoins = true;
    Destroy(gameObject);
}

void Cs_LuckyBonusGame::ShowMessage(const std::string& text, const std::string& no, const std::string& go,
                                    const std::string& ok, const std::string& mode, MsgAnswers answers) {
    if (Cs_Tip) Cs_Tip->Open({text, no, go, ok, mode, std::move(answers)});
}

void Cs_LuckyBonusGame::ShowTickets() {
    SetLabel(MyTickets, std::to_string(Session<GsData>().MyTickets));
}

void Cs_LuckyBonusGame::ShowRotation() {
    if (rc) rc->localRotation = z;
}

// All sounds share one source, so each new clip takes the place of the one before: the win sound
// replaces the spin sound.
void Cs_LuckyBonusGame::PlayOnce(const AudioClip& clip, bool loop) {
    if (!Roll_Audio) return;
    Roll_Audio->clip = clip;
    Roll_Audio->loop = loop;
    Roll_Audio->Play();
}

void Cs_LuckyBonusGame::WriteState(StateWriter& w) const {
    // Play_PA is class-wide: the record below writes it, open wheel or not.
    w.Begin("Cs_LuckyBonusGame");
    w.Int("Ads_mode", Ads_mode);
    w.Real("z", z);
    w.Int("Roll01_cnt", Roll01_cnt);
    w.Int("Roll_Type", Roll_Type);
    w.Ints("Bonus_Score", Bonus_Score, Prizes);
    w.Int("NeedAddScore", NeedAddScore);
    w.Int("WicScore", WicScore);
    w.Real("NowTimer", NowTimer);
    w.Bool("MyBTN_Spin.interactable", MyBTN_Spin && MyBTN_Spin->interactable);
}

namespace {
// Initialised at program start for its side effect: it registers the class-wide record, Play_PA
// and OpenWheels, under the same name WriteState uses.
const bool registered = RegisterRecordState<Cs_LuckyBonusGame::ClassState>("Cs_LuckyBonusGame");
} // namespace
