// The jackpots: paid at the draw, paid again from the reset value when the reels stop, and kept
// in the store.
#include "EngineFixture.h"
#include "engine/Outcome.h"
#include "platform/Engine.h"
#include "state/MyTools.h"
#include "tests/unit/Records.h"

namespace {
using V = V42_Data;

class Jackpot : public EngineFixture {};

TEST_F(Jackpot, WholeWindowsPayTheirJackpotAtTheDrawAndAgainAtTheStop) {
    struct Case {
        const char* window;
        int64_t all, blue, red;    // jackpots before the draw
        int64_t atDraw;            // WinScoreNum after the draw
        int64_t all1, blue1, red1; // jackpots after the draw
        int64_t grown;             // added to the jackpot in play during the roll
        int64_t atStop;            // WinScoreNum after the second step
        int64_t all2, blue2, red2; // jackpots after it
    } cases[] = {
        // nine 3s: all of the main jackpot, then its reset value (plus what the roll added)
        {"333 333 333", 15880, 25880, 35880, 60 * 80 + 15880, 1288, 25880, 35880, 0, 60 * 80 + 15880 + 1288,
         1288, 25880, 35880},
        {"333 333 333", 15880, 25880, 35880, 60 * 80 + 15880, 1288, 25880, 35880, 40, 60 * 80 + 15880 + 1328,
         1288, 25880, 35880},
        // mixed middle group: half, then half of the half
        {"567 675 756", 20000, 25880, 35880, 40 * 80 + 10000, 10000, 25880, 35880, 0, 40 * 80 + 10000 + 5000,
         5000, 25880, 35880},
        // an odd jackpot loses its odd unit at each halving
        {"012 301 230", 15881, 25880, 35880, 15 * 80 + 7940, 7940, 25880, 35880, 1, 15 * 80 + 7940 + 3970,
         3970, 25880, 35880},
        // the sevens' own jackpots
        {"999 999 999", 15880, 25880, 35880, 1000 * 80 + 25880, 15880, 8888, 35880, 0,
         1000 * 80 + 25880 + 8888, 15880, 8888, 35880},
        {"888 888 888", 15880, 25880, 35880, 500 * 80 + 35880, 15880, 25880, 6666, 0, 500 * 80 + 35880 + 6666,
         15880, 25880, 6666},
        {"898 989 889", 15880, 25880, 35880, 150 * 80 + 7940, 7940, 25880, 35880, 0, 150 * 80 + 7940 + 3970,
         3970, 25880, 35880},
        // no whole window: neither step touches a jackpot
        {"444 000 444", 15880, 25880, 35880, 460, 15880, 25880, 35880, 0, 460, 15880, 25880, 35880},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " with main jackpot " + std::to_string(c.all));
        Rec<V42_Data>().Jp_AllScore = c.all;
        Rec<V42_Data>().Jp_777Blue = c.blue;
        Rec<V42_Data>().Jp_777Red = c.red;
        Evaluate(c.window, 80);
        EXPECT_EQ(Rec<V42_Data>().WinScoreNum, c.atDraw);
        EXPECT_EQ(Rec<V42_Data>().Jp_AllScore, c.all1);
        EXPECT_EQ(Rec<V42_Data>().Jp_777Blue, c.blue1);
        EXPECT_EQ(Rec<V42_Data>().Jp_777Red, c.red1);
        // What the bets add during the roll goes to the jackpot in play.
        (Rec<V42_Data>().LineWin[9] == 10  ? Rec<V42_Data>().Jp_777Blue
         : Rec<V42_Data>().LineWin[9] == 9 ? Rec<V42_Data>().Jp_777Red
                                           : Rec<V42_Data>().Jp_AllScore) += c.grown;
        Get_JPWinScoreNum(Rec<V42_Data>());
        EXPECT_EQ(Rec<V42_Data>().WinScoreNum, c.atStop);
        EXPECT_EQ(Rec<V42_Data>().Jp_AllScore, c.all2);
        EXPECT_EQ(Rec<V42_Data>().Jp_777Blue, c.blue2);
        EXPECT_EQ(Rec<V42_Data>().Jp_777Red, c.red2);
    }
}

