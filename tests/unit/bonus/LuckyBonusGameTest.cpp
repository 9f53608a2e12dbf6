// The bonus wheel: the prize each stop draw gives and how the wheel gets there, the ticket
// economy, the count-up into the credit, and the watch-ad offer.
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "state/Credit.h"
#include "state/MyTools.h"
#include "state/StoreKeys.h"
#include "tests/unit/Records.h"
#include "tests/unit/shell/LobbyFixture.h"

namespace {
// Drives the bonus wheel through button presses and stepped frames, then reads its fields, the
// shared records and the stored preferences. A spin goes from Pa_Play through Pa_Roll (fast),
// Pa_Roll_1 (slow), Pa_Roll_2 (prize shown) and Pa_Add (count-up) back to Pa_Play. That state
// lives in the shared ClassState record rather than in the wheel object, so it outlives a closed
// wheel. SpinTo fixes the outcome by queueing the draw, and the tests then walk the states in
// order. The ticket, watch-ad and exit tests start from the same opened wheel.
class WheelTest : public LobbyFixture {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        wheel = OpenWheel();
        ASSERT_NE(wheel, nullptr);
    }
    void TearDown() override { LobbyFixture::TearDown(); }
    // Presses spin with the stop draw queued and runs to the stop.
    void SpinTo(int draw) {
        // The draw has to be queued before the press, because the press itself takes it and fixes
        // Roll_Type; queued later, it would not steer this spin.
        RunningContext().outcome.Queue(draw);
        Press(wheel->MyBTN_Spin);
    }
    Button* Ads() { return wheel->gameObject->Find("MyBTN_Ads")->GetComponent<Button>(); }
    // Goes stale when its gameObject is destroyed, so a test that closes the wheel must assign the
    // result of OpenWheel() again before using it.
    Cs_LuckyBonusGame* wheel = nullptr;
};

struct StopCase {
    int draw;
    int32_t index;
};
void PrintTo(const StopCase& c, std::ostream* os) {
    *os << "draw " << c.draw;
}

// Written out by hand so that a shifted or reordered stop table shows up here.
const StopCase kStops[] = {{0, 0},  {1, 0},  {2, 0},  {3, 0},  {4, 0},  {5, 1},  {6, 2},  {7, 2},
                           {8, 2},  {9, 3},  {10, 2}, {11, 3}, {12, 4}, {13, 2}, {14, 4}, {15, 4},
                           {16, 0}, {17, 5}, {18, 5}, {19, 0}, {20, 0}, {21, 0}};

// What a spin from a freshly opened wheel looks like for one prize: slowFrames is the length of
// Pa_Roll_1, countFrames that of Pa_Add. The slow run turns 6 degrees a frame, so index 3 needs 30
// frames to reach -180; index 0 still takes one step and rests on -6. The count-ups fit steps of
// 1111, 111, 11 and 1: 50000 takes 37 + 80 + 1 + 2 = 120 frames.
struct PrizeRun {
    int32_t prize;
    int slowFrames;
    float stopAngle;
    int countFrames;
};
// By prize index: the slow run onto the sector and the count-up (1111 credits a frame at most,
// and 10000 is not above 10000).
const PrizeRun kPrizeRuns[] = {{1000, 1, -6, 10},      {50000, 10, -60, 120}, {3000, 20, -120, 30},
                               {30000, 30, -180, 100}, {5000, 40, -240, 50},  {10000, 50, -300, 100}};

class WheelStops : public WheelTest, public ::testing::WithParamInterface<StopCase> {};

