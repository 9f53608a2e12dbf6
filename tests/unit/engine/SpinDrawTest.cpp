// The spin draw's win-rate control, driven by queued outcome draws.
#include "EngineFixture.h"
#include "engine/Outcome.h"
#include "platform/Engine.h"
#include "tests/unit/Records.h"

namespace {
using V = V42_Data;

class SpinDraw : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Rec<V42_Data>().TotalBet = 80;
    }
    // The draws of an ordinary spin that shows `rows`: no nine, no eight, no losing window, then
    // each cell's index into the draw list.
    static void QueueOrdinary(const std::string& rows) {
        static constexpr int kIndexOf[9] = {0, 3, 6, 9, 15, 18, 20, 22, 25}; // first entry of each symbol
        Queue({499, 149, 99});
        for (int32_t symbol : Screen(rows))
            Queue({kIndexOf[symbol]});
    }
    static constexpr const char* kLosing = "123 234 412"; // wins nothing
};

TEST_F(SpinDraw, TheCounterForcesANineSymbolWindowOnThe301stSpin) {
    Rec<V42_Data>().No_All9Cnt = 300;
    Queue({499, 99, 9}); // r does not ask for one; p > 95: a seven; s = 9
    Get_RollFrame(Rec<V42_Data>(), RunningContext().outcome);
    EXPECT_EQ(ScreenOf(Rec<V42_Data>().RollFrame), "999 999 999");
    EXPECT_EQ(Rec<V42_Data>().No_All9Cnt, 0);
    EXPECT_EQ(Rec<V42_Data>().Frame_Kind, V::Frame_All9);

    Rec<V42_Data>().No_All9Cnt = 299; // one spin earlier nothing is forced
    QueueOrdinary(kLosing);
    Get_RollFrame(Rec<V42_Data>(), RunningContext().outcome);
    EXPECT_EQ(Rec<V42_Data>().No_All9Cnt, 300);
    EXPECT_EQ(Rec<V42_Data>().Frame_Kind, V::Frame_Normal);
}

TEST_F(SpinDraw, AnEightSymbolWindowDueOnANineSymbolSpinComesOneSpinLater) {
    Rec<V42_Data>().No_All8Cnt = 150;
    Queue({0, 50, 6, 77}); // a nine-symbol window; 77 must stay queued
    Get_RollFrame(Rec<V42_Data>(), RunningContext().outcome);
    EXPECT_EQ(Rec<V42_Data>().Frame_Kind, V::Frame_All9);
    EXPECT_EQ(Rec<V42_Data>().No_All8Cnt, 151);
    EXPECT_EQ(RunningContext().outcome.QueuedCount(), 1u); // no draw for the eight-symbol window
    RunningContext().outcome.ClearQueue();

    Queue({499, 149, 4, 7}); // r = 149 does not ask for one, but the counter (152) does; t = 4, cell 8 = 7
    Get_RollFrame(Rec<V42_Data>(), RunningContext().outcome);
    EXPECT_EQ(ScreenOf(Rec<V42_Data>().RollFrame), "444 444 447");
    EXPECT_EQ(Rec<V42_Data>().No_All8Cnt, 0);
    EXPECT_EQ(Rec<V42_Data>().Frame_Kind, V::Frame_All8);
    EXPECT_EQ(Rec<V42_Data>().LineWin[9], 0);
    EXPECT_EQ(Rec<V42_Data>().LineWin[0] + Rec<V42_Data>().LineWin[1] + Rec<V42_Data>().LineWin[4] +
                  Rec<V42_Data>().LineWin[5] + Rec<V42_Data>().LineWin[6],
              5);
}

TEST_F(SpinDraw, TheBalanceAfterTheBetSetsTheLosingChance) {
    struct Case {
        int32_t rateBefore;
        int64_t balance;
        int32_t rateAfter;
    } cases[] = {
        {5, 10000, 5},     {5, 200000, 5},   {5, 200001, 10},   {5, 500001, 15},    {5, 1000001, 25},
        {5, 3000001, 30},  {5, 5000001, 35}, {5, 10000001, 40}, {40, 10000000, 35}, {40, 700000, 15},
        {25, 1000000, 15}, {10, 200000, 10}, {15, 0, 15},       {30, -100, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " from rate " + std::to_string(c.rateBefore));
        Rec<V42_Data>().WinLose_Rate = c.rateBefore;
        Rec<V42_Data>().MyCoins = c.balance;
        Queue({0, 50, 1}); // any spin updates the rate; a nine-symbol one needs the fewest draws
        Get_RollFrame(Rec<V42_Data>(), RunningContext().outcome);
        EXPECT_EQ(Rec<V42_Data>().WinLose_Rate, c.rateAfter);
    }
}

