// The soak checks that follow each payout to its outcome, on the real machine and wheel: a fault
// put in by hand while a game or a spin runs must be reported, by its kind and in its words,
// and a fair game or spin must report nothing.
#include "app/SoakPayouts.h"
#include "app/SoakChecks.h"
#include "engine/Outcome.h"
#include "platform/Store.h"
#include "state/MyTools.h"
#include "tests/unit/shell/LobbyFixture.h"
#include "tests/unit/slot/SlotFixture.h"
#include <functional>

namespace {
// Runs frames with the soak checks after each, and keeps what they found as "kind: what".
template <class Fixture> class Checked : public Fixture {
  protected:
    void Checks(int n) {
        for (int i = 0; i < n; ++i) {
            this->engine.Step(1.0 / 60);
            for (const auto& f : checks.AfterFrame())
                found.push_back(std::string(SoakChecks::Name(f.kind)) + ": " + f.what);
        }
    }
    void Tap(Button* b) {
        this->engine.ClickButton(b);
        Checks(1);
    }
    // Checks frames while `flow` holds `state`, at most `max`.
    void ChecksWhile(const std::string& flow, const std::string& state, int max = 2000) {
        for (int n = 0; flow == state && n < max; ++n)
            Checks(1);
    }
    // The first failure found ("" for none).
    std::string First() const { return found.empty() ? "" : found.front(); }
    SoakChecks checks{this->engine};
    std::vector<std::string> found;
};

// A fault put in by hand where a flow state holds, and the first failure it must cause.
struct FaultCase {
    const char* name;
    const char* state;
    std::function<void()> fault;
    const char* expected; // "" for a fair game or spin
};

class MachinePayouts : public Checked<SlotFixture> {
  protected:
    void SetUp() override {
        Checked<SlotFixture>::SetUp();
        // The checks count from the first lobby on; the machine stands in for it here.
        RunningContext().prefs.SetString("V42_Credit", "10000");
        RunningContext().prefs.SetInt("V42_Tickets", 1);
        Open();
        auto lobby = std::make_unique<GameObject>("GameLobby");
        engine.scene().Add(std::move(lobby));
        Checks(2);
    }
    // The nine 3s (a whole window: its rate times the bet and the main jackpot, twice) taken at once, then a
    // losing game drawn, which closes the first game's account; `fault` runs in every frame of the state it
    // names.
    void PlayWinThenLose(const std::string& faultState, const std::function<void()>& fault) {
        QueueNineThrees();
        Tap(screen->MyBTN_Spin);
        for (int n = 0; n < 600 && Rec<Cs_PlayV42::ClassState>().Play_PA != "PA_Compare"; ++n) {
            if (Rec<Cs_PlayV42::ClassState>().Play_PA == faultState) fault();
            Checks(1);
        }
        Tap(screen->MyBTN_Score);
        for (int n = 0; n < 600 && Rec<Cs_PlayV42::ClassState>().Play_PA != "PA_PlayGame"; ++n) {
            if (Rec<Cs_PlayV42::ClassState>().Play_PA == faultState) fault();
            Checks(1);
        }
        QueueLosingSpin();
        Tap(screen->MyBTN_Spin);
        ChecksWhile(Rec<Cs_PlayV42::ClassState>().Play_PA, "PA_Roll");
        Checks(2);
    }
};

TEST_F(MachinePayouts, AGameMustPayWhatItsWindowWonNoMoreNoLess) {
    const FaultCase cases[] = {
        {"fair", "", [] {}, ""},
        // One credit more at the count-up's last frame, through the ledger: only the outcome sees it.
        {"a win paid +1", "PA_AddCoin",
         [] {
             static bool once = false;
             if (!once) AddCredit(Rec<Ledger>(), Rec<V42_Data>().MyCoins, 1, CreditKind::Win), once = true;
         },
         "payout: a game that won 7379 paid 7380 by the time the next game was drawn"},
        {"a win counted larger after the stop", "PA_ShowWin", [] { Rec<V42_Data>().WinScoreNum = 50000; },
         "payout: the win changed from 7380 to 50000 in PA_ShowWin"}, // the jackpot exact to the unit
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        found.clear();
        PlayWinThenLose(c.state, c.fault);
        EXPECT_EQ(First(), c.expected);
        RunningContext().outcome.ClearQueue();
        // The next case starts from a game at rest, as the checks now see it.
        for (int n = 0; n < 600 && Rec<Cs_PlayV42::ClassState>().Play_PA != "PA_PlayGame"; ++n)
            Checks(1);
        found.clear();
    }
}

TEST_F(MachinePayouts, TheBetIsStoredWhileTheReelsTurn) {
    QueueLosingSpin();
    Tap(screen->MyBTN_Spin);
    ASSERT_EQ(Rec<Cs_PlayV42::ClassState>().Play_PA, "PA_Roll");
    RunningContext().prefs.SetString("V42_Credit", "10000"); // the bet taken, the store as before
    Checks(int(SoakChecks::kFullScanFrames));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], "store: the reels turn and the store differs: V42_Credit stored 10000, game 9920;");
}

