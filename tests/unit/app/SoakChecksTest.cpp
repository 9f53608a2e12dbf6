#include "app/SoakChecks.h"
#include "bonus/Cs_LuckyBonusGame.h"
#include "platform/Engine.h"
#include "platform/HeadlessServices.h"
#include "platform/Layout.h"
#include "platform/Store.h"
#include "state/Credit.h"
#include "state/GsData.h"
#include "tests/unit/Records.h"
#include <gtest/gtest.h>

namespace {
// Stands in for a screen component: its state name tells the checks which screen is up.
struct FakeScreen : Component {
    // Keeps the pointer and not a copy, so the text must outlive the component; the tests pass
    // string literals.
    explicit FakeScreen(const char* name) : name(name) {}
    const char* StateName() const override { return name; }
    const char* name;
};

class SoakChecksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Back to the defaults, 10000 coins and 1 ticket, which the stored values in the tests
        // have to match.
        Rec<GsData>() = GsData{};
        auto lobby = layout::Screen("GameLobby");
        lobby->AddComponent<FakeScreen>("Cs_Lobby");
        // Gives the lobby a button that answers, without which the no-button check would report a
        // stuck screen in long runs.
        layout::AddButton(layout::Node(*lobby, "BTN_PlayV42", 0, 0, 100, 100), [] {});
        engine.scene().Add(std::move(lobby));
    }
    // Runs frames of 1/60 s; returns the failures' texts, each tagged with its kind.
    std::vector<std::string> Frames(int n) {
        std::vector<std::string> found;
        for (int i = 0; i < n; ++i) {
            // The engine is given the time since the start, not the length of a frame. The counter
            // is a member, so time runs on across calls: frame 90 is at 1.5 s.
            engine.Frame(double(++frame) / 60);
            for (const auto& f : checks.AfterFrame())
                found.push_back(std::string(SoakChecks::Name(f.kind)) + ": " + f.what);
        }
        return found;
    }
    HeadlessServices services;
    Engine engine{services.Services()};
    MemoryStore& store = services.store;
    SoakChecks checks{engine};
    long frame = 0;
};
} // namespace

TEST_F(SoakChecksTest, CreditMovedOutsideTheLedgerIsReportedOnceWithTheSums) {
    checks.Enable(SoakChecks::Payout, false); // a win with no game behind it: the ledger alone here
    RunningContext().prefs.SetString("V42_Credit", "10000");
    RunningContext().prefs.SetInt("V42_Tickets", 1);
    EXPECT_EQ(Frames(2), std::vector<std::string>{});
    AddCredit(Rec<Ledger>(), Rec<GsData>().MyCoins, 80, CreditKind::Bet);
    AddCredit(Rec<Ledger>(), Rec<GsData>().MyCoins, 300, CreditKind::Win);
    // 10000 - 80 + 300 = 10220, the same in the game, the ledger and the store, so the next 30
    // frames must report nothing.
    RunningContext().prefs.SetString("V42_Credit", "10220");
    EXPECT_EQ(Frames(30), std::vector<std::string>{});
    Rec<GsData>().MyCoins += 5000; // a bonus paid behind the ledger's back
    // The store follows the game to 15220, which leaves the ledger as the only one that disagrees.
    RunningContext().prefs.SetString("V42_Credit", "15220");
    const auto found = Frames(30);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0],
              "ledger: GsData.MyCoins is 15220, the ledger says 10220 = start 10000 - bets 80 + wins 300 + "
              "rewards 0 + bonuses 0: 5000 moved without going through AddCredit");
    Rec<GsData>().MyCoins = -1;
    const auto negative = Frames(1);
    // Other checks may object to the same value, so only the first failure is compared.
    ASSERT_FALSE(negative.empty());
    EXPECT_EQ(negative[0], "credit: GsData.MyCoins is -1");
}

TEST_F(SoakChecksTest, TheStoreMustHoldTheCreditWhileTheLobbyRests) {
    RunningContext().prefs.SetString("V42_Credit", "10000");
    RunningContext().prefs.SetInt("V42_Tickets", 1);
    EXPECT_EQ(Frames(30), std::vector<std::string>{});
    // Goes through the ledger, so the ticket sums agree and only the store, still at 1, is behind
    // the game's 3.
    AddTickets(Rec<Ledger>(), Rec<GsData>().MyTickets, 2);
    const auto found = Frames(30);
    ASSERT_EQ(found.size(), 1u); // once, not every frame
    EXPECT_EQ(found[0], "store: the lobby rests and the store differs: V42_Tickets stored 1, game 3;");
}