TEST_F(SpinDraw, TheLosingWindowComesWhenTheDrawIsBelowTheRate) {
    struct Case {
        int64_t balance;
        int32_t d;
        int32_t kind;
    } cases[] = {
        {10000, 4, V::Frame_NoWin},      {10000, 5, V::Frame_Normal}, {20000000, 39, V::Frame_NoWin},
        {20000000, 40, V::Frame_Normal}, {300000, 0, V::Frame_NoWin}, {300000, 10, V::Frame_Normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + ", d = " + std::to_string(c.d));
        Rec<V42_Data>() = V42_Data{};
        Rec<V42_Data>().TotalBet = 80;
        Rec<V42_Data>().MyCoins = c.balance;
        Queue({499, 149, c.d}); // the window's own draws come from the generator
        Get_RollFrame(Rec<V42_Data>(), RunningContext().outcome);
        EXPECT_EQ(Rec<V42_Data>().Frame_Kind, c.kind);
    }
}

TEST_F(SpinDraw, FiveLosingSpinsForceALineOnTheSixth) {
    for (int spin = 1; spin <= 5; ++spin) {
        QueueOrdinary(kLosing);
        Get_RollFrame(Rec<V42_Data>(), RunningContext().outcome);
        ASSERT_EQ(Rec<V42_Data>().WinScoreNum, 0);
        ASSERT_FALSE(Rec<V42_Data>().IsOneLine) << "spin " << spin;
        ASSERT_EQ(Rec<V42_Data>().NoWin_Cnt, spin);
    }
    QueueOrdinary(kLosing);
    Queue({7}); // line 7, the right column, takes the symbol of cell 7 (1)
    Get_RollFrame(Rec<V42_Data>(), RunningContext().outcome);
    EXPECT_TRUE(Rec<V42_Data>().IsOneLine);
    EXPECT_EQ(ScreenOf(Rec<V42_Data>().RollFrame), "121 231 411");
    EXPECT_EQ(Rec<V42_Data>().LineWin[7], 1);
    EXPECT_EQ(Rec<V42_Data>().LineWinType[7], 1);
    EXPECT_EQ(Rec<V42_Data>().WinScoreNum, 10 * 10);
    EXPECT_EQ(Rec<V42_Data>().NoWin_Cnt, 0);
}

TEST_F(SpinDraw, ASpecialWindowNeverGetsAForcedLine) {
    Rec<V42_Data>().NoWin_Cnt = 9;
    Queue({0, 10, 2, 55}); // nine symbols; 55 would be the line's draw
    Get_RollFrame(Rec<V42_Data>(), RunningContext().outcome);
    EXPECT_FALSE(Rec<V42_Data>().IsOneLine);
    EXPECT_EQ(RunningContext().outcome.QueuedCount(), 1u);
    RunningContext().outcome.ClearQueue();

    Rec<V42_Data>().NoWin_Cnt = 9;
    Queue({499, 0, 5, 5, 55}); // eight symbols and a ninth 5: a whole window
    Get_RollFrame(Rec<V42_Data>(), RunningContext().outcome);
    EXPECT_EQ(Rec<V42_Data>().Frame_Kind, V::Frame_All8);
    EXPECT_EQ(Rec<V42_Data>().LineWin[9], 6);
    EXPECT_FALSE(Rec<V42_Data>().IsOneLine);
    EXPECT_EQ(RunningContext().outcome.QueuedCount(), 1u);
}

TEST_F(SpinDraw, TheForcedLineCopiesTheCellNumberedLikeTheLine) {
    for (int n = 0; n < 8; ++n) {
        SCOPED_TRACE("line " + std::to_string(n));
        const auto before = Screen("123 456 780");
        Load(before);
        Queue({n});
        Get_OneLine_Fin(Rec<V42_Data>(), RunningContext().outcome);
        for (int i = 0; i < 9; ++i) {
            const int32_t* cells = V::LineData_Num[n];
            const bool onLine = cells[0] == i || cells[1] == i || cells[2] == i;
            EXPECT_EQ(Rec<V42_Data>().RollFrame[i], onLine ? before[n] : before[i]) << "cell " << i;
        }
    }
}

