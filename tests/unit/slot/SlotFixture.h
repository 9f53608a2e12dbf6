#pragma once
#include "ads/AdmobInfo.h"
#include "ads/VideoAdsInfo.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "slot/Cs_PlayV42.h"
#include "state/Credit.h"
#include "state/V42_Data.h"
#include "tests/unit/Records.h"
#include "tests/unit/shell/ShellFixture.h"
#include "ui/Cs_MsgTip.h"
#include <string>

// The slot machine screen opened from its template on a fresh store, as the lobby opens it.
class SlotFixture : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Rec<Cs_PlayV42::ClassState>().Play_PA = "PA_Init";
        Rec<Cs_PlayV42::ClassState>().ExitFrom_PA = "";
    }
    void TearDown() override {
        EXPECT_EQ(RunningContext().outcome.QueueError(), "");
        ShellFixture::TearDown();
    }
    void Open(bool english = true) {
        Rec<GsData>().LanguageMode = english ? 1 : 0;
        root = Instantiate(english ? "vorn42/Prefabs/PlayV42_En" : "vorn42/Prefabs/PlayV42");
        ASSERT_NE(root, nullptr);
        screen = root->GetComponent<Cs_PlayV42>();
        Frames(2); // first frame: PA_InitGame; second: its step
    }
    // Frames until the flow reaches `state`, at most `seconds` of engine time.
    bool RunUntil(const std::string& state, double seconds = 10) {
        for (int i = 0; i < int(seconds * 60) && Rec<Cs_PlayV42::ClassState>().Play_PA != state; ++i)
            Frames(1);
        return Rec<Cs_PlayV42::ClassState>().Play_PA == state;
    }
    void Click(::Button* b) {
        engine.ClickButton(b);
        Frames(1);
    }
    // The whole-window example: the draws that give nine 3s.
    static void QueueNineThrees() {
        for (int64_t d : {0, 50, 3})
            RunningContext().outcome.Queue(d);
    }
    // An ordinary window whose middle row is three 0s: a line that feeds the first fever counter.
    static void QueueFeverLine() {
        for (int64_t d : {499, 149, 99, 0, 0, 0, 3, 6, 9, 15, 18, 20})
            RunningContext().outcome.Queue(d);
    }
    // The nine 3s taken with the second fever counter full: ten free games follow.
    void TakeWinWithFeverFull() {
        Rec<V42_Data>().Fever_02 = 3;
        SpinToChoice();
        Click(screen->MyBTN_Score);
    }
    // The draws of a window that wins nothing.
    static void QueueLosingSpin() {
        for (int64_t d : {499, 149, 0, 0, 1, 3, 5, 8, 1, 5, 0, 3, 0, 1})
            RunningContext().outcome.Queue(d);
    }
    // One paid game that wins nothing, played to its end.
    void PlayLosingGame() {
        QueueLosingSpin();
        Click(screen->MyBTN_Spin);
        ASSERT_EQ(Rec<Cs_PlayV42::ClassState>().Play_PA, "PA_Roll");
        ASSERT_TRUE(RunUntil("PA_InitGame"));
        Frames(1);
    }
    // The exit button answered with GO; the lobby it opens is closed again, so a test can open
    // the machine anew as a player coming back would.
    void LeaveToLobby() {
        screen->Fun_MyBtn_GameExit();
        Click(screen->Cs_Tip->Btn_GO->GetComponent<::Button>());
        Frames(1);
        engine.scene().DestroyAll();
        Frames(1);
        screen = nullptr;
    }
    // The credit is what the game's own credit changes add up to.
    void ExpectLedgerExact(int64_t start = 10000) {
        EXPECT_EQ(Rec<V42_Data>().MyCoins, start + Rec<Ledger>().Net())
            << "bets " << Rec<Ledger>().Bets << " wins " << Rec<Ledger>().Wins << " rewards "
            << Rec<Ledger>().Rewards << " bonuses " << Rec<Ledger>().Bonuses;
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
