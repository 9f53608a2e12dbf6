#include "bonus/Cs_LuckyBonusGame.h"
#include "platform/Layout.h"
#include "shell/Cs_AniOnOff.h"
#include "slot/Cs_PlayV42.h"
#include "tests/unit/Records.h"
#include "tests/unit/shell/ShellFixture.h"
#include "ui/Cs_MsgTip.h"

namespace {
class MsgTipTest : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        auto root = layout::Screen("Screen");
        panel = &BuildMsgTip(*root, &tip);
        engine.scene().Add(std::move(root));
        Rec<Cs_PlayV42::ClassState>().Play_PA = "PA_PlayGame";
        Rec<Cs_LuckyBonusGame::ClassState>().Play_PA = "Pa_Play";
        Frames(1);
    }
    void Show(const std::string& no, const std::string& go, const std::string& ok, const std::string& mode) {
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
    EXPECT_EQ(tip->Tx_OK->text(), "OK"); // a hidden button keeps its old label
    Show(" ", "", "", "Nothing");        // a single blank is a label
    EXPECT_TRUE(tip->Btn_NO->activeSelf());
}

TEST_F(MsgTipTest, ButtonsMoveTheFlowTheModeSelects) {
    struct Case {
        const char* mode;
        char button;
        const char* slot;
        const char* wheel;
    } cases[] = {
        {"ShowAD", 'G', "PA_PlayGame", "PA_Ads"},   {"ShowAD", 'O', "PA_Ads_Wait01", "Pa_Play"},
        {"ShowAD", 'N', "PA_PlayGame", "Pa_Play"},  {"GoLobby", 'G', "PA_GoLobby", "Pa_Play"},
        {"GoLobby", 'O', "PA_PlayGame", "Pa_Play"}, {"GoLobby", 'N', "PA_PlayGame", "Pa_Play"},
        {"Nothing", 'G', "PA_PlayGame", "Pa_Play"}, {"Whatever", 'O', "PA_PlayGame", "Pa_Play"},
    };
    for (const auto& c : cases) {
        Rec<Cs_PlayV42::ClassState>().Play_PA = "PA_PlayGame";
        Rec<Cs_LuckyBonusGame::ClassState>().Play_PA = "Pa_Play";
        Show("No", "Yes", "OK", c.mode);
        GameObject* b = c.button == 'G' ? tip->Btn_GO : c.button == 'O' ? tip->Btn_OK : tip->Btn_NO;
        engine.ClickButton(b->GetComponent<Button>());
        Frames(1);
        EXPECT_EQ(Rec<Cs_PlayV42::ClassState>().Play_PA, c.slot) << c.mode << " " << c.button;
        EXPECT_EQ(Rec<Cs_LuckyBonusGame::ClassState>().Play_PA, c.wheel) << c.mode << " " << c.button;
        EXPECT_FALSE(panel->activeSelf()) << c.mode << " " << c.button;
    }
}

TEST_F(MsgTipTest, EnterPressesOnlyTheVisibleOkButton) {
    Show("No", "Yes", "", "GoLobby");
    engine.PressKey(Key::Escape); // Escape answers NO
    Frames(1);
    EXPECT_EQ(Rec<Cs_PlayV42::ClassState>().Play_PA, "PA_PlayGame");
    EXPECT_FALSE(panel->activeSelf());
    Frames(1);
    engine.PressKey(Key::Enter); // box closed: nothing to press
    Frames(1);
    EXPECT_EQ(Rec<Cs_PlayV42::ClassState>().Play_PA, "PA_PlayGame");
}

// The screen's own exit (Escape) and quit (Back) lie under the box, as on the slot machine and
// in the lobby: while the box is up, a key answers the box and nothing else.
TEST_F(MsgTipTest, KeysAnswerTheBoxNeverAButtonBeneathIt) {
    std::string beneath;
    auto screen = layout::Screen("Machine");
    for (auto [name, key] :
         {std::pair{"Exit", Key::Escape}, std::pair{"Quit", Key::Back}, std::pair{"Spin", Key::Space}})
        layout::AddButton(
            layout::Node(*screen, name, 0, 500, 100, 100),
            [&beneath, name = std::string(name)] { beneath += name; }, key);
    Cs_MsgTip* box = nullptr;
    GameObject& boxPanel = BuildMsgTip(*screen, &box); // built last: drawn above the buttons
    engine.scene().Add(std::move(screen));
    Frames(1);
    struct Case {
        const char *no, *go, *ok;
        Key key;
        const char* slot; // the flow the box's answer leaves ("ShowAD": OK and GO move flows)
        const char* wheel;
        bool closed;
    } cases[] = {
        {"", "", "OK", Key::Escape, "PA_Ads_Wait01", "Pa_Play", true}, // the "Complete!" message
        {"", "", "OK", Key::Back, "PA_Ads_Wait01", "Pa_Play", true},
        {"", "", "OK", Key::Enter, "PA_Ads_Wait01", "Pa_Play", true},
        {"", "", "OK", Key::Space, "PA_PlayGame", "Pa_Play", false},
        {"No", "Yes", "", Key::Escape, "PA_PlayGame", "Pa_Play", true}, // NO
        {"No", "Yes", "", Key::Back, "PA_PlayGame", "Pa_Play", true},
        {"No", "Yes", "", Key::Enter, "PA_PlayGame", "PA_Ads", true},     // GO
        {"No", "Yes", "OK", Key::Escape, "PA_PlayGame", "Pa_Play", true}, // NO, not OK
    };
    for (const Case& c : cases) {
        Rec<Cs_PlayV42::ClassState>().Play_PA = "PA_PlayGame";
        Rec<Cs_LuckyBonusGame::ClassState>().Play_PA = "Pa_Play";
        beneath.clear();
        boxPanel.SetActive(true);
        box->SetText("message", c.no, c.go, c.ok, "ShowAD");
        engine.PressKey(c.key);
        Frames(1);
        const std::string what = std::string(c.no) + "/" + c.go + "/" + c.ok + " " + KeyNames[int(c.key)];
        EXPECT_EQ(beneath, "") << what;
        EXPECT_EQ(Rec<Cs_PlayV42::ClassState>().Play_PA, c.slot) << what;
        EXPECT_EQ(Rec<Cs_LuckyBonusGame::ClassState>().Play_PA, c.wheel) << what;
        EXPECT_EQ(!boxPanel.activeSelf(), c.closed) << what;
        boxPanel.SetActive(false);
    }
    // With the box closed the keys reach the screen again.
    for (auto [key, name] : {std::pair{Key::Escape, "Exit"}, std::pair{Key::Back, "Quit"}}) {
        beneath.clear();
        engine.PressKey(key);
        Frames(1);
        EXPECT_EQ(beneath, name);
    }
}

TEST_F(MsgTipTest, BlinkerTogglesOnTheFirstFrameAfter03Seconds) {
    auto& root = engine.scene().CreateRoot("Blinky");
    auto& star = root.AddChild("Star");
    star.SetActive(false); // the blinker's first toggle shows it
    auto& blink = root.AddComponent<Cs_AniOnOff>();
    blink.Obj = &star;
    Frames(1); // Start: the timer begins here
    int toggles = 0;
    bool last = star.activeSelf();
    for (int i = 0; i < 60 * 3; ++i) {
        Frames(1);
        if (star.activeSelf() != last) ++toggles, last = star.activeSelf();
    }
    // every 19 frames (18 frames are 0.3 s, not more than it)
    EXPECT_GE(toggles, 9);
    EXPECT_LE(toggles, 10);
}