TEST_F(SpinDraw, TheLosingWindowWritesItsCellsInOrder) {
    // a = 0, then one value per step from its range, b = 0, then steps 1 to 3 of list B.
    Queue({0, 2, 3, 7, 9, 1, 6, 0, 4, 1, 3});
    Get_NoWin_Roll_Frame(Rec<V42_Data>(), RunningContext().outcome);
    // cells 0, 4, 6, 3, 5, 4 then 1 (always 0), 2, 7, 8; cell 4 keeps its second value.
    const int32_t expected[9] = {2, 0, 4, 9, 6, 1, 7, 1, 3};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(Rec<V42_Data>().RollFrame[i], expected[i]) << "cell " << i;
    EXPECT_EQ(RunningContext().outcome.QueuedCount(), 0u); // and every value fitted its step's range
}

TEST_F(SpinDraw, EveryLosingWindowKeepsItsShape) {
    // Enough windows from the generator to meet every start a and b many times.
    for (int trial = 0; trial < 5000; ++trial) {
        Get_NoWin_Roll_Frame(Rec<V42_Data>(), RunningContext().outcome);
        SCOPED_TRACE(ScreenOf(Rec<V42_Data>().RollFrame));
        int sevens = 0;
        for (int cell : {0, 3, 4, 5, 6}) {
            ASSERT_GE(Rec<V42_Data>().RollFrame[cell], 1);
            sevens += Rec<V42_Data>().RollFrame[cell] >= 8;
        }
        ASSERT_LE(sevens, 1);
        int zeros = 0;
        for (int cell : {1, 2, 7, 8}) {
            ASSERT_LE(Rec<V42_Data>().RollFrame[cell], 4);
            zeros += Rec<V42_Data>().RollFrame[cell] == 0;
        }
        ASSERT_GE(zeros, 1);
        Rec<V42_Data>().Blue7_Cnt = Rec<V42_Data>().Red7_Cnt = Rec<V42_Data>().Any7_Cnt = 0;
        ASSERT_FALSE(Check_ALL9(Rec<V42_Data>()));
        Check_LineType(Rec<V42_Data>());
        Check_77Frame(Rec<V42_Data>());
        ASSERT_FALSE(Rec<V42_Data>().IsAny7);
        for (int i = 0; i < 8; ++i)
            if (Rec<V42_Data>().LineWin[i]) {
                ASSERT_TRUE(Rec<V42_Data>().LineWinType[i] >= 1 &&
                            Rec<V42_Data>().LineWinType[i] <= 4); // three equal 1-4
            }
    }
}

TEST_F(SpinDraw, LosingWindowsWinALineInSevenCasesOf192) {
    // Every sequence of draws the losing window can take, each equally likely: a, six symbols, b,
    // three symbols. 4032 of the 110592 windows still hold a line of three equal symbols.
    const int32_t ranges[11][2] = {{0, 6}, {1, 3}, {3, 5}, {5, 8}, {8, 10}, {1, 3},
                                   {5, 8}, {0, 8}, {3, 5}, {0, 2}, {1, 5}};
    int32_t draw[11];
    for (int k = 0; k < 11; ++k)
        draw[k] = ranges[k][0];
    int64_t windows = 0, winning = 0;
    for (;;) {
        for (int32_t d : draw)
            RunningContext().outcome.Queue(d);
        Get_NoWin_Roll_Frame(Rec<V42_Data>(), RunningContext().outcome);
        ASSERT_FALSE(Check_ALL9(Rec<V42_Data>()));
        Check_LineType(Rec<V42_Data>());
        int lines = 0;
        for (int i = 0; i < 8; ++i)
            lines += Rec<V42_Data>().LineWin[i];
        ++windows;
        winning += lines > 0;
        int k = 10;
        while (k >= 0 && ++draw[k] == ranges[k][1])
            draw[k] = ranges[k][0], --k;
        if (k < 0) break;
    }
    EXPECT_EQ(windows, 110592);
    EXPECT_EQ(winning, 4032);
    EXPECT_EQ(RunningContext().outcome.QueuedCount(), 0u);
}

TEST_F(SpinDraw, SymbolTenLeavesTheWindowAsItWas) {
    Load(Screen("123 456 780"));
    Queue({3});
    Get_All_Fin(Rec<V42_Data>(), 10);
    Get_All_Fin8(Rec<V42_Data>(), RunningContext().outcome, 10);
    EXPECT_EQ(ScreenOf(Rec<V42_Data>().RollFrame), "123 456 780");
    EXPECT_EQ(RunningContext().outcome.QueuedCount(), 1u); // nothing drawn
    RunningContext().outcome.ClearQueue();
}
} // namespace
