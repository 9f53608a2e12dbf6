#include "platform/Flow.h"
#include "platform/Log.h"
#include <gtest/gtest.h>
#include <vector>

namespace {
// A screen of three states: one that steps, one that waits, one whose step moves on.
struct Screen {
    FlowState<Screen> state{"Idle"};
    int ticks = 0;
    void Tick() { ++ticks; }
    void Leave() { Flow().Change(state, "Idle"); }
    static const FlowTable<Screen>& Flow() {
        static constexpr FlowStep<Screen> steps[] = {
            {"Idle"}, {"Busy", &Screen::Tick}, {"Done", &Screen::Leave}};
        static constexpr FlowTable<Screen> table{"Test: ", steps};
        return table;
    }
};
} // namespace

TEST(Flow, ChangeLogsOldToNewAndAnUnknownStateAsAnError) {
    Log::SetEcho(false);
    Screen s;
    const size_t mark = Log::Lines().size();
    Screen::Flow().Change(s.state, "Busy");
    Screen::Flow().Change(s.state, "Bsy");
    Log::SetEcho(true);
    const auto lines = Log::Since(mark);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "Test: Idle-->Busy");
    EXPECT_FALSE(lines[0].error);
    EXPECT_EQ(lines[1].text, "Test: Busy-->Bsy");
    EXPECT_TRUE(lines[2].error);
    EXPECT_EQ(lines[2].text, "Test: no such state: \"Bsy\"");
    EXPECT_EQ(s.state, "Bsy"); // the change is made all the same: the rules' states are not ours to refuse
}

TEST(Flow, RunStepsOnlyTheCurrentStatesStep) {
    Log::SetEcho(false);
    Screen s;
    const auto& flow = Screen::Flow();
    const struct {
        const char* state;
        int ticks;
        const char* after;
    } cases[] = {{"Idle", 0, "Idle"}, {"Busy", 1, "Busy"}, {"Done", 0, "Idle"}, {"Nowhere", 0, "Nowhere"}};
    for (const auto& c : cases) {
        s.state = c.state;
        s.ticks = 0;
        flow.Run(s, s.state);
        EXPECT_EQ(s.ticks, c.ticks) << c.state;
        EXPECT_EQ(s.state, c.after) << c.state;
    }
    Log::SetEcho(true);
}

// The step is found when the state is set, by a change or by name, and kept with it.
TEST(Flow, AStateKeepsTheStepItsNameHas) {
    Log::SetEcho(false);
    Screen s;
    const auto steps = Screen::Flow().steps();
    EXPECT_EQ(s.state.step(), &steps[0]);
    Screen::Flow().Change(s.state, "Busy");
    EXPECT_EQ(s.state.step(), &steps[1]);
    s.state = "Done";
    EXPECT_EQ(s.state.step(), &steps[2]);
    s.state = "Nowhere";
    EXPECT_FALSE(s.state.known());
    EXPECT_EQ(s.state, "Nowhere");
    EXPECT_EQ(s.state.name(), "Nowhere");
    Log::SetEcho(true);
}
