#pragma once
#include "platform/Engine.h"
#include "ads/AdmobInfo.h"
#include "ads/VideoAdsInfo.h"
#include "platform/Audio.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "slot/Cs_PlayV42.h"
#include "state/V42_Data.h"
#include "tests/unit/shell/ShellFixture.h"
#include <string>

// The slot machine screen opened from its template on a fresh store, as the lobby opens it.
class SlotFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        V42_Data::Reset();
        AdmobInfo::Reset();
        VideoAdsInfo::Reset();
        Cs_PlayV42::Play_PA = "PA_Init";
        RunningContext().outcome.ClearQueue();
        RunningContext().outcome.ClearQueueError();
    }
    void TearDown() override {
        EXPECT_EQ(RunningContext().outcome.QueueError(), "");
        RunningContext().outcome.ClearQueue();
        ShellFixture::TearDown();
    }
    void Open(bool english = true) {
        GsData::LanguageMode = english ? 1 : 0;
        root = Instantiate(english ? "vorn42/Prefabs/PlayV42_En" : "vorn42/Prefabs/PlayV42");
        ASSERT_NE(root, nullptr);
        screen = root->GetComponent<Cs_PlayV42>();
        Frames(2);  // first frame: PA_InitGame; second: its step
    }
    // Frames until the flow reaches `state`, at most `seconds` of engine time.
    bool RunUntil(const std::string& state, double seconds = 10) {
        for (int i = 0; i < int(seconds * 60) && Cs_PlayV42::Play_PA != state; ++i) Frames(1);
        return Cs_PlayV42::Play_PA == state;
    }
    void Click(::Button* b) {
        engine.ClickButton(b);
        Frames(1);
    }
    // The whole-window example: the draws that give nine 3s.
    static void QueueNineThrees() {
        for (int64_t d : {0, 50, 3}) RunningContext().outcome.Queue(d);
    }
    // Spins the nine 3s and waits for the score and double-up buttons.
    void SpinToChoice() {
        QueueNineThrees();
        Click(screen->MyBTN_Spin);
        ASSERT_TRUE(RunUntil("PA_Compare"));
    }

    GameObject* root = nullptr;
    Cs_PlayV42* screen = nullptr;
};