TEST_F(SoakChecksTest, OnlyAFlowStateThatDoesNotWaitForThePlayerHasABound) {
    RunningContext().prefs.SetString("V42_Credit", "10000");
    RunningContext().prefs.SetInt("V42_Tickets", 1);
    struct Case {
        const char* flow;
        bool stuck;
    } cases[] = {{"Pa_Play", false}, {"Pa_Roll", true}, {"Pa_Exit", true}};
    for (const auto& c : cases) {
        auto wheel = layout::Screen("LuckBonusGame");
        wheel->AddComponent<FakeScreen>("Cs_LuckyBonusGame");
        Rec<Cs_LuckyBonusGame::ClassState>().Play_PA = c.flow; // class-wide, as the wheel keeps it
        // Keeps a tappable button on the wheel, so that a failure can only come from the flow
        // state and not from the no-button check.
        layout::AddButton(layout::Node(*wheel, "MyBTN_Exit", 200, 200, 100, 100), [] {});
        GameObject& added = engine.scene().Add(std::move(wheel));
        // One second past the bound: with the 90 s named in the message, 5400 + 60 frames. A stuck
        // state must give one failure in all that time.
        const auto found = Frames(int(SoakChecks::kFlowBound * 60) + 60);
        EXPECT_EQ(found.size(), c.stuck ? 1u : 0u) << c.flow;
        if (c.stuck && !found.empty()) {
            EXPECT_EQ(found[0], "stuck: Cs_LuckyBonusGame.Play_PA has stayed \"" + std::string(c.flow) +
                                    "\" for more than 90 s");
        }
        engine.scene().Destroy(&added);
        // Lets a frame pass without the wheel before the next case adds its own; whatever this
        // frame reports is dropped.
        Frames(1);
    }
    // The state belongs to the class and outlives the wheels destroyed above, so it is set back by
    // hand, or later users would start in Pa_Exit.
    Rec<Cs_LuckyBonusGame::ClassState>().Play_PA = "Pa_Ini";
}

TEST_F(SoakChecksTest, AScreenWhereNoButtonAnswersIsStuckAfterItsBound) {
    RunningContext().prefs.SetString("V42_Credit", "10000");
    RunningContext().prefs.SetInt("V42_Tickets", 1);
    auto cover = layout::Screen("Cover"); // takes every tap and offers none
    cover->modal = true;
    cover->layer = 10;
    engine.scene().Add(std::move(cover));
    // Half a second past the bound, 630 frames for the 10 s in the message, and still a single
    // report.
    const auto found = Frames(int(SoakChecks::kNoButtonBound * 60) + 30);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], "stuck: no button answers a tap for more than 10 s");
}

// tools/soak reads these lines back: "WHAT: n of m (not reached: a, b)" and what follows "; ".
TEST_F(SoakChecksTest, CoverageNamesWhatTheRunDidNotReach) {
    RunningContext().prefs.SetString("V42_Credit", "10000");
    RunningContext().prefs.SetInt("V42_Tickets", 1);
    Frames(30);
    const auto lines = checks.Coverage();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "screens: 1 of 8 (not reached: loading, wheel, slot machine, double-up, pay table, "
                        "message box, full-screen ad); up lobby 100%");
    EXPECT_EQ(lines[2],
              "Cs_LuckyBonusGame.Play_PA: 0 of 5 (not reached: Pa_Play, Pa_Roll, Pa_Roll_1, Pa_Roll_2, "
              "Pa_Add)");
    EXPECT_EQ(lines[4],
              "rewards: 0 of 12 (not reached: lobby video, machine video, wheel ticket video, spin-count "
              "bonus, double-up won, double-up lost, wheel prize 1000, wheel prize 50000, wheel prize "
              "3000, wheel prize 30000, wheel prize 5000, wheel prize 10000)");
    EXPECT_FALSE(checks.CoveredAll());
}