// FramesWhile both runs the wheel through a state and returns how many frames that took, so the
// calls below must keep the order of the states.
TEST_P(WheelStops, DrawGivesItsPrizeUnderThePointer) {
    const PrizeRun& run = kPrizeRuns[GetParam().index];
    const int64_t credit = Rec<GsData>().MyCoins;
    SpinTo(GetParam().draw);
    EXPECT_EQ(Rec<Cs_LuckyBonusGame::ClassState>().Play_PA, "Pa_Roll");
    EXPECT_EQ(wheel->Roll_Type, GetParam().index); // fixed at the press, before any motion
    EXPECT_EQ(FramesWhile("Pa_Roll") + 1, 96);     // the press frame ran the first fast step
    EXPECT_EQ(FramesWhile("Pa_Roll_1"), run.slowFrames);
    ASSERT_EQ(Rec<Cs_LuckyBonusGame::ClassState>().Play_PA, "Pa_Roll_2");
    EXPECT_FLOAT_EQ(wheel->z, run.stopAngle);
    EXPECT_FLOAT_EQ(wheel->rc->localRotation, run.stopAngle);
    EXPECT_EQ(wheel->WicScore, run.prize);
    EXPECT_EQ(wheel->Txt_WinScore->text(), "+ " + std::to_string(run.prize));
    EXPECT_TRUE(Logged("Win Bonus:" + std::to_string(run.prize)));
    EXPECT_FALSE(wheel->MyBTN_Spin->interactable);

    FramesWhile("Pa_Roll_2");
    EXPECT_EQ(FramesWhile("Pa_Add"), run.countFrames);
    EXPECT_EQ(Rec<Cs_LuckyBonusGame::ClassState>().Play_PA, "Pa_Play");
    EXPECT_EQ(Rec<GsData>().MyCoins, credit + run.prize);
    EXPECT_EQ(RunningContext().prefs.GetString("V42_Credit"), std::to_string(credit + run.prize));
    EXPECT_EQ(wheel->MyCoins->text(), MyTools::Format00(credit + run.prize));
    EXPECT_EQ(wheel->Txt_WinScore->text(), "");
    EXPECT_TRUE(wheel->MyBTN_Spin->interactable);
}

// Draws 0 to 21 each run as a test of their own. The table is uneven: nine draws give index 0
// (1000) and one gives index 1 (50000).
INSTANTIATE_TEST_SUITE_P(AllStops, WheelStops, ::testing::ValuesIn(kStops));
} // namespace

// The labels are filled when the wheel opens, so the values are changed first and the wheel is
// then rebuilt. The opening credit has no thousands separator, while the count-up writes the same
// label with one.
TEST_F(WheelTest, OpensWithPlainDigitsAndTheStoredTickets) {
    Rec<GsData>().MyCoins = 12345;
    RunningContext().prefs.SetInt("V42_Tickets", 4);
    Destroy(wheel->gameObject);
    wheel = OpenWheel();
    EXPECT_EQ(wheel->MyCoins->text(), "12345");
    EXPECT_EQ(wheel->MyTickets->text(), "4");
    EXPECT_EQ(Rec<GsData>().MyTickets, 4);
    EXPECT_EQ(wheel->Txt_WinScore->text(), "");
    EXPECT_EQ(Rec<Cs_LuckyBonusGame::ClassState>().Play_PA, "Pa_Play");
}

TEST_F(WheelTest, TicketIsSpentAndSavedAtThePress) {
    ASSERT_EQ(Rec<GsData>().MyTickets, 1);
    SpinTo(0);
    EXPECT_EQ(Rec<GsData>().MyTickets, 0);
    EXPECT_EQ(RunningContext().prefs.GetInt("V42_Tickets"), 0);
    EXPECT_EQ(wheel->MyTickets->text(), "0");
    EXPECT_EQ(audio.played, std::vector<std::string>{"wheel_spin"});
}

