/*
 * Sets the play flow of two screens by their class name and reads the result back from each
 * screen's own record. A name that no screen registered must add one error line to the log, and
 * the state must list both registered names.
 */
#include "ui/FlowSetters.h"
#include "bonus/Cs_LuckyBonusGame.h"
#include "platform/HeadlessServices.h"
#include "platform/Log.h"
#include "platform/StateWriter.h"
#include "slot/Cs_PlayV42.h"
#include "tests/unit/Records.h"
#include <gtest/gtest.h>

// The message box reaches the two class-wide flows only through what the screens registered.
TEST(FlowSetters, ReachTheRegisteredScreensAndLogAnUnknownOne) {
    Log::SetEcho(false);
    HeadlessServices services;
    Engine engine(services.Services());
    FlowSetters::ChangePlayFlow(RunningContext(), "Cs_PlayV42", "PA_PlayGame");
    FlowSetters::ChangePlayFlow(RunningContext(), "Cs_LuckyBonusGame", "Pa_Play");
    EXPECT_EQ(Rec<Cs_PlayV42::ClassState>().Play_PA, "PA_PlayGame");
    EXPECT_EQ(Rec<Cs_LuckyBonusGame::ClassState>().Play_PA, "Pa_Play");
    // Taken after the two valid changes, so only what the unknown name logs is counted.
    const size_t mark = Log::Lines().size();
    FlowSetters::ChangePlayFlow(RunningContext(), "Cs_Nowhere", "PA_Ads");
    ASSERT_EQ(Log::Lines().size(), mark + 1);
    EXPECT_TRUE(Log::Lines().back().error);
    StateWriter w;
    StateRegistry::WriteAll(RunningContext(), w);
    const std::string* screens = w.Find("FlowSetters.screens");
    ASSERT_NE(screens, nullptr);
    // The quotes are part of the search, so a longer name containing this one does not match.
    EXPECT_NE(screens->find("\"Cs_PlayV42\""), std::string::npos);
    EXPECT_NE(screens->find("\"Cs_LuckyBonusGame\""), std::string::npos);
    Log::SetEcho(true);
}
