// The slot machine screen: jackpot plaques across the top, the fever counters, the gold reel
// frame with its nine cells and eight line markers, the tip line, the credit/bet/win displays
// and the control row, all above the banner strip at the bottom.
#include "compare/Compare_layout.h"
#include "platform/EngineContext.h"
#include "platform/Layout.h"
#include "platform/Resources.h"
#include "slot/Cs_PayTable.h"
#include "slot/Cs_PlayV42.h"
#include "slot/Cs_Roll42.h"
#include "slot/Cs_ShowScoreTxt.h"
#include "state/Grants.h"
#include "state/GsData.h"
#include "state/V42_Data.h"
#include "ui/Cs_MsgTip.h"
#include "ui/Style.h"
#include <string>

namespace {
// The two tables below fill this by position, so a new word must go into the same place in the
// struct and in both tables. A string left off the end would become a null pointer without a
// compile error.
struct Words {
    const char *title, *credit, *bet, *win, *betOne, *betMax, *spin, *stop, *autoSpin, *autoStop, *score,
        *compare, *watchAds, *fever, *waiting; // watchAds and waiting: the amount follows
};
constexpr Words English{"LUCKY SEVENS", "CREDIT", "BET",         "WIN",   "BET",
                        "MAX BET",      "SPIN",   "STOP",        "AUTO",  "AUTO OFF",
                        "TAKE",         "DOUBLE", "WATCH AD  +", "FEVER", "BONUS +"};
constexpr Words Chinese{"幸運七", "分數",     "押注", "贏分", "押注",      "最大押注", "開始",  "停止",
                        "自動",   "停止自動", "得分", "比倍", "看廣告  +", "FEVER",    "獎勵 +"};

// Positions are offsets from the parent's centre with y growing downward: on the 720 x 1280 screen
// the title row is at -598 and the control row at 462.
constexpr float ReelY = -20;      // the reel frame's centre
constexpr float CellPitchX = 192; // cell 180 wide, 12 apart
constexpr float CellPitchY = 172; // cell 160 high, 12 apart
// Cells 0 to 2 are the middle row, 3 to 5 the top and 6 to 8 the bottom. The index is also the one
// ShowWinBox uses for Roll_Win, so reordering this table would light the wrong cells.
constexpr int CellAt[9][2] = {{0, 1}, {1, 1}, {2, 1}, {0, 0}, {1, 0},
                              {2, 0}, {0, 2}, {1, 2}, {2, 2}}; // column, row

// Once a fever bonus show has ended on the picture, the picture bows out by itself.
class FeverPicture : public Component {
  public:
    // A gap in the frame numbers means the picture was hidden in between, so the clock starts
    // again. ShowFever_Eft blinks the picture by toggling it, and each return restarts the count;
    // only a picture left on for more than 2.5 reaches the hiding line. This relies on Update not
    // running while the object is inactive.
    void Update() override {
        if (FrameCount() != lastFrame + 1) shownSince = Now();
        lastFrame = FrameCount();
        if (Now() - shownSince > 2.5) gameObject->SetActive(false);
    }