// One proper spin leaves 2 of the 3 tickets and index 3. Fun_MyBTN_Spin is then called directly in
// each later state, because a press on the disabled button would not reach the handler's own
// check.
TEST_F(WheelTest, SpinOutsideRestTakesNoTicketAndNoDraw) {
    Rec<GsData>().MyTickets = 3;
    SpinTo(9);
    for (const char* state : {"Pa_Roll", "Pa_Roll_1", "Pa_Roll_2", "Pa_Add"}) {
        while (Rec<Cs_LuckyBonusGame::ClassState>().Play_PA != state)
            Frames(1);
        RunningContext().outcome.Queue(0);
        wheel->Fun_MyBTN_Spin();
        EXPECT_EQ(Rec<GsData>().MyTickets, 2) << state;
        EXPECT_EQ(RunningContext().outcome.QueuedCount(), 1u) << state;
        EXPECT_EQ(wheel->Roll_Type, 3) << state;
        RunningContext().outcome.ClearQueue();
    }
}

// The second spin carries on from -180. It needs 90 fast frames where a fresh wheel needs 96,
// which fits 30 degrees a frame over the 180 already turned; the slow run then takes its usual 50
// frames to -300.
TEST_F(WheelTest, NextSpinStartsWhereTheLastStopped) {
    Rec<GsData>().MyTickets = 2;
    SpinTo(9); // index 3, at rest on -180
    FramesWhile("Pa_Roll");
    FramesWhile("Pa_Roll_1");
    FramesWhile("Pa_Roll_2");
    FramesWhile("Pa_Add");
    ASSERT_FLOAT_EQ(wheel->z, -180);
    SpinTo(17);
    EXPECT_EQ(FramesWhile("Pa_Roll") + 1, 90);
    EXPECT_EQ(FramesWhile("Pa_Roll_1"), 50);
    EXPECT_FLOAT_EQ(wheel->z, -300);
}

TEST_F(WheelTest, CountUpStepsAndSavesTheCreditOnceAtTheEnd) {
    Rec<GsData>().MyCoins = 1000;
    SpinTo(0);
    FramesWhile("Pa_Roll");
    FramesWhile("Pa_Roll_1");
    FramesWhile("Pa_Roll_2");
    // Read after the spin has saved its ticket, so that the difference below counts the count-up's
    // saves alone.
    const int saves = store.Saves();
    std::vector<int32_t> left;
    std::vector<std::string> labels;
    while (Rec<Cs_LuckyBonusGame::ClassState>().Play_PA == "Pa_Add") {
        Frames(1);
        left.push_back(wheel->NeedAddScore);
        labels.push_back(wheel->MyCoins->text());
        // Set as it goes, with the part still owed beside it, but saved only at the end.
        EXPECT_EQ(store.Saves(), saves + (wheel->NeedAddScore > 0 ? 0 : 1));
        EXPECT_EQ(RunningContext().prefs.GetInt(store_keys::WheelPrizeOwed), wheel->NeedAddScore);
    }
    // Nine steps of 111 take 999 of the 1000, and the last frame pays the 1 that is left instead
    // of overshooting below zero.
    EXPECT_EQ(left, (std::vector<int32_t>{889, 778, 667, 556, 445, 334, 223, 112, 1, 0}));
    EXPECT_EQ(labels.front(), "1,111");
    EXPECT_EQ(labels.back(), "2,000");
    EXPECT_EQ(RunningContext().prefs.GetString("V42_Credit"), "2000");
    EXPECT_EQ(audio.played, (std::vector<std::string>{"wheel_spin", "wheel_win", "coin_count"}));
}

TEST_F(WheelTest, PrizeIsShownForASecondAndAHalf) {
    SpinTo(0);
    FramesWhile("Pa_Roll");
    FramesWhile("Pa_Roll_1");
    const double stoppedAt = wheel->NowTimer;
    FramesWhile("Pa_Roll_2");
    EXPECT_GT(RunningContext().clock.time, stoppedAt + 1.5);
    EXPECT_LT(RunningContext().clock.time, stoppedAt + 1.5 + 2.0 / 60);
}

