// Leaving the machine mid-game and coming back: the game in progress is paid as if it had run
// to its end, what was paid stays paid, and opening and leaving alone pays nothing.
#include "compare/Cs_Compare.h"
#include "engine/DoubleUp.h"
#include "engine/Outcome.h"
#include "platform/Engine.h"
#include "state/MyTools.h"
#include "tests/unit/Records.h"
#include "tests/unit/compare/CompareFixture.h"
#include "tests/unit/slot/SlotFixture.h"

namespace {
// The nine 3s at a bet of 80: the window, the jackpot at the draw, and the stop's jackpot step
// (the reset jackpot plus the spin's first unit of growth).
constexpr int64_t NineThreesWin = 60 * 80 + 15880 + 1289;
constexpr int64_t AfterBet = 10000 - 80;

enum class Route {
    Rolling,
    WinShown,
    ChoiceOffered,
    DoubleUpStarting,
    DoubleUpBeforeGuess,
    DoubleUpWonBlinking,
    DoubleUpWonLevel,
    DoubleUpGuessPending,
    DoubleUpLost,
    DoubleUpTakenAtTwo,
    CountingUp,
};

struct ExitCase {
    const char* name;
    Route route;
    const char* state; // the machine's state the player leaves from
    int paidTimes;     // the nine 3s' win times the multiplier the player has made sure of
};
void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << c.name;
}

class LeaveMidGame : public SlotFixture, public ::testing::WithParamInterface<ExitCase> {
  protected:
    Cs_Compare* Panel() { return screen->Cs_CompareUI; }
    // The double-up with a king at level 1 (big wins) and an ace at level 2 (big loses).
    void StartDoubleUp() {
        SpinToChoice();
        CARDINFO fresh[Cs_Compare::DeckSize]; // the panel builds its deck when first shown
        double_up::InitCard(fresh);
        QueueLevelCards(fresh, {Card(1, 13), Card(2, 1)});
        Click(screen->MyBTN_Compare);
    }
    void Guess() {
        Click(Panel()->BTN_Compare);
        Click(Panel()->BTN_Big);
    }
    void Reach(Route route) {
        switch (route) {
        case Route::Rolling:
            QueueNineThrees();
            Click(screen->MyBTN_Spin);
            break;
        case Route::WinShown:
            QueueNineThrees();
            Click(screen->MyBTN_Spin);
            ASSERT_TRUE(RunUntil("PA_ShowWin"));
            break;
        case Route::ChoiceOffered:
            SpinToChoice();
            break;
        case Route::DoubleUpStarting:
            SpinToChoice();
            screen->Fun_MyBTN_Cpomare(); // left before the panel's first frame
            break;
        case Route::DoubleUpBeforeGuess:
            StartDoubleUp();
            ASSERT_EQ(Panel()->Play_PA, "PA_Wait");
            break;
        case Route::DoubleUpWonBlinking:
            StartDoubleUp();
            Guess();
            ASSERT_EQ(Panel()->Play_PA, "PA_Win");
            break;
        case Route::DoubleUpWonLevel:
            StartDoubleUp();
            Guess();
            for (int i = 0; i < 300 && Panel()->Play_PA != "PA_Wait"; ++i)
                Frames(1);
            ASSERT_EQ(Panel()->Cmp_WinRate, 2);
            break;
        case Route::DoubleUpGuessPending:
            Reach(Route::DoubleUpWonLevel);
            Click(Panel()->BTN_Compare);
            ASSERT_EQ(Panel()->Play_PA, "PA_Compare");
            break;
        case Route::DoubleUpLost:
            Reach(Route::DoubleUpWonLevel);
            Guess();
            ASSERT_EQ(Panel()->Play_PA, "PA_Lose");
            break;
        case Route::DoubleUpTakenAtTwo:
            Reach(Route::DoubleUpWonLevel);
            Click(Panel()->BTN_Score);
            break;
        case Route::CountingUp:
            SpinToChoice();
            Click(screen->MyBTN_Score);
            Frames(3);
            ASSERT_GT(screen->NeedAddScore, 0);
            break;
        }
    }
};

