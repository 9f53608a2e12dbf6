// Two games in one process: each engine owns its session, so two engines played side by side
// give what each gives alone.
#include "engine/Outcome.h"
#include "platform/Engine.h"
#include "platform/HeadlessServices.h"
#include "state/Credit.h"
#include "state/GsData.h"
#include "state/V42_Data.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {
// What a spin leaves behind, folded into one number (FNV-1a).
struct Trace {
    uint64_t hash = 0xCBF29CE484222325ull;
    void Add(int64_t x) {
        hash ^= static_cast<uint64_t>(x);
        hash *= 0x100000001B3ull;
    }
    void AddSpin(const V42_Data& v) {
        for (int32_t cell : v.RollFrame)
            Add(cell);
        Add(v.WinScoreNum);
        Add(v.Jp_AllScore);
        Add(v.NoWin_Cnt);
        Add(v.Frame_Kind);
    }
};

struct Game {
    explicit Game(uint64_t seed)
        : engine(services.Services(seed)), v(engine.context().session.Get<V42_Data>()) {
        v.TotalBet = 80;
    }
    void Spin() {
        Get_RollFrame(v, engine.context().outcome);
        trace.AddSpin(v);
    }
    HeadlessServices services;
    Engine engine;
    V42_Data& v;
    Trace trace;
};

constexpr int kSpins = 3000;

uint64_t Alone(uint64_t seed) {
    Game game(seed);
    for (int i = 0; i < kSpins; ++i)
        game.Spin();
    return game.trace.hash;
}

TEST(GameSession, TwoEnginesPlayDifferentSeedsSideBySideAsEachPlaysAlone) {
    const uint64_t first = Alone(7), second = Alone(11);
    ASSERT_NE(first, second);

    auto a = std::make_unique<Game>(7);
    auto b = std::make_unique<Game>(11);
    for (int i = 0; i < kSpins; ++i) {
        a->Spin();
        b->Spin();
    }
    EXPECT_EQ(a->trace.hash, first);
    EXPECT_EQ(b->trace.hash, second);
}

TEST(GameSession, EachEngineHasRecordsOfItsOwnFromTheirInitialValues) {
    HeadlessServices one, two;
    Engine a(one.Services()), b(two.Services());
    GsData& ga = a.context().session.Get<GsData>();
    ga.MyCoins = 5;
    a.context().session.Get<V42_Data>().Jp_AllScore = 1;
    EXPECT_EQ(b.context().session.Get<GsData>().MyCoins, 10000);
    EXPECT_EQ(b.context().session.Get<V42_Data>().Jp_AllScore, 15880);
    EXPECT_EQ(&a.context().session.Get<GsData>(), &ga);     // one instance per engine
    EXPECT_EQ(b.context().session.Find<Ledger>(), nullptr); // made on first use only
}
} // namespace