struct OfferCase {
    int32_t language;
    const char* offer;
    const char* noVideo;
    const char* reward;
};
class WheelOffer : public WheelTest, public ::testing::WithParamInterface<OfferCase> {};
void PrintTo(const OfferCase& c, std::ostream* os) {
    *os << (c.language ? "English" : "Chinese");
}

TEST_P(WheelOffer, NoTicketOffersAVideoThatPaysTwoTickets) {
    Rec<GsData>().LanguageMode = GetParam().language;
    Rec<GsData>().MyTickets = 0;
    // The first argument is the second network and the second argument the main one, so this video
    // must come from the second.
    Ready(true, false);
    Press(wheel->MyBTN_Spin);
    EXPECT_EQ(Rec<Cs_LuckyBonusGame::ClassState>().Play_PA, "Pa_Play");
    ASSERT_TRUE(Shown(wheel->Cs_Tip));
    EXPECT_EQ(wheel->Cs_Tip->Tx_Note->text(), GetParam().offer);
    EXPECT_EQ(Buttons(wheel->Cs_Tip), "NO:No GO:Yes ");

    Press(wheel->Cs_Tip->Btn_GO->GetComponent<Button>());
    EXPECT_FALSE(Shown(wheel->Cs_Tip));
    // GO hands the flow to the watch-ad step, which runs in the wheel's next step.
    EXPECT_TRUE(Logged("Lucky Bonus Game: Pa_Play-->PA_Ads"));
    EXPECT_EQ(Rec<Cs_LuckyBonusGame::ClassState>().Play_PA, "Pa_Play");
    EXPECT_EQ(Rec<AdsShared>().Ads_mode, "Tickets");
    EXPECT_EQ(Started(), "second");

    // Written by hand as the ad's report. The wheel picks it up in its next step and clears it,
    // which keeps the frames after that from paying again.
    Rec<VideoAdsInfo>().Ads_Flow = "ShowAds_OK"; // watched to the end
    Frames(1);
    EXPECT_EQ(Rec<GsData>().MyTickets, 2);
    EXPECT_EQ(RunningContext().prefs.GetInt("V42_Tickets"), 2);
    EXPECT_EQ(wheel->MyTickets->text(), "2");
    EXPECT_EQ(Rec<VideoAdsInfo>().Ads_Flow, "");
    EXPECT_EQ(wheel->Cs_Tip->Tx_Note->text(), GetParam().reward);
    EXPECT_EQ(Buttons(wheel->Cs_Tip), "OK:OK ");
    Frames(3);
    EXPECT_EQ(Rec<GsData>().MyTickets, 2); // paid once

    Press(wheel->Cs_Tip->Btn_OK->GetComponent<Button>());
    Ready(false, false);
    Press(Ads());
    EXPECT_EQ(wheel->Cs_Tip->Tx_Note->text(), GetParam().noVideo);
    EXPECT_EQ(Buttons(wheel->Cs_Tip), "OK:OK ");
    EXPECT_EQ(Rec<AdsShared>().Ads_mode, "Tickets");
}

INSTANTIATE_TEST_SUITE_P(
    Languages, WheelOffer,
    ::testing::Values(OfferCase{1, "Lottery is not enough!\n\n Watch Ad +2",
                                "Sorry！No Ad Video. \nPlease try again later!", "+ 2 Tickets "},
                      OfferCase{0, "彩票不足!\n\n 看廣告 +2", "目前無影片!!", "+ 2 彩票 "}));

TEST_F(WheelTest, WatchAdAlternatesNetworksWhenBothAreReady) {
    Ready(true, true);
    std::vector<std::string> got;
    for (int i = 0; i < 3; ++i) {
        Press(Ads());
        got.push_back(Started());
    }
    EXPECT_EQ(got, (std::vector<std::string>{"second", "main", "second"}));
    // After three requests the main network would be next anyway, so its name alone would not show
    // whether the turn was used up; wheel->Ads_mode does. That is the wheel's own number, separate
    // from the Ads_mode text in AdsShared.
    Ready(false, true);
    Press(Ads());
    EXPECT_EQ(Started(), "main");
    EXPECT_EQ(wheel->Ads_mode, 1); // one network alone leaves the alternation where it was
}

