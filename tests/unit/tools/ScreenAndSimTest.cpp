// The screen and the math tool play the machine's rules through the same functions: the same
// forced windows played on the slot machine screen and in slot-sim's session leave the same
// jackpots and fever counters.
#include "Session.h"
#include "platform/EngineContext.h"
#include "tests/unit/Records.h"
#include "tests/unit/slot/SlotFixture.h"
#include <initializer_list>
#include <vector>

namespace {
// Scripted draws of whole spins, as the outcome stream takes them.
using Draws = std::vector<int64_t>;
const Draws kFeverLine = {499, 149, 99, 0, 0, 0, 3, 6, 9, 15, 18, 20}; // three 0s: the first counter
const Draws kNineThrees = {0, 50, 3};                                  // a whole window: the main jackpot
const Draws kLosing = {499, 149, 0, 0, 1, 3, 5, 8, 1, 5, 0, 3, 0, 1};

struct Outcome {
    int64_t jpAll, jpBlue, jpRed, jpFever;
    int32_t fever1, fever2;
    bool operator==(const Outcome&) const = default;
};
Outcome Of(const V42_Data& v) {
    return {v.Jp_AllScore, v.Jp_777Blue, v.Jp_777Red, v.Jp_Fever, v.Fever_01, v.Fever_02};
}
void PrintTo(const Outcome& o, std::ostream* os) {
    *os << "jackpots " << o.jpAll << "/" << o.jpBlue << "/" << o.jpRed << "/" << o.jpFever << ", fever "
        << o.fever1 << "/" << o.fever2;
}

Outcome PlayedBySim(const std::vector<Draws>& games) {
    HeadlessServices services;
    Engine engine(services.Services());
    EngineContext& game = engine.context();
    for (const Draws& d : games)
        for (int64_t x : d)
            game.outcome.Queue(x);
    SimConfig config; // bet 80 from 10,000, jackpot growth, both jackpot steps, fever
    config.followBalance = true;
    Session session(config, game.session.Get<V42_Data>(), game.outcome);
    session.Play(static_cast<int64_t>(games.size()), nullptr);
    EXPECT_EQ(game.outcome.QueueError(), "");
    return Of(game.session.Get<V42_Data>());
}

class ScreenAndSim : public SlotFixture {
  protected:
    Outcome PlayedOnScreen(const std::vector<Draws>& games) {
        Open();
        for (const Draws& d : games) {
            for (int64_t x : d)
                RunningContext().outcome.Queue(x);
            Click(screen->MyBTN_Spin);
            EXPECT_EQ(Rec<Cs_PlayV42::ClassState>().Play_PA, "PA_Roll");
            for (int i = 0; i < 20 * 60 && Rec<Cs_PlayV42::ClassState>().Play_PA != "PA_PlayGame"; ++i) {
                if (Rec<Cs_PlayV42::ClassState>().Play_PA == "PA_Compare")
                    Click(screen->MyBTN_Score); // take the win
                if (screen->Tip->activeSelf()) Click(screen->Cs_Tip->Btn_OK->GetComponent<::Button>());
                Frames(1);
            }
            EXPECT_EQ(Rec<Cs_PlayV42::ClassState>().Play_PA, "PA_PlayGame");
        }
        Frames(120); // the last units of the bets' shares
        return Of(Rec<V42_Data>());
    }
};

TEST_F(ScreenAndSim, TheSameWindowsLeaveTheSameJackpotsAndFeverCounters) {
    const std::vector<Draws> games = {kFeverLine, kLosing, kNineThrees, kFeverLine, kFeverLine, kLosing};
    const Outcome sim = PlayedBySim(games);
    EXPECT_EQ(PlayedOnScreen(games), sim);
    EXPECT_EQ(sim.fever1, 3);
    EXPECT_LT(sim.jpAll, 15880); // the nine 3s paid the main jackpot
    EXPECT_EQ(sim.jpBlue, 25880 + 6 * 80 / 100) << ::testing::PrintToString(sim);
}
} // namespace
