/*
 * Plays the slot machine's screen from outside: it clicks the buttons, runs frames and checks the
 * flow state, the credit, the store and the texts. Draws are queued before a spin, so each win is
 * known to the unit, and the flow then goes from PA_PlayGame through PA_Roll, PA_ShowWin and
 * PA_Compare to the count-up and back. Many expectations rest on a fresh store's 10,000 credits,
 * bet of 80 and jackpot of 15,880. The first two tests take the count-up steps on their own,
 * without a screen.
 */
#include "compare/Cs_Compare.h"
#include "platform/Engine.h"
#include "slot/Cs_JpWin.h"
#include "slot/Cs_PayTable.h"
#include "slot/Cs_Roll42.h"
#include "state/MyTools.h"
#include "tests/unit/Records.h"
#include "tests/unit/slot/SlotFixture.h"

namespace {
struct CountCase {
    int64_t win;
    int frames;
};

// Frames a count-up of `win` takes, one AddScoreStep a frame; the sum moved must be the win.
int CountFrames(int64_t win) {
    int frames = 0;
    // Each step is worked out from what is left, not from the whole win, so the count slows as it
    // nears the end: 1500 goes down by 1111 at once and the other 389 take nine frames more.
    for (int64_t left = win; left > 0; ++frames)
        left -= Cs_PlayV42::AddScoreStep(left);
    return frames;
}

TEST(AddScoreStep, CountsWinsInTheirFrames) {
    // The small wins sit on the edges of the step sizes: 10 goes in ones and takes ten frames,
    // while 11 goes in a single step, as does 1001. 80 in ten frames fits seven steps of 11 and
    // three of 1.
    const CountCase cases[] = {{1500, 10},      {80, 10},  {12345, 15}, {2500000, 140},
                               {50000000, 200}, {1001, 1}, {10, 10},    {11, 1}};
    for (auto c : cases)
        EXPECT_EQ(CountFrames(c.win), c.frames) << c.win;
    EXPECT_EQ(Cs_PlayV42::AddScoreStep(1000001), 112111);
    EXPECT_EQ(Cs_PlayV42::AddScoreStep(1500), 1111);
}

TEST(JpWinStep, CountsPrizesInTheirFrames) {
    const CountCase cases[] = {{50000, 41}, {15880, 31}, {5, 5}};
    for (auto c : cases) {
        int frames = 0;
        for (int64_t left = c.win; left > 0; ++frames)
            left -= Cs_JpWin::Step(left);
        EXPECT_EQ(frames, c.frames) << c.win;
    }
}

TEST_F(SlotFixture, FirstFrameSetsUpTheMachine) {
    Open();
    EXPECT_EQ(Rec<Cs_PlayV42::ClassState>().Play_PA, "PA_PlayGame");
    EXPECT_EQ(Rec<V42_Data>().TotalBet, 80);
    EXPECT_EQ(screen->Txt_Credit->text(), "10,000");
    EXPECT_EQ(screen->Txt_JP_All->text(), "15,880");
    EXPECT_EQ(screen->Txt_GameTip->text(), "SPIN Or BET");
    // A fresh store's count starts one game in, so the first game played pays the bonus.
    EXPECT_EQ(RunningContext().prefs.GetInt("Ads_cnt"), 1);
    EXPECT_TRUE(RunningContext().prefs.HasKey("Jp_All"));
    EXPECT_FALSE(screen->MyBTN_Stop->gameObject->activeSelf());
}

TEST_F(SlotFixture, BetStepsDoubleAndWrap) {
    Open();
    std::vector<int32_t> bets;
    // Five doublings lead from 80 to 2560, the limit at 10,000 credits, and the sixth click wraps
    // to 80.
    for (int i = 0; i < 6; ++i) {
        Click(screen->MyBTN_BetOne);
        bets.push_back(Rec<V42_Data>().TotalBet);
    }
    EXPECT_EQ(bets, (std::vector<int32_t>{160, 320, 640, 1280, 2560, 80}));
    EXPECT_EQ(screen->Txt_TotalBet->text(), "80");
}

TEST_F(SlotFixture, BetLimitRisesWithTheCreditAndNeverFalls) {
    struct Case {
        int64_t credit;
        int32_t limit;
    };
    Open();
    // The cases share one open screen, so their order matters. Both thresholds are strict
    // (1,000,000 still gives 2560, one credit more gives 10240), and the last case, 500 credits,
    // keeps the 40960 that the case before it unlocked.
    for (auto c : {Case{1000000, 2560}, Case{1000001, 10240}, Case{100000000, 10240}, Case{100000001, 40960},
                   Case{500, 40960}}) {
        Rec<V42_Data>().MyCoins = c.credit;
        Click(screen->MyBTN_BetMax);
        EXPECT_EQ(Rec<V42_Data>().TotalBet, c.limit) << c.credit;
    }
}

TEST_F(SlotFixture, NineThreesPayTheWindowAndBothJackpotSteps) {
    Open();
    QueueNineThrees();
    Click(screen->MyBTN_Spin);
    EXPECT_EQ(Rec<Cs_PlayV42::ClassState>().Play_PA, "PA_Roll");
    EXPECT_EQ(Rec<V42_Data>().MyCoins, 10000 - 80);
    EXPECT_EQ(MyTools::GetLong(RunningContext().prefs, "V42_Credit", 0), 9920);
    EXPECT_EQ(Rec<V42_Data>().WinScoreNum, 60 * 80 + 15880); // the draw pays the window and the jackpot
    // and resets it; the paid spin's growth moves its first unit in on the same frame.
    EXPECT_EQ(Rec<V42_Data>().Jp_AllScore, 1288 + 1);

    ASSERT_TRUE(RunUntil("PA_ShowWin"));
    // The paid spin's growth has moved one unit into the reset jackpot before the stop's step.
    EXPECT_EQ(Rec<V42_Data>().WinScoreNum, 60 * 80 + 15880 + 1289);
    EXPECT_EQ(screen->Txt_WinScore->text(), std::to_string(Rec<V42_Data>().WinScoreNum));
    // The stop has paid the 1289 as well, 4800 + 15880 + 1289 = 21969 in all, and put the jackpot
    // back to 1288.
    EXPECT_EQ(Rec<V42_Data>().Jp_AllScore, 1288);
    EXPECT_NE(screen->bigwin, nullptr);
    EXPECT_EQ(screen->Cs_Roll42[8]->Roll_Type, 3);
    for (auto* cell : screen->Cs_Roll42)
        EXPECT_TRUE(cell->Roll_Box->gameObject->activeSelf());
}

TEST_F(SlotFixture, SpinRestScoreAndNextGame) {
    Open();
    SpinToChoice();
    const int64_t win = Rec<V42_Data>().WinScoreNum;
    EXPECT_TRUE(screen->MyBTN_Score->gameObject->activeSelf());
    Click(screen->MyBTN_Score);
    ASSERT_TRUE(RunUntil("PA_PlayGame"));
    // With the nine 3s' 21969 that makes 9920 + 21969 + 5000 = 36889.
    EXPECT_EQ(Rec<V42_Data>().MyCoins, 9920 + win + 5000); // a fresh store's first game ends with the bonus
    EXPECT_EQ(MyTools::GetLong(RunningContext().prefs, "V42_Credit", 0), Rec<V42_Data>().MyCoins);
    EXPECT_EQ(RunningContext().prefs.GetInt("Ads_cnt"), 2);
    ExpectLedgerExact();
    EXPECT_TRUE(screen->MyBTN_Spin->gameObject->activeSelf());
    EXPECT_NE(screen->bigwin, nullptr); // the overlay stays until the next spin
}

TEST_F(SlotFixture, CellsRestOneAfterAnother) {
    Open();
    QueueNineThrees();
    Click(screen->MyBTN_Spin);
    // -1 marks a cell not yet at rest, and just the first tick of its rest is noted. A cell that
    // does not stop within the 400 ticks keeps the -1 and fails the gap check.
    std::vector<int> restTick(9, -1);
    for (int tick = 1; tick <= 400 && screen->CkeckRoll_OK() < 9; ++tick) {
        // Stepped at 50 a second instead of 60, so a tick is 20 ms and the gap of 24 ticks below
        // is 0.48 s.
        engine.Step(1.0 / 50);
        for (int i = 0; i < 9; ++i)
            if (restTick[i] < 0 && screen->Cs_Roll42[i]->Roll_Ok) restTick[i] = tick;
    }
    for (int i = 1; i < 9; ++i)
        EXPECT_EQ(restTick[i] - restTick[i - 1], 24) << i;
}

TEST_F(SlotFixture, DoubleUpMultipliesTheWin) {
    Open();
    SpinToChoice();
    const int64_t win = Rec<V42_Data>().WinScoreNum;
    Click(screen->MyBTN_Compare);
    EXPECT_EQ(Rec<Cs_PlayV42::ClassState>().Play_PA, "PA_CkCompare");
    EXPECT_EQ(screen->bigwin, nullptr);
    // The result is put into the panel by hand, so no cards need to be scripted: the machine acts
    // on PA_Exit and the rate in its next frame.
    screen->Cs_CompareUI->Cmp_WinRate = 4;
    screen->Cs_CompareUI->Play_PA = "PA_Exit";
    Frames(1);
    EXPECT_EQ(Rec<V42_Data>().WinScoreNum, 4 * win);
    EXPECT_EQ(screen->Txt_GameTip->text(), "Ratio Winner 4 X");
    EXPECT_EQ(screen->Cs_CompareUI->Play_PA, "");
    // PA_CkWinBonus comes after the count-up and before the end-of-game bonus, so the 5000 is not
    // in the credit yet: 9920 + 4 x 21969 = 97796.
    ASSERT_TRUE(RunUntil("PA_CkWinBonus"));
    EXPECT_EQ(Rec<V42_Data>().MyCoins, 9920 + 4 * win);
}

TEST_F(SlotFixture, LostDoubleUpEndsWithoutCounting) {
    Open();
    SpinToChoice();
    Click(screen->MyBTN_Compare);
    // A rate of 0 is a lost double-up: the win is gone and the flow skips the count-up, going
    // straight to PA_InitGame.
    screen->Cs_CompareUI->Cmp_WinRate = 0;
    screen->Cs_CompareUI->Play_PA = "PA_Exit";
    Frames(1);
    EXPECT_EQ(Rec<Cs_PlayV42::ClassState>().Play_PA, "PA_InitGame");
    EXPECT_EQ(Rec<V42_Data>().MyCoins, 9920);
}

TEST_F(SlotFixture, LeavingWhileWaitingHandsTheCreditBack) {
    Open();
    SpinToChoice();
    Click(screen->MyBTN_Score);
    ASSERT_TRUE(RunUntil("PA_PlayGame"));
    screen->Fun_MyBtn_GameExit();
    EXPECT_EQ(Rec<GsData>().MyCoins, Rec<V42_Data>().MyCoins);
    EXPECT_EQ(MyTools::GetLong(RunningContext().prefs, "V42_Credit", 0), Rec<V42_Data>().MyCoins);
    EXPECT_EQ(screen->Tip->activeSelf(), true);
}

TEST_F(SlotFixture, FeverCounterGrantsFreeGames) {
    Open();
    TakeWinWithFeverFull();
    ASSERT_TRUE(RunUntil("PA_ShowWinBonus"));
    EXPECT_EQ(screen->FreeGameCnt, 10);
    EXPECT_EQ(screen->ShowFever, screen->MyFever[1]);
    ASSERT_TRUE(RunUntil("PA_PlayGame"));
    EXPECT_EQ(Rec<V42_Data>().Fever_02, 0);
    EXPECT_EQ(screen->Txt_FreeGameCnt->text(), "Free X10");
    // A free game spins by itself 1.5 s later and costs nothing.
    const int64_t credit = Rec<V42_Data>().MyCoins;
    ASSERT_TRUE(RunUntil("PA_Roll", 2));
    EXPECT_EQ(Rec<V42_Data>().MyCoins, credit);
    EXPECT_EQ(screen->FreeGameCnt, 9);
    // NewJp counts in thousandths of a unit: 80 x 0.02 is 1.6 units, one of them has moved into
    // the jackpot, and 600 stay from the paid spin. A share from the free spin would change that.
    EXPECT_EQ(screen->NewJp.all, 1600 - 1000); // no jackpot share from a free spin
}

TEST_F(SlotFixture, PayTableReopensOnTheLastPage) {
    Open(false);
    Click(screen->MyBTN_SoundOff->gameObject->parent()->Find("MyBTN_PayTable")->GetComponent<::Button>());
    auto* table = screen->PayTableUI->GetComponent<Cs_PayTable>();
    Frames(1);
    EXPECT_TRUE(table->RuleOnj[0]->activeSelf());
    EXPECT_EQ(table->MyBTN[0]->gameObject->Find("Text")->GetComponent<Text>()->color(),
              (Color{255, 235, 4, 255}));
    EXPECT_EQ(table->MyBTN[1]->gameObject->Find("Text")->GetComponent<Text>()->color(),
              (Color{128, 128, 128, 255}));
    Click(table->MyBTN[2]);
    Click(table->BTN_Exit);
    EXPECT_FALSE(screen->PayTableUI->activeSelf());
    screen->Fun_MyBTN_PayTable();
    Frames(1);
    EXPECT_TRUE(table->RuleOnj[2]->activeSelf());
    EXPECT_FALSE(table->RuleOnj[0]->activeSelf());
}

TEST_F(SlotFixture, ShortCreditWithAVideoReadyRefusesTheSpin) {
    Open();
    Rec<V42_Data>().MyCoins = 10;
    Rec<AdmobInfo>().IsVideoLoaded = "Yes";
    Click(screen->MyBTN_Spin);
    EXPECT_EQ(Rec<Cs_PlayV42::ClassState>().Play_PA, "PA_PlayGame");
    EXPECT_EQ(Rec<V42_Data>().MyCoins, 10);
    EXPECT_TRUE(screen->MyBTN_WatchAds->gameObject->activeSelf());
    EXPECT_FALSE(screen->Tip->activeSelf());
    Click(screen->MyBTN_WatchAds);
    EXPECT_EQ(Rec<AdmobInfo>().IsVideoLoaded, "Show");
    // The test plays the ad service's part: "Show" was the request, and "Show_Ok" reports the
    // video as watched, which pays 3000 on the next frame.
    Rec<AdmobInfo>().IsVideoShowed = "Show_Ok";
    Frames(1);
    EXPECT_EQ(Rec<V42_Data>().MyCoins, 3010);
    EXPECT_EQ(MyTools::GetLong(RunningContext().prefs, "V42_Credit", 0), 3010);
    EXPECT_TRUE(screen->Tip->activeSelf());
    EXPECT_EQ(Rec<Ledger>().Rewards, 3000);
}

struct ShortCase {
    const char* name;
    int64_t credit;
    // maxBet and autoPlay choose the buttons pressed before the refusal, english the prefab and
    // the language of the message.
    bool maxBet, autoPlay, english;
};
void PrintTo(const ShortCase& c, std::ostream* os) {
    *os << c.name;
}

class ShortCreditNoVideo : public SlotFixture, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(ShortCreditNoVideo, RefusesTheSpinAndSaysWhy) {
    const ShortCase& c = GetParam();
    Open(c.english);
    Rec<V42_Data>().MyCoins = c.credit;
    // The store still holds the credit from the opening; without this the check of the stored
    // credit below would compare with the wrong amount.
    MyTools::SetLong(RunningContext().prefs, "V42_Credit", c.credit);
    if (c.maxBet) Click(screen->MyBTN_BetMax);
    Click(c.autoPlay ? screen->MyBTN_AutoSpin : screen->MyBTN_Spin);
    Frames(120); // auto play would try again every frame
    EXPECT_EQ(Rec<Cs_PlayV42::ClassState>().Play_PA, "PA_PlayGame");
    EXPECT_EQ(Rec<V42_Data>().MyCoins, c.credit);
    // The default of -1 keeps a missing key apart from the case with 0 credits.
    EXPECT_EQ(MyTools::GetLong(RunningContext().prefs, "V42_Credit", -1), c.credit);
    EXPECT_EQ(Rec<Ledger>().Bets, 0);
    EXPECT_FALSE(screen->IsAutoPlay);
    EXPECT_TRUE(screen->MyBTN_AutoSpin->gameObject->activeSelf());
    EXPECT_FALSE(screen->MyBTN_WatchAds->gameObject->activeSelf());
    EXPECT_TRUE(screen->Tip->activeSelf());
    EXPECT_EQ(screen->Cs_Tip->Tx_Note->text(),
              c.english ? "Not enough credit for this bet.\nSorry！No Ad Video. \nPlease try again later!"
                        : "分數不足!!\n目前無廣告!!\n\n並請開啟手機網路！");
}

// The bet is 2560 where the maximum is pressed and 80 elsewhere, so 79 and 2559 each fall one
// credit short.
INSTANTIATE_TEST_SUITE_P(Credits, ShortCreditNoVideo,
                         ::testing::Values(ShortCase{"MaxBetOnAThousand", 1000, true, false, true},
                                           ShortCase{"JustShortOfTheSmallestBet", 79, false, false, true},
                                           ShortCase{"AutoPlayOnNothing", 0, false, true, true},
                                           ShortCase{"ChineseAutoPlayOneShort", 2559, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