// A reward goes to the kind that was asked for: a coins video's reward reaching the wheel alone
// waits for a screen that pays coins rather than paying tickets; the wheel's own video, asked
// later, pays tickets and leaves the coins owed.
TEST_F(WheelTest, MainNetworkRewardPaysTheKindAskedFor) {
    Rec<AdsShared>().Ads_mode = "Coins";
    Rec<AdmobInfo>().IsVideoShowed = "Show_Ok";
    Frames(1);
    EXPECT_EQ(Rec<GsData>().MyTickets, 1);
    EXPECT_EQ(Rec<AdmobInfo>().IsVideoShowed, "Show_Ok");
    Ready(false, true);
    // Asking for a ticket video changes the mode, so the finished coins reward has to move to the
    // dispatcher's owed list; left in place, it would be paid as tickets. The next Show_Ok belongs
    // to the wheel: 1 + 2 = 3 tickets.
    Press(Ads());
    EXPECT_EQ(Rec<AdmobInfo>().IsVideoShowed, ""); // owed to the coins asker now
    EXPECT_EQ(Rec<RewardDispatcher>().owed(), std::vector<std::string>{"Coins"});
    Rec<AdmobInfo>().IsVideoShowed = "Show_Ok";
    Frames(1);
    EXPECT_EQ(Rec<GsData>().MyTickets, 3);
    EXPECT_EQ(Rec<AdmobInfo>().IsVideoShowed, "");
    EXPECT_EQ(RunningContext().prefs.GetInt("V42_Tickets"), 3);
    EXPECT_EQ(Rec<RewardDispatcher>().owed(), std::vector<std::string>{"Coins"});
}

TEST_F(WheelTest, ExitRaisesTheCreditRefreshAndCloses) {
    Press(wheel->gameObject->Find("MyBTN_Exit")->GetComponent<Button>());
    EXPECT_EQ(Rec<Cs_LuckyBonusGame::ClassState>().Play_PA, "Pa_Exit");
    EXPECT_TRUE(Rec<GsData>().ReShowCoins);
    EXPECT_EQ(Wheel(), nullptr);
}

TEST_F(WheelTest, ExitWaitsWhileAWonPrizeIsOnItsWay) {
    Button* exit = wheel->gameObject->Find("MyBTN_Exit")->GetComponent<Button>();
    const Vec2 root = wheel->gameObject->transform.localPosition,
               own = exit->gameObject->transform.localPosition;
    const Vec2 at{root.x + own.x, root.y + own.y};
    const int64_t credit = Rec<GsData>().MyCoins;
    // Draw 5 has long phases, 10 slow frames and 120 count-up frames. With draw 0 the slow run
    // lasts a single frame, and the extra frame below would already have left Pa_Roll_1.
    SpinTo(5);
    for (const char* state : {"Pa_Roll", "Pa_Roll_1", "Pa_Roll_2", "Pa_Add"}) {
        while (Rec<Cs_LuckyBonusGame::ClassState>().Play_PA != state)
            Frames(1);
        Frames(1);
        EXPECT_EQ(engine.HitTest(at), nullptr) << state;
    }
    FramesWhile("Pa_Add");
    EXPECT_EQ(Rec<GsData>().MyCoins, credit + 50000);
    Frames(1);
    EXPECT_EQ(engine.HitTest(at), exit);
}