TEST_F(Jackpot, QueuedDrawsMakeNineThreesThatPayTheJackpotAndResetIt) {
    Rec<V42_Data>().TotalBet = 80;
    Rec<V42_Data>().Jp_AllScore = 17000;
    Queue({0, 50, 3}); // r = 0 < 3: nine symbols; p = 50 <= 95: a symbol 0 to 7; s = 3
    Get_RollFrame(Rec<V42_Data>(), RunningContext().outcome);
    EXPECT_EQ(ScreenOf(Rec<V42_Data>().RollFrame), "333 333 333");
    EXPECT_EQ(Rec<V42_Data>().LineWin[9], 4);
    EXPECT_EQ(Rec<V42_Data>().WinScoreNum, 60 * 80 + 17000);
    EXPECT_EQ(Rec<V42_Data>().Jp_AllScore, 1288);
    EXPECT_EQ(Rec<V42_Data>().No_All9Cnt, 0);
    EXPECT_EQ(Rec<V42_Data>().NoWin_Cnt, 0);
    EXPECT_EQ(Rec<V42_Data>().Frame_Kind, V::Frame_All9);
    EXPECT_EQ(RunningContext().outcome.QueuedCount(), 0u);
}

TEST_F(Jackpot, StoreKeepsJackpotsAndFeverCountersTogether) {
    Rec<V42_Data>().Jp_AllScore = 5000000000LL; // beyond 32 bits
    Rec<V42_Data>().Jp_777Blue = 9000;
    Rec<V42_Data>().Jp_777Red = -5;
    Rec<V42_Data>().Fever_01 = 6;
    Rec<V42_Data>().Fever_02 = 2;
    Save_JpScore(Rec<V42_Data>(), RunningContext().prefs);
    EXPECT_EQ(store.Saves(), 1);
    EXPECT_EQ(RunningContext().prefs.GetString("Jp_All"), "5000000000");
    EXPECT_EQ(RunningContext().prefs.GetString("Jp_777Red"), "-5");
    EXPECT_EQ(RunningContext().prefs.GetInt("Fever_01"), 6);

    Rec<V42_Data>() = V42_Data{};
    Get_JpScore(Rec<V42_Data>(), RunningContext().prefs);
    EXPECT_EQ(Rec<V42_Data>().Jp_AllScore, 5000000000LL);
    EXPECT_EQ(Rec<V42_Data>().Jp_777Blue, 9000);
    EXPECT_EQ(Rec<V42_Data>().Jp_777Red, -5);
    EXPECT_EQ(Rec<V42_Data>().Fever_01, 6);
    EXPECT_EQ(Rec<V42_Data>().Fever_02, 2);
    EXPECT_EQ(Rec<V42_Data>().Jp_Fever, 1880); // shown only: never stored
}

TEST_F(Jackpot, LoadingWithoutTheMainKeyChangesNothing) {
    MyTools::SetLong(RunningContext().prefs, "Jp_777Blue",
                     1); // the others are only looked at when "Jp_All" exists
    RunningContext().prefs.SetInt("Fever_01", 3);
    Get_JpScore(Rec<V42_Data>(), RunningContext().prefs);
    EXPECT_EQ(Rec<V42_Data>().Jp_AllScore, 15880);
    EXPECT_EQ(Rec<V42_Data>().Jp_777Blue, 25880);
    EXPECT_EQ(Rec<V42_Data>().Jp_777Red, 35880);
    EXPECT_EQ(Rec<V42_Data>().Fever_01, 0);
    EXPECT_EQ(Rec<V42_Data>().Fever_02, 0);
}

TEST_F(Jackpot, ADamagedEntryKeepsItsJackpotInsteadOfBecomingZero) {
    MyTools::SetLong(RunningContext().prefs, "Jp_All", 20000);
    RunningContext().prefs.SetString("Jp_777Blue", "12x");
    RunningContext().prefs.SetInt("Jp_777Red", 7); // an integer entry where text belongs
    Rec<V42_Data>().Fever_01 = 3;
    Rec<V42_Data>().Fever_02 = 5;
    store.Set("Fever_01", {false, 4294967297, ""}); // beyond 32 bits: not its low bits, 1
    Get_JpScore(Rec<V42_Data>(), RunningContext().prefs);
    EXPECT_EQ(Rec<V42_Data>().Jp_AllScore, 20000);
    EXPECT_EQ(Rec<V42_Data>().Jp_777Blue, 25880);
    EXPECT_EQ(Rec<V42_Data>().Jp_777Red, 35880);
    EXPECT_EQ(Rec<V42_Data>().Fever_01, 3);
    EXPECT_EQ(Rec<V42_Data>().Fever_02, 0); // absent integer: 0
    int errors = 0;
    for (const auto& line : Log::Lines())
        errors += line.error && line.text.find("Jp_777") != std::string::npos;
    EXPECT_GE(errors, 2);
}
} // namespace
