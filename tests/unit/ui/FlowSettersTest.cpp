#include "ui/FlowSetters.h"
#include "bonus/Cs_LuckyBonusGame.h"
#include "platform/Log.h"
#include "platform/StateWriter.h"
#include "slot/Cs_PlayV42.h"
#include <gtest/gtest.h>

// The message box reaches the two class-wide flows only through what the screens registered.
TEST(FlowSetters, ReachTheRegisteredScreensAndLogAnUnknownOne) {
    Log::SetEcho(false);
    const std::string slotWas = Cs_PlayV42::Play_PA, wheelWas = Cs_LuckyBonusGame::Play_PA;
    FlowSetters::ChangePlayFlow("Cs_PlayV42", "PA_PlayGame");
    FlowSetters::ChangePlayFlow("Cs_LuckyBonusGame", "Pa_Play");
    EXPECT_EQ(Cs_PlayV42::Play_PA, "PA_PlayGame");
    EXPECT_EQ(Cs_LuckyBonusGame::Play_PA, "Pa_Play");
    const size_t mark = Log::Lines().size();
    FlowSetters::ChangePlayFlow("Cs_Nowhere", "PA_Ads");
    ASSERT_EQ(Log::Lines().size(), mark + 1);
    EXPECT_TRUE(Log::Lines().back().error);
    StateWriter w;
    StateRegistry::WriteAll(w);
    const std::string* screens = w.Find("FlowSetters.screens");
    ASSERT_NE(screens, nullptr);
    EXPECT_NE(screens->find("\"Cs_PlayV42\""), std::string::npos);
    EXPECT_NE(screens->find("\"Cs_LuckyBonusGame\""), std::string::npos);
    Cs_PlayV42::Play_PA = slotWas;
    Cs_LuckyBonusGame::Play_PA = wheelWas;
    Log::SetEcho(true);
}
