/*
 * Drives the message box by itself: it is built on a bare screen, opened through Show(), and
 * answered by clicks or keys. The box passes its answer on by moving the static Play_PA of the
 * slot machine or of the wheel, so the tests set both to a resting state and read them after the
 * frame that handles the input. The last test steps a blinker on an object of its own instead.
 */
#include "bonus/Cs_LuckyBonusGame.h"
#include "platform/Layout.h"
#include "shell/Cs_AniOnOff.h"
#include "shell/Cs_MsgTip.h"
#include "slot/Cs_PlayV42.h"
#include "tests/unit/shell/ShellFixture.h"

namespace {
class MsgTipTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        auto root = layout::Screen("Screen");
        // Both pointers are taken before the screen moves into the scene. The move hands over
        // ownership only, so they stay valid until the scene is cleared.
        panel = &BuildMsgTip(*root, &tip);
        engine.scene().Add(std::move(root));
        Cs_PlayV42::Play_PA = "PA_PlayGame";
        Cs_LuckyBonusGame::Play_PA = "Pa_Play";
        Frames(1);
    }
    void Show(const std::string& no, const std::string& go, const std::string& ok, const std::string& mode) {
        // An answered box is left inactive, so it has to be switched on again for each new text.
        panel->SetActive(true);
        tip->SetText("message", no, go, ok, mode);
    }
    GameObject* panel = nullptr;
    Cs_MsgTip* tip = nullptr;
};
} // namespace

TEST_F(MsgTipTest, EmptyLabelsHideTheirButtons) {
    tip->Tx_NoteLeft->SetText("stale");
    Show("", "", "OK", "Nothing");
    EXPECT_TRUE(tip->Btn_OK->activeSelf());
    EXPECT_FALSE(tip->Btn_GO->activeSelf());
    EXPECT_FALSE(tip->Btn_NO->activeSelf());
    EXPECT_EQ(tip->Tx_NoteLeft->text(), "");
    EXPECT_EQ(tip->Tx_Note->text(), "message");
    Show("No", "Yes", "", "ShowAD");
    EXPECT_FALSE(tip->Btn_OK->activeSelf());
    EXPECT_TRUE(tip->Btn_GO->activeSelf());
    EXPECT_EQ(tip->Tx_GO->text(), "Yes");
    EXPECT_EQ(tip->Tx_NO->text(), "No");
    EXPECT_EQ(tip->Tx_OK->text(), "OK");  // a hidden button keeps its old label
    Show(" ", "", "", "Nothing");           // a single blank is a label
    EXPECT_TRUE(tip->Btn_NO->activeSelf());
}

TEST_F(MsgTipTest, ButtonsMoveTheFlowTheModeSelects) {
    // A value equal to the resting state means that flow was left alone. ShowAD is the split case:
    // GO moves the wheel, OK moves the slot machine. An unknown mode moves neither but still
    // closes the box.
    struct Case {
        const char* mode;
        char button;
        const char* slot;
        const char* wheel;
    } cases[] = {
        {"ShowAD", 'G', "PA_PlayGame", "PA_Ads"},     {"ShowAD", 'O', "PA_Ads_Wait01", "Pa_Play"},
        {"ShowAD", 'N', "PA_PlayGame", "Pa_Play"},    {"GoLobby", 'G', "PA_GoLobby", "Pa_Play"},
        {"GoLobby", 'O', "PA_PlayGame", "Pa_Play"},   {"GoLobby", 'N', "PA_PlayGame", "Pa_Play"},
        {"Nothing", 'G', "PA_PlayGame", "Pa_Play"},   {"Whatever", 'O', "PA_PlayGame", "Pa_Play"},
    };
    for (const auto& c : cases) {
        Cs_PlayV42::Play_PA = "PA_PlayGame";
        Cs_LuckyBonusGame::Play_PA = "Pa_Play";
        Show("No", "Yes", "OK", c.mode);
        GameObject* b = c.button == 'G' ? tip->Btn_GO : c.button == 'O' ? tip->Btn_OK : tip->Btn_NO;
        engine.ClickButton(b->GetComponent<Button>());
        Frames(1);
        EXPECT_EQ(Cs_PlayV42::Play_PA, c.slot) << c.mode << " " << c.button;
        EXPECT_EQ(Cs_LuckyBonusGame::Play_PA, c.wheel) << c.mode << " " << c.button;
        EXPECT_FALSE(panel->activeSelf()) << c.mode << " " << c.button;
    }
}

TEST_F(MsgTipTest, EnterPressesOnlyTheVisibleOkButton) {
    // In GoLobby mode a press on GO would set PA_GoLobby, so the unchanged state shows that
    // neither key reached it.
    Show("No", "Yes", "", "GoLobby");
    engine.PressKey(Key::Escape);  // Escape answers NO
    Frames(1);
    EXPECT_EQ(Cs_PlayV42::Play_PA, "PA_PlayGame");
    EXPECT_FALSE(panel->activeSelf());
    Frames(1);
    engine.PressKey(Key::Enter);  // box closed: nothing to press
    Frames(1);
    EXPECT_EQ(Cs_PlayV42::Play_PA, "PA_PlayGame");
}

TEST_F(MsgTipTest, BlinkerTogglesOnTheFirstFrameAfter03Seconds) {
    auto& root = engine.scene().CreateRoot("Blinky");
    auto& star = root.AddChild("Star");
    star.SetActive(false);  // the blinker's first toggle shows it
    auto& blink = root.AddComponent<Cs_AniOnOff>();
    blink.Obj = &star;
    Frames(1);  // Start: the timer begins here
    int toggles = 0;
    bool last = star.activeSelf();
    // 180 frames hold 9 toggles at 19 frames each (171) or 10 at 18 (180), so the limits allow for
    // rounding around 0.3 s.
    for (int i = 0; i < 60 * 3; ++i) {
        Frames(1);
        if (star.activeSelf() != last) ++toggles, last = star.activeSelf();
    }
    // every 19 frames (18 frames are 0.3 s, not more than it)
    EXPECT_GE(toggles, 9);
    EXPECT_LE(toggles, 10);
}