TEST(SoakPayoutsWindow, TheRulesOneByOnePayWhatTheDrawEvaluatedWithoutTheJackpots) {
    // Random windows at every bet the machine offers; the fast evaluation is what a spin runs.
    uint64_t x = 12345;
    for (int n = 0; n < 2000; ++n) {
        V42_Data v;
        for (int32_t& cell : v.RollFrame) {
            x = x * 6364136223846793005ULL + 1442695040888963407ULL;
            cell = int32_t((x >> 33) % 10);
        }
        v.TotalBet = 80 << (n % 6);
        int32_t whole = -1;
        const int64_t pays = SoakPayouts::WindowPays(v, whole);
        Evaluate_RollFrame(v);
        EXPECT_EQ(v.LineWin[9], whole);
        if (whole == 0) {
            EXPECT_EQ(pays, v.WinScoreNum) << n;
        } else {
            EXPECT_EQ(pays, int64_t{V42_Data::Rate_All[whole - 1]} * v.TotalBet) << n;
        }
    }
}

class WheelPayouts : public Checked<LobbyFixture> {
  protected:
    void SetUp() override {
        Checked<LobbyFixture>::SetUp();
        RunningContext().prefs.SetString("V42_Credit", "10000");
        RunningContext().prefs.SetInt("V42_Tickets", 3);
        Rec<GsData>().MyTickets = 3;
        OpenLobby();
        wheel = Wheel() ? Wheel() : OpenWheel();
        ASSERT_NE(wheel, nullptr);
        Checks(3);
    }
    // Spins onto the 1000 sector and runs to the wheel's rest; `fault` runs once in `state`.
    void SpinFor1000(const std::string& state, const std::function<void()>& fault) {
        RunningContext().outcome.Queue(0);
        bool done = false;
        const auto act = [&] {
            if (!done && Rec<Cs_LuckyBonusGame::ClassState>().Play_PA == state) fault(), done = true;
        };
        engine.ClickButton(wheel->MyBTN_Spin);
        Checks(1);
        act();
        for (int n = 0; n < 1000 && Rec<Cs_LuckyBonusGame::ClassState>().Play_PA != "Pa_Play"; ++n) {
            act();
            Checks(1);
        }
        // The next spin closes this one's account.
        RunningContext().outcome.Queue(0);
        Tap(wheel->MyBTN_Spin);
        Checks(int(SoakChecks::kFullScanFrames));
    }
    Cs_LuckyBonusGame* wheel = nullptr;
};

TEST_F(WheelPayouts, ASpinTakesOneTicketAndPaysItsSectorsPrize) {
    const FaultCase cases[] = {
        {"fair", "", [] {}, ""},
        {"the spin took no ticket", "Pa_Roll",
         [] {
             AddTickets(Rec<Ledger>(), Rec<GsData>().MyTickets, 1); // the ticket given back, the ledger told
             RunningContext().prefs.SetInt("V42_Tickets", Rec<GsData>().MyTickets);
         },
         "tickets: the tickets moved by 1 with no spin or ticket video"},
        {"a ticket given behind the ledger's back", "Pa_Roll_1", [] { Rec<GsData>().MyTickets += 1; },
         "tickets: GsData.MyTickets is 3, the ledger says 2 = start 3 + tickets -1: 1 moved without going "
         "through AddTickets"},
        {"a prize paid +1", "Pa_Add",
         [] { AddCredit(Rec<Ledger>(), Rec<GsData>().MyCoins, 1, CreditKind::Win); },
         "payout: a wheel spin on sector 0 (prize 1000) paid 1001"},
        {"the spent ticket not stored", "Pa_Roll_1", [] { RunningContext().prefs.SetInt("V42_Tickets", 3); },
         "store: the wheel turns and the store differs: V42_Tickets stored 3, game 2;"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        found.clear();
        SpinFor1000(c.state, c.fault);
        EXPECT_EQ(First(), c.expected);
        // Back to a wheel at rest with three tickets, stored, for the next case.
        for (int n = 0; n < 1000 && Rec<Cs_LuckyBonusGame::ClassState>().Play_PA != "Pa_Play"; ++n)
            Checks(1);
        AddTickets(Rec<Ledger>(), Rec<GsData>().MyTickets, 3 - Rec<GsData>().MyTickets);
        RunningContext().prefs.SetInt("V42_Tickets", 3);
        MyTools::SetLong(RunningContext().prefs, "V42_Credit", Rec<GsData>().MyCoins);
        Checks(int(SoakChecks::kFullScanFrames));
        found.clear();
    }
}
} // namespace
