// Windows and what they pay. Windows are written as they look on screen: "top middle bottom".
#include "EngineFixture.h"
#include "engine/Outcome.h"
#include "tests/unit/Records.h"
#include <sstream>

namespace {
using V = V42_Data;

class WinEvaluation : public EngineFixture {};

// "1:13 0:8" -> line 1 wins with type 13, line 0 with type 8, the others do not win.
std::string WinningLines() {
    std::string s;
    for (int i = 0; i < 8; ++i)
        if (Rec<V42_Data>().LineWin[i])
            s += (s.empty() ? "" : " ") + std::to_string(i) + ":" +
                 std::to_string(Rec<V42_Data>().LineWinType[i]);
    return s;
}

TEST_F(WinEvaluation, WindowsPayTheirPrizes) {
    struct Case {
        const char* window;
        int32_t bet;
        int32_t wholeType;
        const char* lines;
        const char* lit;
        int32_t red, blue, any;
        bool isAny7;
        int64_t win;
    } cases[] = {
        // nothing at all
        {"123 234 412", 80, 0, "", "000 000 000", 0, 0, 0, false, 0},
        // sevens off every line: the count tables alone
        {"812 234 418", 80, 0, "", "100 000 001", 2, 0, 0, true, 2 * 80},
        {"812 234 419", 80, 0, "", "100 000 001", 1, 1, 2, true, 1 * 80},
        {"912 234 489", 80, 0, "", "100 000 011", 1, 2, 3, true, 3 * 80}, // the mixed table, reds lit too
        // lines, and a line of sevens with its count prize
        {"123 888 412", 80, 0, "0:8", "000 111 000", 3, 0, 0, true, 10 * 200 + 5 * 80},
        {"123 004 412", 160, 0, "0:11", "000 000 000", 0, 0, 0, false, 20 * 5},
        {"444 000 444", 80, 0, "0:0 1:4 2:4", "000 000 000", 0, 0, 0, false, 10 * 10 + 2 * 10 * 18},
        {"989 123 412", 80, 0, "1:13", "111 000 000", 1, 2, 3, true, 10 * 50 + 3 * 80},
        {"558 123 412", 80, 0, "", "000 000 000", 1, 0, 0, false, 0},
        {"575 123 412", 80, 0, "1:12", "000 000 000", 0, 0, 0, false, 10 * 10},
        // whole windows: their prize and jackpot only, no lines and no sevens
        {"000 000 002", 80, 13, "", "111 111 111", 0, 0, 0, false, 15 * 80 + 15880 / 2},
        {"012 301 230", 80, 13, "", "111 111 111", 0, 0, 0, false, 15 * 80 + 15880 / 2},
        {"333 333 333", 80, 4, "", "111 111 111", 0, 0, 0, false, 60 * 80 + 15880},
        {"000 000 000", 2560, 1, "", "111 111 111", 0, 0, 0, false, 40 * 2560 + 15880},
        {"777 777 777", 80, 8, "", "111 111 111", 0, 0, 0, false, 250 * 80 + 15880},
        {"567 675 756", 80, 12, "", "111 111 111", 0, 0, 0, false, 40 * 80 + 15880 / 2},
        {"898 989 889", 80, 11, "", "111 111 111", 0, 0, 0, false, 150 * 80 + 15880 / 2},
        {"888 888 888", 80, 9, "", "111 111 111", 0, 0, 0, false, 500 * 80 + 35880},
        {"999 999 999", 40960, 10, "", "111 111 111", 0, 0, 0, false, 1000 * 40960 + 25880},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        Rec<V42_Data>() = V42_Data{};
        Evaluate(c.window, c.bet);
        EXPECT_EQ(Rec<V42_Data>().LineWin[9], c.wholeType);
        EXPECT_EQ(Rec<V42_Data>().LineWin[8], 0);
        EXPECT_EQ(WinningLines(), c.lines);
        EXPECT_EQ(ScreenOf(Rec<V42_Data>().Roll_Win), c.lit);
        EXPECT_EQ(Rec<V42_Data>().Red7_Cnt, c.red);
        EXPECT_EQ(Rec<V42_Data>().Blue7_Cnt, c.blue);
        EXPECT_EQ(Rec<V42_Data>().Any7_Cnt, c.any);
        EXPECT_EQ(Rec<V42_Data>().IsAny7, c.isAny7);
        EXPECT_EQ(Rec<V42_Data>().WinScoreNum, c.win);
    }
}

// Each rule on every line, so the line table's first-cell order counts too.
TEST_F(WinEvaluation, LineTypesTakeTheFirstMatchingRule) {
    struct Case {
        int32_t x, y, z; // first, second, third cell of the line
        int32_t type;    // -1: no win
    } cases[] = {
        {0, 0, 0, 0},  {1, 1, 1, 1},  {4, 4, 4, 4},  {7, 7, 7, 7},  {9, 9, 9, 9},  {8, 9, 8, 13},
        {9, 8, 8, 13}, {5, 7, 5, 12}, {6, 5, 7, 12}, {5, 5, 8, -1}, {0, 0, 4, 11}, {0, 0, 9, 11},
        {0, 5, 0, 10}, {0, 8, 8, 10}, {4, 0, 0, -1}, {3, 3, 2, -1}, {5, 6, 8, -1},
    };
    for (int line = 0; line < 8; ++line)
        for (const Case& c : cases) {
            SCOPED_TRACE("line " + std::to_string(line) + ": " + std::to_string(c.x) + std::to_string(c.y) +
                         std::to_string(c.z));
            // Filler that wins nothing and keeps a 4 (cells 2 and 6 share no line), so the window
            // is never a whole-window win.
            Load(Screen("123 234 412"));
            const int32_t values[3] = {c.x, c.y, c.z};
            for (int k = 0; k < 3; ++k)
                Rec<V42_Data>().RollFrame[V::LineData_Num[line][k]] = values[k];
            ASSERT_FALSE(Check_ALL9(Rec<V42_Data>()));
            Check_LineType(Rec<V42_Data>());
            EXPECT_EQ(Rec<V42_Data>().LineWin[line], c.type >= 0 ? 1 : 0);
            if (c.type >= 0) {
                EXPECT_EQ(Rec<V42_Data>().LineWinType[line], c.type);
            }
        }
}

TEST_F(WinEvaluation, EveryLineTypePaysItsRateOnAnEighthOfTheBet) {
    // One winning line of each type on the middle row at bet 800 (100 a line).
    const char* rows[14] = {"123 000 412", "123 111 412", "123 222 412", "123 333 412", "123 444 412",
                            "123 555 412", "123 666 412", "123 777 412", "123 888 412", "123 999 412",
                            "123 012 412", "123 003 412", "123 576 412", "123 898 412"};
    const int64_t rate[14] = {10, 10, 14, 20, 18, 30, 50, 100, 200, 300, 2, 5, 10, 50};
    for (int type = 0; type < 14; ++type) {
        SCOPED_TRACE(rows[type]);
        Rec<V42_Data>() = V42_Data{};
        Evaluate(rows[type], 800);
        ASSERT_EQ(WinningLines(), "0:" + std::to_string(type));
        const int64_t sevens = Rec<V42_Data>().Red7_Cnt >= 3    ? 5 * 800
                               : Rec<V42_Data>().Blue7_Cnt >= 3 ? 7 * 800
                               : Rec<V42_Data>().Any7_Cnt >= 3  ? 3 * 800
                                                                : 0;
        EXPECT_EQ(Rec<V42_Data>().WinScoreNum, 100 * rate[type] + sevens);
    }
}

TEST_F(WinEvaluation, AWholeWindowLeavesTheLineTypesAndSevenFlagOfTheSpinBefore) {
    Evaluate("989 123 412", 80); // line 1 of sevens and a seven prize
    Evaluate("333 333 333", 80);
    EXPECT_EQ(WinningLines(), "");
    EXPECT_EQ(Rec<V42_Data>().LineWinType[1], 13); // not examined: readers look only where LineWin is 1
    EXPECT_TRUE(Rec<V42_Data>().IsAny7);           // only the seven count sets it
}

TEST_F(WinEvaluation, DrawListHoldsTheSymbolsInTheirProportions) {
    int count[10] = {};
    for (int32_t s : V::FinList_M1)
        ++count[s];
    const int expected[10] = {13, 6, 6, 6, 6, 4, 4, 4, 2, 0};
    for (int s = 0; s < 10; ++s)
        EXPECT_EQ(count[s], expected[s]) << "symbol " << s;
}
} // namespace