TEST_P(LeaveMidGame, PaysTheGameInProgressAndKeepsTheJackpotPaid) {
    const ExitCase& c = GetParam();
    Open();
    ASSERT_NO_FATAL_FAILURE(Reach(c.route));
    ASSERT_EQ(Rec<Cs_PlayV42::ClassState>().Play_PA, c.state);
    LeaveToLobby();
    const int64_t expected = AfterBet + c.paidTimes * NineThreesWin;
    EXPECT_EQ(Rec<GsData>().MyCoins, expected);
    EXPECT_EQ(MyTools::GetLong(RunningContext().prefs, "V42_Credit", 0), expected);
    EXPECT_EQ(MyTools::GetLong(RunningContext().prefs, "Jp_All", 0), 1288); // paid, and stored as paid

    Open();
    EXPECT_EQ(Rec<V42_Data>().MyCoins, expected);
    EXPECT_EQ(Rec<V42_Data>().Jp_AllScore, 1288);
    EXPECT_EQ(screen->Txt_Credit->text(), MyTools::Format00(expected));
    ExpectLedgerExact();
}

INSTANTIATE_TEST_SUITE_P(
    States, LeaveMidGame,
    ::testing::Values(ExitCase{"ReelsTurning", Route::Rolling, "PA_Roll", 1},
                      ExitCase{"WinShown", Route::WinShown, "PA_ShowWin", 1},
                      ExitCase{"ChoiceOffered", Route::ChoiceOffered, "PA_Compare", 1},
                      ExitCase{"DoubleUpNotSetUp", Route::DoubleUpStarting, "PA_CkCompare", 1},
                      ExitCase{"DoubleUpBeforeAGuess", Route::DoubleUpBeforeGuess, "PA_CkCompare", 1},
                      ExitCase{"DoubleUpWonStillBlinking", Route::DoubleUpWonBlinking, "PA_CkCompare", 2},
                      ExitCase{"DoubleUpWonLevelOne", Route::DoubleUpWonLevel, "PA_CkCompare", 2},
                      ExitCase{"DoubleUpSecondGuessPending", Route::DoubleUpGuessPending, "PA_CkCompare", 2},
                      ExitCase{"DoubleUpLost", Route::DoubleUpLost, "PA_CkCompare", 0},
                      ExitCase{"DoubleUpTakenAtTwo", Route::DoubleUpTakenAtTwo, "PA_AddCoin_Compare", 2},
                      ExitCase{"CountingUp", Route::CountingUp, "PA_AddCoin", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlotFixture, LeavingWhileReelsTurnCountsTheirFeverLines) {
    Open();
    QueueFeverLine(); // counted as the reels come to rest
    Click(screen->MyBTN_Spin);
    ASSERT_EQ(Rec<Cs_PlayV42::ClassState>().Play_PA, "PA_Roll");
    ASSERT_EQ(Rec<V42_Data>().LineWinType[0], 0);
    const int64_t win = Rec<V42_Data>().WinScoreNum;
    LeaveToLobby();
    EXPECT_EQ(RunningContext().prefs.GetInt("Fever_01"), 1);
    EXPECT_EQ(Rec<GsData>().MyCoins, AfterBet + win);
    ExpectLedgerExact();
}

TEST_F(SlotFixture, AHugeStoredFeverCounterStopsAtTheTop) {
    Save_JpScore(Rec<V42_Data>(), RunningContext().prefs);
    RunningContext().prefs.SetInt("Fever_01", INT32_MAX);
    Open();
    QueueFeverLine();
    Click(screen->MyBTN_Spin);
    ASSERT_TRUE(RunUntil("PA_ShowWin"));
    EXPECT_EQ(Rec<V42_Data>().Fever_01, INT32_MAX);
}

TEST_F(SlotFixture, JackpotsPaidAroundFreeGamesStayPaid) {
    Open();
    TakeWinWithFeverFull();
    ASSERT_TRUE(RunUntil("PA_FreePlay"));
    ASSERT_TRUE(RunUntil("PA_PlayGame"));
    ASSERT_EQ(screen->FreeGameCnt, 10);
    // That game ended by leading on to free games, not through the end of a paid game.
    EXPECT_EQ(MyTools::GetLong(RunningContext().prefs, "Jp_All", 0), 1288);
    EXPECT_EQ(RunningContext().prefs.GetInt("Fever_02"), 0);

    // The jackpot grown back and won again in a free game.
    Rec<V42_Data>().Jp_AllScore = 15880;
    QueueNineThrees();
    ASSERT_TRUE(RunUntil("PA_Compare"));
    ASSERT_EQ(screen->FreeGameCnt, 9);
    Click(screen->MyBTN_Score);
    ASSERT_TRUE(RunUntil("PA_PlayGame"));
    EXPECT_EQ(MyTools::GetLong(RunningContext().prefs, "Jp_All", 0), 1288);
    LeaveToLobby(); // the free games still pending are kept for the next visit

    Open();
    EXPECT_EQ(Rec<V42_Data>().Jp_AllScore, 1288);
    EXPECT_EQ(Rec<V42_Data>().Fever_02, 0);
    EXPECT_EQ(screen->FreeGameCnt, 9);
    ExpectLedgerExact();
}

TEST_F(SlotFixture, LeavingDuringTheFeverShowUsesItsCounter) {
    Open();
    Rec<V42_Data>().Fever_02 = 3;
    Save_JpScore(Rec<V42_Data>(), RunningContext().prefs); // a counter earned in earlier games
    SpinToChoice();
    Click(screen->MyBTN_Score);
    ASSERT_TRUE(RunUntil("PA_ShowWinBonus"));
    LeaveToLobby();
    Open();
    EXPECT_EQ(Rec<V42_Data>().Fever_02, 0); // used: it grants no more
    EXPECT_EQ(screen->FreeGameCnt, 10);     // its free games are kept for the next visit
    EXPECT_EQ(screen->Txt_FreeGameCnt->text(), "Free X10");
}

TEST_F(SlotFixture, AHugeStoredJackpotSaturatesInsteadOfWrapping) {
    RunningContext().prefs.SetString("Jp_All", std::to_string(INT64_MAX - 10));
    RunningContext().prefs.SetString("Jp_777Blue", std::to_string(INT64_MAX));
    RunningContext().prefs.SetString("Jp_777Red", std::to_string(INT64_MAX));
    Open();
    Click(screen->MyBTN_BetOne); // 160: a whole unit of growth for every jackpot
    QueueNineThrees();
    Click(screen->MyBTN_Spin);
    Frames(2);
    EXPECT_EQ(Rec<V42_Data>().Jp_777Blue, INT64_MAX); // the growth stops at the top
    EXPECT_EQ(Rec<V42_Data>().WinScoreNum, INT64_MAX);
    ASSERT_TRUE(RunUntil("PA_ShowWin"));
    LeaveToLobby();
    EXPECT_EQ(Rec<GsData>().MyCoins, INT64_MAX);
    ExpectLedgerExact();
}
} // namespace

// Shares still on their way when the screen closes (here put there by hand between games, in
// the ad-count pause or waiting for a bet) are paid into the jackpots and stored, the part of a
// unit with them, so the next visit shows and keeps what the bets added.
TEST_F(SlotFixture, JackpotSharesLeftWhenTheScreenClosesAreStored) {
    for (const bool bonusDue : {false, true}) {
        SCOPED_TRACE(bonusDue ? "in the ad-count pause" : "waiting for the next bet");
        Open();
        screen->Ads_cnt = bonusDue ? 1 : 2;
        PlayLosingGame();
        ASSERT_EQ(Rec<Cs_PlayV42::ClassState>().Play_PA, bonusDue ? "PA_Ads_Show" : "PA_PlayGame");
        ASSERT_LT(screen->NewJp.all, 1000); // the stop took every whole unit of the spin's share
        const int64_t shares = screen->NewJp.all + 20500;
        screen->NewJp.all = shares;
        screen->NewJp.red += 10000;
        const int64_t main = Rec<V42_Data>().Jp_AllScore, red = Rec<V42_Data>().Jp_777Red;
        Frames(3); // three units arrive on screen
        EXPECT_EQ(Rec<V42_Data>().Jp_AllScore, main + 3);
        LeaveToLobby();
        EXPECT_EQ(MyTools::GetLong(RunningContext().prefs, "Jp_All", 0), main + shares / 1000);
        EXPECT_EQ(MyTools::GetLong(RunningContext().prefs, "Jp_777Red", 0), red + 10);
        EXPECT_EQ(RunningContext().prefs.GetInt("Jp_All_Milli"), shares % 1000);
        Open();
        EXPECT_EQ(Rec<V42_Data>().Jp_AllScore, main + shares / 1000);
        EXPECT_EQ(screen->NewJp.all, shares % 1000);
        LeaveToLobby();
    }
}
