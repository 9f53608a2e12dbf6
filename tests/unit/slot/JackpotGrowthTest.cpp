// The bets' shares of the jackpots: exact, all of a spin's share in by its stop whatever the
// frame rate or the stop button, one unit a frame on screen until then, and nothing moving
// between spins, however large the jackpot.
#include "engine/MachineRules.h"
#include "state/MyTools.h"
#include "tests/unit/Records.h"
#include "tests/unit/slot/SlotFixture.h"

namespace {

// The rule on its own, over many spins: what the jackpots receive is exactly the sum of the
// shares, none piles up, and a jackpot past 2^24 takes each unit as a small one does.
TEST(JackpotShares, EverySpinsShareArrivesExactlyAndNothingPilesUp) {
    const struct {
        int32_t bet;
        int64_t framesPerSpin; // from the draw to the stop
        int64_t startJackpot;
    } cases[] = {{80, 392, 15880},
                 {40960, 392, 15880},
                 {40960, 196, 15880},
                 {40960, 1, 15880},
                 {2560, 392, (int64_t{1} << 24) + 7},
                 {40960, 392, (int64_t{1} << 40)}};
    for (const auto& c : cases) {
        SCOPED_TRACE("bet " + std::to_string(c.bet) + ", " + std::to_string(c.framesPerSpin) + " frames");
        V42_Data v;
        v.Jp_AllScore = v.Jp_777Blue = v.Jp_777Red = v.Jp_Fever = c.startJackpot;
        slot_rules::JackpotShares shares;
        constexpr int64_t kSpins = 1000;
        for (int64_t i = 0; i < kSpins; ++i) {
            slot_rules::AddBetShares(c.bet, shares);
            slot_rules::MoveJackpotUnits(v, shares, c.framesPerSpin);
            slot_rules::MoveAllJackpotUnits(v, shares); // the stop
            ASSERT_FALSE(shares.AnyWhole());
            const V42_Data before = v;
            EXPECT_FALSE(slot_rules::MoveJackpotUnits(v, shares, 100000)); // between spins: nothing
            ASSERT_EQ(v.Jp_AllScore, before.Jp_AllScore);
        }
        // 0.02, 0.01, 0.01 and 0.005 of every bet, to the unit; the part of a unit is kept.
        EXPECT_EQ(v.Jp_AllScore - c.startJackpot, kSpins * c.bet * 20 / 1000);
        EXPECT_EQ(v.Jp_777Blue - c.startJackpot, kSpins * c.bet * 10 / 1000);
        EXPECT_EQ(v.Jp_777Red - c.startJackpot, kSpins * c.bet * 10 / 1000);
        EXPECT_EQ(v.Jp_Fever - c.startJackpot, kSpins * c.bet * 5 / 1000);
        EXPECT_EQ(shares.all, kSpins * c.bet * 20 % 1000);
    }
}

// On screen at the top bet, with a main jackpot past 2^24: the units arrive one a frame while
// the reels turn, the stop brings in the rest of the spin's 819.2, and afterwards the jackpot
// stays put however long the machine waits.
TEST_F(SlotFixture, TopBetShareIsInByTheStopAndTheJackpotStaysPutAfterIt) {
    constexpr int64_t kStart = (int64_t{1} << 24) + 3;
    MyTools::SetLong(RunningContext().prefs, "Jp_All", kStart);
    Rec<GsData>().MyCoins = 200000000; // the top bet is 40960 above 100,000,000 credits
    Open();
    Click(screen->MyBTN_BetMax);
    ASSERT_EQ(Rec<V42_Data>().TotalBet, 40960);
    QueueLosingSpin();
    Click(screen->MyBTN_Spin);
    Frames(9);
    EXPECT_EQ(Rec<V42_Data>().Jp_AllScore, kStart + 10); // one unit a frame on screen
    Click(screen->MyBTN_Stop);
    ASSERT_TRUE(RunUntil("PA_InitGame"));
    EXPECT_EQ(Rec<V42_Data>().Jp_AllScore, kStart + 819);
    EXPECT_EQ(screen->Txt_JP_All->text(), MyTools::Format00(kStart + 819));
    EXPECT_EQ(screen->NewJp.all, 200);
    Frames(600);
    EXPECT_EQ(Rec<V42_Data>().Jp_AllScore, kStart + 819);
    EXPECT_EQ(MyTools::GetLong(RunningContext().prefs, "Jp_All", 0), kStart + 819);
    EXPECT_EQ(RunningContext().prefs.GetInt("Jp_All_Milli"), 200);
}

} // namespace
