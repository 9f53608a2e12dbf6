// The jackpots: paid at the draw, paid again from the reset value when the reels stop, and kept
// in the store.
#include "EngineFixture.h"
#include "platform/Engine.h"
#include "state/MyTools.h"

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
        V::Jp_AllScore = c.all;
        V::Jp_777Blue = c.blue;
        V::Jp_777Red = c.red;
        Evaluate(c.window, 80);
        EXPECT_EQ(V::WinScoreNum, c.atDraw);
        EXPECT_EQ(V::Jp_AllScore, c.all1);
        EXPECT_EQ(V::Jp_777Blue, c.blue1);
        EXPECT_EQ(V::Jp_777Red, c.red1);
        // What the bets add during the roll goes to the jackpot in play.
        (V::LineWin[9] == 10 ? V::Jp_777Blue : V::LineWin[9] == 9 ? V::Jp_777Red : V::Jp_AllScore) += c.grown;
        V::Get_JPWinScoreNum();
        EXPECT_EQ(V::WinScoreNum, c.atStop);
        EXPECT_EQ(V::Jp_AllScore, c.all2);
        EXPECT_EQ(V::Jp_777Blue, c.blue2);
        EXPECT_EQ(V::Jp_777Red, c.red2);
    }
}

TEST_F(Jackpot, QueuedDrawsMakeNineThreesThatPayTheJackpotAndResetIt) {
    V::TotalBet = 80;
    V::Jp_AllScore = 17000;
    Queue({0, 50, 3}); // r = 0 < 3: nine symbols; p = 50 <= 95: a symbol 0 to 7; s = 3
    V::Get_RollFrame();
    EXPECT_EQ(ScreenOf(V::RollFrame), "333 333 333");
    EXPECT_EQ(V::LineWin[9], 4);
    EXPECT_EQ(V::WinScoreNum, 60 * 80 + 17000);
    EXPECT_EQ(V::Jp_AllScore, 1288);
    EXPECT_EQ(V::No_All9Cnt, 0);
    EXPECT_EQ(V::NoWin_Cnt, 0);
    EXPECT_EQ(V::Frame_Kind, V::Frame_All9);
    EXPECT_EQ(RunningContext().outcome.QueuedCount(), 0u);
}

TEST_F(Jackpot, StoreKeepsJackpotsAndFeverCountersTogether) {
    V::Jp_AllScore = 5000000000LL; // beyond 32 bits
    V::Jp_777Blue = 9000;
    V::Jp_777Red = -5;
    V::Fever_01 = 6;
    V::Fever_02 = 2;
    V::Save_JpScore();
    EXPECT_EQ(store.Saves(), 1);
    EXPECT_EQ(RunningContext().prefs.GetString("Jp_All"), "5000000000");
    EXPECT_EQ(RunningContext().prefs.GetString("Jp_777Red"), "-5");
    EXPECT_EQ(RunningContext().prefs.GetInt("Fever_01"), 6);

    V::Reset();
    V::Get_JpScore();
    EXPECT_EQ(V::Jp_AllScore, 5000000000LL);
    EXPECT_EQ(V::Jp_777Blue, 9000);
    EXPECT_EQ(V::Jp_777Red, -5);
    EXPECT_EQ(V::Fever_01, 6);
    EXPECT_EQ(V::Fever_02, 2);
    EXPECT_EQ(V::Jp_Fever, 1880); // shown only: never stored
}

TEST_F(Jackpot, LoadingWithoutTheMainKeyChangesNothing) {
    MyTools::SetLong("Jp_777Blue", 1); // the others are only looked at when "Jp_All" exists
    RunningContext().prefs.SetInt("Fever_01", 3);
    V::Get_JpScore();
    EXPECT_EQ(V::Jp_AllScore, 15880);
    EXPECT_EQ(V::Jp_777Blue, 25880);
    EXPECT_EQ(V::Jp_777Red, 35880);
    EXPECT_EQ(V::Fever_01, 0);
    EXPECT_EQ(V::Fever_02, 0);
}

TEST_F(Jackpot, ADamagedEntryKeepsItsJackpotInsteadOfBecomingZero) {
    MyTools::SetLong("Jp_All", 20000);
    RunningContext().prefs.SetString("Jp_777Blue", "12x");
    RunningContext().prefs.SetInt("Jp_777Red", 7); // an integer entry where text belongs
    V::Fever_01 = 3;
    V::Fever_02 = 5;
    store.Set("Fever_01", {false, 4294967297, ""}); // beyond 32 bits: not its low bits, 1
    V::Get_JpScore();
    EXPECT_EQ(V::Jp_AllScore, 20000);
    EXPECT_EQ(V::Jp_777Blue, 25880);
    EXPECT_EQ(V::Jp_777Red, 35880);
    EXPECT_EQ(V::Fever_01, 3);
    EXPECT_EQ(V::Fever_02, 0); // absent integer: 0
    int errors = 0;
    for (const auto& line : Log::Lines())
        errors += line.error && line.text.find("Jp_777") != std::string::npos;
    EXPECT_GE(errors, 2);
}
} // namespace
