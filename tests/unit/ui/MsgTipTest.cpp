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
    // Answers that write which button was pressed into `answered`.
    MsgAnswers Recording(std::string& answered) {
        return {[&answered](EngineContext&) { answered += "G"; },
                [&answered](EngineContext&) { answered += "O"; },
                [&answered](EngineContext&) { answered += "N"; }};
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

// A button calls back the answer its opener gave for it, and only that one; the mode is only
// shown. A box given no answers (or a mode no opener uses) only closes.
TEST_F(MsgTipTest, ButtonsCallTheAnswerTheOpenerGave) {
    struct Case {
        const char* mode;
        char button;
        bool answers;
        const char* called;
    } cases[] = {
        {"ShowAD", 'G', true, "G"},  {"ShowAD", 'O', true, "O"},   {"ShowAD", 'N', true, "N"},
        {"GoLobby", 'G', true, "G"}, {"Nothing", 'O', true, "O"},  {"ShowAD", 'G', false, ""},
        {"ShowAD", 'O', false, ""},  {"Whatever", 'N', false, ""},
    };
    for (const auto& c : cases) {
        std::string called;
        tip->Open({"message", "No", "Yes", "OK", c.mode, c.answers ? Recording(called) : MsgAnswers{}});
        EXPECT_EQ(tip->Go_Mode, c.mode);
        GameObject* b = c.button == 'G' ? tip->Btn_GO : c.button == 'O' ? tip->Btn_OK : tip->Btn_NO;
        engine.ClickButton(b->GetComponent<Button>());
        Frames(1);
        EXPECT_EQ(called, c.called) << c.mode << " " << c.button;
        EXPECT_FALSE(panel->activeSelf()) << c.mode << " " << c.button;
        engine.ClickButton(tip->Btn_OK->GetComponent<Button>()); // closed: answers nothing again
        Frames(1);
        EXPECT_EQ(called, c.called) << c.mode << " " << c.button;
    }
}

// A message opened while another waits for its answer never replaces it: it is shown once the
// first is answered, in the order opened, each with its own buttons and answers; one opened by
// an answer comes after the ones already waiting.
TEST_F(MsgTipTest, AMessageOpenedOverAnotherWaitsForItsAnswer) {
    std::string called;
    tip->Open({"bonus", "", "", "OK", "ShowAD", {.Ok = [&called](EngineContext&) { called += "bonus "; }}});
    tip->Open({"reward", "", "", "OK", "Nothing", {}});
    tip->Open({"leave?", "No", "Yes", "", "GoLobby", {.Go = [&called, this](EngineContext&) {
                   called += "leave ";
                   tip->Open({"after", "", "", "OK", "Nothing", {}});
               }}});
    EXPECT_EQ(tip->Tx_Note->text(), "bonus");
    EXPECT_EQ(tip->Go_Mode, "ShowAD");
    EXPECT_EQ(tip->QueuedCount(), 2u);
    StateWriter w;
    tip->WriteState(w);
    ASSERT_NE(w.Find("Cs_MsgTip.Queued"), nullptr);
    EXPECT_EQ(*w.Find("Cs_MsgTip.Queued"), "2");
    const struct {
        GameObject* press;
        const char* then; // "" once the box has closed
        const char* mode;
        const char* called;
    } steps[] = {
        {tip->Btn_OK, "reward", "Nothing", "bonus "},
        {tip->Btn_OK, "leave?", "GoLobby", "bonus "},
        {tip->Btn_GO, "after", "Nothing", "bonus leave "},
        {tip->Btn_OK, "", "Nothing", "bonus leave "},
    };
    for (const auto& s : steps) {
        engine.ClickButton(s.press->GetComponent<Button>());
        Frames(1);
        EXPECT_EQ(called, s.called) << s.then;
        EXPECT_EQ(panel->activeSelf(), *s.then != 0) << s.then;
        if (*s.then) {
            EXPECT_EQ(tip->Tx_Note->text(), s.then);
        }
        EXPECT_EQ(tip->Go_Mode, s.mode) << s.then;
    }
    EXPECT_EQ(tip->QueuedCount(), 0u);
}

TEST_F(MsgTipTest, EnterPressesOnlyTheVisibleOkButton) {
    std::string answered;
    tip->Open({"message", "No", "Yes", "", "GoLobby", Recording(answered)});
    engine.PressKey(Key::Escape); // Escape answers NO
    Frames(1);
    EXPECT_EQ(answered, "N");
    EXPECT_FALSE(panel->activeSelf());
    Frames(1);
    engine.PressKey(Key::Enter); // box closed: nothing to press
    Frames(1);
    EXPECT_EQ(answered, "N");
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
        const char* answered; // the button whose answer the key gave
        bool closed;
    } cases[] = {
        {"", "", "OK", Key::Escape, "O", true}, // the "Complete!" message
        {"", "", "OK", Key::Back, "O", true},        {"", "", "OK", Key::Enter, "O", true},
        {"", "", "OK", Key::Space, "", false},       {"No", "Yes", "", Key::Escape, "N", true},
        {"No", "Yes", "", Key::Back, "N", true},     {"No", "Yes", "", Key::Enter, "G", true},
        {"No", "Yes", "OK", Key::Escape, "N", true}, // NO, not OK
    };
    for (const Case& c : cases) {
        std::string answered;
        beneath.clear();
        boxPanel.SetActive(true);
        box->SetText("message", c.no, c.go, c.ok, "ShowAD", Recording(answered));
        engine.PressKey(c.key);
        Frames(1);
        const std::string what = std::string(c.no) + "/" + c.go + "/" + c.ok + " " + KeyNames[int(c.key)];
        EXPECT_EQ(beneath, "") << what;
        EXPECT_EQ(answered, c.answered) << what;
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