TEST_F(WheelTest, ExitIsDeadOnlyWhileItsOwnSpinOrCountUpRuns) {
    Button* exit = wheel->gameObject->Find("MyBTN_Exit")->GetComponent<Button>();
    struct Case {
        const char* state;
        bool exits;
    } cases[] = {// "Pa_Exit" is what a closed wheel leaves in the shared state: it must not lock this one.
                 {"Pa_Play", true},  {"Pa_Ini", true},     {"Pa_Exit", true},    {"PA_Ads", true},
                 {"Pa_Roll", false}, {"Pa_Roll_1", false}, {"Pa_Roll_2", false}, {"Pa_Add", false}};
    for (const Case& c : cases) {
        Rec<Cs_LuckyBonusGame::ClassState>().Play_PA = c.state;
        wheel->NeedAddScore = wheel->WicScore = 5000; // a count-up still running after this frame
        Frames(1);
        EXPECT_EQ(exit->interactable, c.exits) << c.state;
    }
}

// The stored -3 becomes 0 on opening. Left negative, the two tickets from a video would bring the
// count to -1, still too few for a spin.
TEST_F(WheelTest, AStoredNegativeTicketCountIsNoTicket) {
    RunningContext().prefs.SetInt("V42_Tickets", -3);
    Destroy(wheel->gameObject);
    wheel = OpenWheel();
    EXPECT_EQ(Rec<GsData>().MyTickets, 0);
    RunningContext().outcome.Queue(0);
    Press(wheel->MyBTN_Spin);
    EXPECT_EQ(Rec<Cs_LuckyBonusGame::ClassState>().Play_PA, "Pa_Play"); // the offer, not a spin
    EXPECT_TRUE(Shown(wheel->Cs_Tip));
    EXPECT_EQ(Rec<GsData>().MyTickets, 0);
    RunningContext().outcome.ClearQueue();
}

TEST_F(WheelTest, PrizeIsAWinAndTicketsMoveThroughTheLedger) {
    // Emptied first so that the sums come from this test alone. The spin books -1 ticket and a win
    // of 1000; the video's two tickets bring the ticket sum to 1, and Net() stays 1000 because
    // tickets are no part of it.
    Rec<Ledger>() = Ledger{};
    SpinTo(0); // 1000
    EXPECT_EQ(Rec<Ledger>().Tickets, -1);
    for (const char* state : {"Pa_Roll", "Pa_Roll_1", "Pa_Roll_2", "Pa_Add"})
        FramesWhile(state);
    EXPECT_EQ(Rec<Ledger>().Wins, 1000);
    Rec<AdsShared>().Ads_mode = "Tickets";
    Rec<VideoAdsInfo>().Ads_Flow = "ShowAds_OK";
    Frames(1);
    EXPECT_EQ(Rec<Ledger>().Tickets, 1);
    EXPECT_EQ(Rec<Ledger>().Net(), 1000);
    Rec<GsData>().MyCoins = INT64_MAX - 10; // a damaged store's credit saturates instead of wrapping
    // 500 is owed with room for 10 left, so a plain addition would overflow int64_t, which is
    // undefined behaviour in C++.
    wheel->NeedAddScore = wheel->WicScore = 500;
    Rec<Cs_LuckyBonusGame::ClassState>().Play_PA = "Pa_Add";
    FramesWhile("Pa_Add");
    EXPECT_EQ(Rec<GsData>().MyCoins, INT64_MAX);
}

TEST_F(WheelTest, AnExitPressedInTheSpinsOwnFrameKeepsTheWheel) {
    RunningContext().outcome.Queue(5);
    // Both clicks arrive before a frame runs, ahead of the wheel step that disables the exit
    // button. The exit has to be refused on the state the spin has just set; closing here would
    // lose the prize of a spin already paid for.
    engine.ClickButton(wheel->MyBTN_Spin);
    engine.ClickButton(wheel->gameObject->Find("MyBTN_Exit")->GetComponent<Button>());
    Frames(1);
    EXPECT_EQ(Rec<Cs_LuckyBonusGame::ClassState>().Play_PA, "Pa_Roll");
    EXPECT_NE(Wheel(), nullptr);
}