  private:
    // Far enough below the first frame number that the first Update sees a gap and sets
    // shownSince.
    int64_t lastFrame = -10;
    double shownSince = 0;
};

::Button* MakeButton(GameObject& parent, const std::string& name, const char* label, style::ButtonKind kind,
                     float x, float y, float w, float h, std::function<void()> onClick, Keys key = {}) {
    // The style helper returns the game object; the screen keeps the Button component and reaches
    // the object through it.
    return style::MakeButton(parent, name, label, kind, x, y, w, h, std::move(onClick), key)
        .GetComponent<::Button>();
}

// A round button with an icon in place of a label.
::Button* IconButton(GameObject& parent, const std::string& name, const std::string& icon,
                     style::ButtonKind kind, float x, float y, std::function<void()> onClick, Keys key = {}) {
    ::Button* b = MakeButton(parent, name, "", kind, x, y, 76, 76, std::move(onClick), key);
    layout::AddImage(layout::Node(*b->gameObject, "Icon", 0, -2, 46, 46), icon);
    return b;
}

// Returns the amount label for the screen to update. Its offset of 52 centres it in the art's
// window: 118 + 198 / 2 = 217, less half the plaque's width, 165. Vertically 16 + 58 / 2 = 45 is
// the plaque's own middle, hence 0.
Text& Plaque(GameObject& root, const std::string& name, const char* picture, float x, float y) {
    GameObject& plaque = layout::Node(root, name + "_Plaque", x, y, 330, 90);
    layout::AddImage(plaque, picture);
    // The art's amount window is (118, 16, 198, 58).
    Text& t = style::MakeLabel(plaque, name, "0", 36, style::Gold, 52, 0, 190, 54);
    t.bold = true;
    return t;
}

// Returns only the number label, which is 20 narrower than its plate to leave a margin of 10 at
// either side.
Text& Display(GameObject& root, const std::string& name, const char* caption, float x, float w) {
    style::MakeLabel(root, name + "_Title", caption, 20, style::GoldLight, x, 326, w, 26);
    layout::AddImage(layout::Node(root, name + "_Plate", x, 362, w, 56), "ui/display");
    Text& t = style::MakeLabel(root, name, "0", 32, style::Gold, x, 362, w - 20, 50);
    t.bold = true;
    return t;
}

// A cell is a fixed window over a taller strip of three pictures; moving the strip's pictures
// gives the rolling effect while background and win frame stay still.
void BuildCell(GameObject& grid, Cs_PlayV42& screen, int i) {
    using namespace layout;
    // Subtracting 1 puts the middle cell at the grid's centre. Cell 3, {0, 0}, lands at (-192,
    // -172), the top left.
    const float x = (CellAt[i][0] - 1) * CellPitchX, y = (CellAt[i][1] - 1) * CellPitchY;
    GameObject& cell = Node(grid, "Cs_Roll42_" + std::to_string(i), x, y, 180, 160);
    // Clips the 480 high strip to the 160 high cell; without it the pictures above and below would
    // cover the neighbouring cells.
    cell.AddComponent<Mask>();
    auto& roll = cell.AddComponent<Cs_Roll42>();
    roll.Roll_BoxBG = &AddImage(Node(cell, "Roll_BoxBG", 0, 0, 180, 160), "slot/cell_bg");
    GameObject& strip = Node(cell, "Roll", 0, 0, 160, 480);
    // Alpha 0 keeps the fill invisible; it is there to give the strip an image that Roll can refer
    // to.
    roll.Roll = &AddFill(strip, Color{0, 0, 0, 0});
    // Top slot first: a picture moved down one step stands where the slot below it stood.
    for (int k = 0; k < 3; ++k)
        roll.Roll_Img[k] = &AddImage(
            Node(strip, "Roll_Img_" + std::to_string(k), 0, (k - 1) * Cs_Roll42::Step, 160, 160), "");
    // Added after the strip so that it draws over the symbols; ShowWinBox turns it on for winning
    // cells.
    roll.Roll_Box = &AddImage(Node(cell, "Roll_Box", 0, 0, 180, 160), "slot/cell_win");
    screen.Cs_Roll42[i] = &roll;
}

void BuildReels(GameObject& root, Cs_PlayV42& screen) {
    using namespace layout;
    GameObject& frame = Node(root, "ReelFrame", 0, ReelY, 636, 576);
    AddImage(frame, "slot/reel_frame");
    // Exactly three cells and two gaps each way: 3 * 180 + 2 * 12 = 564 and 3 * 160 + 2 * 12 =
    // 504.
    GameObject& grid = Node(frame, "Grid", 0, 0, 564, 504);
    for (int i = 0; i < 9; ++i)
        BuildCell(grid, screen, i);
    // Built after the cells, so the markers draw over the symbols. ShowLine lights marker i from
    // LineWin[i], so picture slot/line_i has to show the line with that same index.
    for (int i = 0; i < 8; ++i) {
        GameObject& line = Node(grid, "Img_Line_" + std::to_string(i), 0, 0, 564, 504);
        screen.Img_Line[i] = &AddImage(line, "slot/line_" + std::to_string(i));
        line.SetActive(false);
    }
}

// The screen keeps two references to the counter: the object, which ShowScore shows or hides, and
// the component, whose SetIni it then calls with the win.
void BuildWinCounter(GameObject& root, Cs_PlayV42& screen) {
    using namespace layout;
    // On the frame's lower edge, so the lit lines and symbols stay in view.
    GameObject& counter = Node(root, "Txt_ShowScore", 0, ReelY + 262, 380, 84);
    AddImage(counter, "ui/white", Color{20, 6, 24, 200});
    auto& show = counter.AddComponent<Cs_ShowScoreTxt>();
    show.Txt_ShowScore = &style::MakeLabel(counter, "Text", "0", 64, style::Gold, 0, 0, 360, 80);
    show.Txt_ShowScore->bold = true;
    // Gold strips 4 high, centred 40 from the middle, end at 42, flush with the edges of the 84
    // high box.
    for (float edge : {-40.f, 40.f})
        AddImage(Node(counter, "Edge", 0, edge, 380, 4), "ui/white", style::Gold);
    counter.SetActive(false);
    screen.Txt_ShowScore = &counter;
    screen.Cs_ShowScore = &show;
}

void BuildFever(GameObject& root, Cs_PlayV42& screen, const Words& w) {
    using namespace layout;
    // Fits the gap between the lower plaques, which end at -416 + 45 = -371, and the reel frame,
    // which starts at -20 - 288 = -308: a 52 high box covers -364 to -312.
    const float y = -338;
    for (int k = 0; k < 2; ++k) {
        const float x = k == 0 ? -250 : 250;
        GameObject& box = Node(root, k == 0 ? "Fever01" : "Fever02", x, y, 200, 52);
        AddImage(box, "ui/white", Color{20, 6, 24, 190});
        style::MakeLabel(box, "Title", w.fever, 20, style::GoldLight, -56, 0, 90, 40);
        // The symbols must match what CountFeverLines counts: lines of 0s for the first counter,
        // lines of 4s for the second.
        AddImage(Node(box, "Sym", 16, 0, 44, 44), k == 0 ? "symbols/sym_0" : "symbols/sym_4");
        Text& count = style::MakeLabel(box, k == 0 ? "Txt_Fever01" : "Txt_Fever02", "0", 30, style::Gold, 70,
                                       0, 56, 44);
        count.bold = true;
        (k == 0 ? screen.Txt_Fever01 : screen.Txt_Fever02) = &count;
    }
    // 300 wide, it exactly fills the space between the two counters, whose inner edges are at -150
    // and 150.
    GameObject& badge = Node(root, "FreeGameUI", 0, y, 300, 84);
    AddImage(badge, "slot/free_badge");
    screen.Txt_FreeGameCnt =
        &style::MakeLabel(badge, "Txt_FreeGameCnt", "", 28, style::Shadow, 34, -2, 200, 50);
    // A fully transparent outline, so that only the dark lettering shows on the badge.
    screen.Txt_FreeGameCnt->outline = Color{0, 0, 0, 0};
    screen.Txt_FreeGameCnt->bold = true;
    badge.SetActive(false);
    screen.FreeGameUI = &badge;
    // Ck_Bonus picks MyFever[mode - 1], so index 0 belongs to mode 1 and index 1 to mode 2. Both
    // stand centred over the reels.
    for (int k = 0; k < 2; ++k) {
        GameObject& picture = Node(root, "MyFever_" + std::to_string(k), 0, ReelY, 600, 260);
        AddImage(picture, k == 0 ? "slot/fever_1" : "slot/fever_2");
        picture.AddComponent<FeverPicture>();
        picture.SetActive(false);
        screen.MyFever[k] = &picture;
    }
}

// The handlers hold the screen by reference. That holds up because the screen component and the
// buttons belong to the same root object.
void BuildControls(GameObject& root, Cs_PlayV42& s, const Words& w) {
    using style::ButtonKind;
    const float y = 462;
    s.MyBTN_BetOne = MakeButton(root, "MyBTN_BetOne", w.betOne, ButtonKind::Blue, -288, y, 136, 92,
                                [&s] { s.Fun_MyBTN_BetAdd(); });
    s.MyBTN_BetMax = MakeButton(root, "MyBTN_BetMax", w.betMax, ButtonKind::Blue, -146, y, 136, 92,
                                [&s] { s.Fun_MyBTN_BetMax(); });
    // Spin and stop share one place and the Space key, so whichever of them is shown decides what
    // a press does.
    s.MyBTN_Spin = MakeButton(
        root, "MyBTN_Spin", w.spin, ButtonKind::Gold, 46, y - 4, 232, 108, [&s] { s.Fun_MyBTN_Spin(); },
        Key::Space);
    s.MyBTN_Stop = MakeButton(
        root, "MyBTN_Stop", w.stop, ButtonKind::Red, 46, y - 4, 232, 108, [&s] { s.Fun_MyBTN_Stop(); },
        Key::Space);
    // Both auto buttons call the same handler, which therefore has to tell starting from stopping
    // by the screen's state.
    s.MyBTN_AutoSpin = MakeButton(root, "MyBTN_AutoSpin", w.autoSpin, ButtonKind::Green, 254, y, 160, 92,
                                  [&s] { s.Fun_MyBTN_AutoPlay(); });
    s.MyBTN_AutoStop = MakeButton(root, "MyBTN_AutoStop", w.autoStop, ButtonKind::Red, 254, y, 160, 92,
                                  [&s] { s.Fun_MyBTN_AutoPlay(); });
    s.MyBTN_AutoStop->gameObject->SetActive(false);
    // Relies on the button helper naming its label object "Text"; the width adjustment further
    // down depends on the same name.
    for (::Button* big : {s.MyBTN_Spin, s.MyBTN_Stop})
        big->gameObject->Find("Text")->GetComponent<Text>()->SetFontSize(44);
    // Take or double: over the bet buttons, which do nothing while a win waits for the choice.
    // Built after spin/stop, so while the choice is up Space or Enter takes the win and D doubles;
    // hidden, they leave Space to the spin and stop buttons.
    s.MyBTN_Score = MakeButton(
        root, "MyBTN_Score", w.score, ButtonKind::Gold, -288, y, 136, 92, [&s] { s.Fun_MyBTN_Score(); },
        Key::Space | Key::Enter);
    s.MyBTN_Compare = MakeButton(
        root, "MyBTN_Compare", w.compare, ButtonKind::Green, -146, y, 136, 92,
        [&s] { s.Fun_MyBTN_Cpomare(); }, Key::D);
    // The small buttons' rounded ends take about a quarter of their height each: keep the words
    // (shrunk to fit where they are long, as "MAX BET") on the straight middle.
    for (::Button* small : {s.MyBTN_BetOne, s.MyBTN_BetMax, s.MyBTN_AutoSpin, s.MyBTN_AutoStop, s.MyBTN_Score,
                            s.MyBTN_Compare}) {
        Transform& caption = small->gameObject->Find("Text")->transform;
        // For a 136 x 92 button the caption gets 136 - 46 = 90; for the 160 wide auto buttons 160
        // - 46 = 114.
        caption.size.x = small->gameObject->transform.size.x - 0.5f * small->gameObject->transform.size.y;
    }
    // Gives "WATCH AD  +3000" in English; taking the amount from the constant keeps the label in
    // step with it. The named string keeps the c_str() pointer below valid during the call.
    const std::string watchAds = w.watchAds + std::to_string(kVideoRewardCoins);
    // Shares y 292 with the tip line and is built after it, so when shown it covers the tip.
    s.MyBTN_WatchAds = MakeButton(root, "MyBTN_WatchAds", watchAds.c_str(), ButtonKind::Green, 0, 292, 360,
                                  70, [&s] { s.Fun_MyBTN_WatchAds(); });
    s.MyBTN_WatchAds->gameObject->SetActive(false);
}

void BuildTopBar(GameObject& root, Cs_PlayV42& s, const Words& w, bool soundOff) {
    using style::ButtonKind;
    // The returned button is dropped because the screen never changes it; the root's tree keeps
    // the object.
    IconButton(
        root, "MyBtn_GameExit", "ui/icon_back", ButtonKind::Red, -314, -598, [&s] { s.Fun_MyBtn_GameExit(); },
        Key::Escape);
    Text& title = style::MakeLabel(root, "Tx_Title", w.title, 44, style::Gold, 0, -598, 360, 64);
    title.bold = true;
    // Index 0 is sound on and 1 is sound off; the opening icon below is chosen from the same pair,
    // so the two must agree.
    s.Sound_Tx[0] = Sprite::Named("ui/icon_sound_on");
    s.Sound_Tx[1] = Sprite::Named("ui/icon_sound_off");
    // The sound button opens on the current setting, which lasts while the app runs.
    s.MyBTN_SoundOff = IconButton(root, "MyBTN_SoundOff", soundOff ? "ui/icon_sound_off" : "ui/icon_sound_on",
                                  ButtonKind::Blue, 228, -598, [&s] { s.Fun_MyBtn_SoundOff(); });
    IconButton(root, "MyBTN_PayTable", "ui/icon_info", ButtonKind::Gold, 314, -598,
               [&s] { s.Fun_MyBTN_PayTable(); });
}

// Builds the whole tree and hands its ownership to the caller. The screen's fields are plain
// pointers into that tree. Order matters, since later children draw over earlier ones; the
// language changes only the words.
std::unique_ptr<GameObject> BuildPlayV42(bool english, EngineContext& context) {
    using namespace layout;
    const Words& w = english ? English : Chinese;
    auto root = Screen("PlayV42");
    AddImage(*root, "ui/bg_slot");
    auto& s = root->AddComponent<Cs_PlayV42>();
    // Two sources, so that stopping one leaves the other playing: AddScore stops Roll_Audio when
    // the count-up ends.
    s.Roll_Audio = &root->AddComponent<AudioSource>();
    s.Sound_Audio = &root->AddComponent<AudioSource>();
    // Symbol c takes two neighbouring slots, plain then lit: symbol 4 fills Roll_Spr[8] and
    // Roll_Spr[9].
    for (ptrdiff_t c = 0; c < 10; ++c) {
        s.Roll_Spr[2 * c] = Sprite::Named("symbols/sym_" + std::to_string(c));
        s.Roll_Spr[2 * c + 1] = Sprite::Named("symbols/sym_" + std::to_string(c) + "_lit");
    }

    BuildTopBar(*root, s, w, context.session.Get<V42_Data>().IsSoundOff);
    // Two columns of 330 wide plaques centred at -172 and 172 leave 14 between them; rows 94 apart
    // leave 4 between plaques 90 high.
    s.Txt_JP_All = &Plaque(*root, "Txt_JP_All", "ui/jp_grand", -172, -510);
    s.Txt_JP_777Red = &Plaque(*root, "Txt_JP_777Red", "ui/jp_red7", 172, -510);
    s.Txt_JP_777Blue = &Plaque(*root, "Txt_JP_777Blue", "ui/jp_blue7", -172, -416);
    s.Txt_JP_Fever = &Plaque(*root, "Txt_JP_Fever", "ui/jp_fever", 172, -416);
    // The reels come first because the fever pictures and the win counter lie over them.
    BuildReels(*root, s);
    BuildFever(*root, s, w);
    BuildWinCounter(*root, s);
    s.Txt_GameTip =
        &style::MakeLabel(*root, "Txt_GameTip", "", style::LabelSize, style::Cream, 0, 292, 660, 44);
    // The three plates sit side by side without touching: -352 to -92, -68 to 112 and 128 to 348,
    // inside the screen's half width of 360.
    s.Txt_Credit = &Display(*root, "Txt_Credit", w.credit, -222, 260);
    s.Txt_TotalBet = &Display(*root, "Txt_TotalBet", w.bet, 22, 180);
    s.Txt_WinScore = &Display(*root, "Txt_WinScore", w.win, 238, 220);
    BuildControls(*root, s, w);

    // An empty full-screen node placed after the controls, so whatever is put in it appears above
    // them but below the overlays that follow.
    s.BigWinHolder = &Node(*root, "BigWin", 0, 0, 720, 1280);
    GameObject& wait = Node(*root, "WaitUI", 0, 0, 720, 1280);
    // Makes the dimmed sheet take the pointer, so the controls beneath cannot be pressed while it
    // is up.
    AddFill(wait, style::Dim).raycastTarget = true;
    style::MakeLabel(wait, "Text", w.waiting + std::to_string(kGamesBonusCoins), style::TitleSize,
                     style::Gold, 0, -40, 600, 80);
    wait.SetActive(false);
    s.WaitUI = &wait;
    // The overlays are built after the machine's own parts to cover them, and the message tip
    // comes last so that it can appear over the others.
    s.PlayCompareUI = &BuildPlayCompareUI(*root, &s.Cs_CompareUI, context.session.Get<GsData>());
    s.PayTableUI = &BuildPayTableUI(*root, nullptr, context.session.Get<GsData>());
    s.Tip = &BuildMsgTip(*root, &s.Cs_Tip);
    return root;
}

// Runs during static initialisation and only stores the builders; a screen is built when its path
// is instantiated. The paths must stay equal to those show-slot asks for.
const bool registered = [] {
    Resources::RegisterPrefab("vorn42/Prefabs/PlayV42",
                              [](EngineContext& context) { return BuildPlayV42(false, context); });
    Resources::RegisterPrefab("vorn42/Prefabs/PlayV42_En",
                              [](EngineContext& context) { return BuildPlayV42(true, context); });
    return true;
}();
} // namespace
