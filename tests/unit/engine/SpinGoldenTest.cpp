// Fingerprints of long runs of spins and of evaluated windows, recorded once from the plain
// step-by-step engine. A faster draw or evaluation must reproduce every one of them bit for bit:
// a single different cell, flag, count or coin anywhere in a run changes its fingerprint.
#include "EngineFixture.h"
#include "engine/Outcome.h"
#include "platform/Engine.h"
#include "tests/unit/Records.h"
#include <cstdint>

namespace {
using V = V42_Data;

// FNV-1a over 64-bit values.
class Fingerprint {
  public:
    void Add(int64_t v) {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= static_cast<uint64_t>(v >> (8 * i)) & 0xFF;
            hash_ *= 0x100000001B3ull;
        }
    }
    void Add(const int32_t* values, int n) {
        for (int i = 0; i < n; ++i)
            Add(values[i]);
    }
    uint64_t value() const { return hash_; }

  private:
    uint64_t hash_ = 0xCBF29CE484222325ull;
};

// Everything a spin leaves behind for the screens and the next spin.
void AddResults(Fingerprint& f) {
    f.Add(Rec<V42_Data>().RollFrame, 9);
    f.Add(Rec<V42_Data>().Roll_Win, 9);
    f.Add(Rec<V42_Data>().LineWin, 10);
    f.Add(Rec<V42_Data>().LineWinType, 10);
    f.Add(Rec<V42_Data>().WinScoreNum);
    f.Add(Rec<V42_Data>().Jp_AllScore);
    f.Add(Rec<V42_Data>().Jp_777Blue);
    f.Add(Rec<V42_Data>().Jp_777Red);
    f.Add(Rec<V42_Data>().Blue7_Cnt);
    f.Add(Rec<V42_Data>().Red7_Cnt);
    f.Add(Rec<V42_Data>().Any7_Cnt);
    f.Add(Rec<V42_Data>().IsAny7);
    f.Add(Rec<V42_Data>().NoWin_Cnt);
    f.Add(Rec<V42_Data>().No_All9Cnt);
    f.Add(Rec<V42_Data>().No_All8Cnt);
    f.Add(Rec<V42_Data>().WinLose_Rate);
    f.Add(Rec<V42_Data>().Frame_Kind);
    f.Add(Rec<V42_Data>().IsOneLine);
}

class SpinGolden : public EngineFixture {};

TEST_F(SpinGolden, SpinsReplayTheRecordedGames) {
    struct Case {
        uint64_t seed;
        int64_t balance; // sets the losing chance
        int32_t bet;
        int spins;
        uint64_t fingerprint;
    } cases[] = {
        {1, 10000, 80, 50000, 0x16c225a11b0110d1},     {2, 300000, 160, 30000, 0x571412b12d20283f},
        {3, 2000000, 2560, 30000, 0xb39755caec0d5c52}, {4, 20000000, 40960, 30000, 0x73f560b2bbd6abf9},
        {5, 10000, 100, 30000, 0x67e315ed055f916c}, // a bet that does not split evenly over the lines
        {6, 700000, 1280, 30000, 0xde034a5d42d8b974},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        Rec<V42_Data>() = V42_Data{};
        Rec<V42_Data>().MyCoins = c.balance;
        Rec<V42_Data>().TotalBet = c.bet;
        RunningContext().outcome.Seed(c.seed);
        Fingerprint f;
        for (int i = 0; i < c.spins; ++i) {
            Get_RollFrame(Rec<V42_Data>(), RunningContext().outcome);
            AddResults(f);
        }
        EXPECT_EQ(f.value(), c.fingerprint) << std::hex << "0x" << f.value();
    }
}

// Windows a spin rarely or never draws (sevens next to any symbol, every symbol anywhere), each
// evaluated on what the window before it left behind.
TEST_F(SpinGolden, AnyWindowEvaluatesAsRecorded) {
    RandomStream rng(77);
    Fingerprint f;
    Rec<V42_Data>().TotalBet = 80;
    for (int w = 0; w < 100000; ++w) {
        // Mostly a few symbols per window, so lines and whole windows come often.
        const int32_t spread = rng.Range(1, 11), base = rng.Range(0, 11 - spread);
        for (int32_t& cell : Rec<V42_Data>().RollFrame)
            cell = base + rng.Range(0, spread);
        if (w % 1000 == 0) Rec<V42_Data>().TotalBet = 8 * rng.Range(1, 5121) + rng.Range(0, 8);
        // Now and then any bet at all, so products that wrap in 32 bits are covered too.
        if (w % 3000 == 0) Rec<V42_Data>().TotalBet = rng.Range(INT32_MIN, INT32_MAX);
        Evaluate_RollFrame(Rec<V42_Data>());
        AddResults(f);
    }
    EXPECT_EQ(f.value(), 0x2869cbcbc4eaf12au) << std::hex << "0x" << f.value();
}
} // namespace
