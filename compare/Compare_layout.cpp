// The double-up table: level and money at the top, the level row of five cards, the result,
// the history row, then the guess buttons and the take/double buttons.
#include "compare/Compare_layout.h"
#include "compare/Cs_Compare.h"
#include "platform/Layout.h"
#include "platform/Resources.h"
#include "state/GsData.h"
#include "ui/Style.h"
#include <cstdio>
#include <string>

namespace {
constexpr int CardPictures = 54; // 52 faces, the back, a spare
const char* const CardBack = "cards/card_52";
// The desktop's keys, as on the machine's own take/double choice: Space or Enter takes (or
// leaves after a loss), D doubles again, Up or B guesses big, Down or S small.
constexpr Keys TakeKeys = Key::Space | Key::Enter;

struct Words {
    const char *stake, *win, *history, *big, *small, *compare, *score, *exit;
};
constexpr Words English{"STAKE", "WIN", "HISTORY", "BIG", "SMALL", "DOUBLE", "TAKE", "EXIT"};
constexpr Words Chinese{"押分", "贏分", "出卡", "大", "小", "比倍", "得分", "離開"};

// A card spot on the felt: a tray (it stays when its card is taken away) under the card.
Image& AddCard(GameObject& parent, const std::string& name, float x, float y, float w, float h,
               Color tray = {0, 0, 0, 50}) {
    GameObject& spot = layout::Node(parent, name + "_Tray", x, y, w + 10, h + 10);
    layout::AddFill(spot, tray);
    GameObject& card = layout::Node(parent, name, x, y, w, h);
    return layout::AddImage(card, CardBack);
}

// A money box: caption above, value on a display plate.
Text& AddMoneyBox(GameObject& parent, const std::string& name, const char* caption, float x, float y) {
    style::MakeLabel(parent, name + "_Title", caption, style::SmallSize, style::GoldLight, x, y - 50, 280,
                     32);
    GameObject& plate = layout::Node(parent, name + "_Plate", x, y, 280, 66);
    layout::AddImage(plate, "ui/display");
    return style::MakeLabel(parent, name, "0", style::LabelSize, style::Gold, x, y, 260, 60);
}

Button& AddButton(GameObject& parent, const std::string& name, const char* label, style::ButtonKind kind,
                  float x, float y, std::function<void()> onClick, Keys keys) {
    GameObject& o = style::MakeButton(parent, name, label, kind, x, y, 260, 96, std::move(onClick), keys);
    return *o.GetComponent<Button>();
}

const bool registered = [] {
    std::vector<std::string> names;
    for (int i = 0; i < CardPictures; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "cards/card_%02d", i);
        names.push_back(name);
    }
    Resources::RegisterSpriteSet("Vorn42/Sprite/compareUI/AllCard54", std::move(names));
    return true;
}();
} // namespace

GameObject& BuildPlayCompareUI(GameObject& parent, Cs_Compare** component, const GsData& gs) {
    using namespace layout;
    const Words& words = gs.English() ? English : Chinese;
    GameObject& panel = Node(parent, "PlayCompareUI", 0, 0, 720, 1280);
    AddFill(panel, style::Dim).raycastTarget = true; // the slot machine below takes no input
    auto& game = panel.AddComponent<Cs_Compare>();
    game.Spr_CardBG = Sprite::Named(CardBack);

    GameObject& table = Node(panel, "Table", 0, 0, 700, 1000);
    AddImage(table, "compare/table");

    game.Txt_NowLevel = &style::MakeLabel(table, "Txt_NowLevel", "", 46, style::GoldLight, 0, -372, 400, 56);
    game.Txt_NowLevel->bold = true;
    game.Txt_WinScore01 = &AddMoneyBox(table, "Txt_WinScore01", words.stake, -160, -262);
    game.Txt_WinScore = &AddMoneyBox(table, "Txt_WinScore", words.win, 160, -262);

    // The level row: the revealed card large on the left, the levels still to play face down.
    game.NewCard[0] = &AddCard(table, "NewCard_0", -238, -108, 140, 196, Color{255, 206, 84, 110});
    for (int i = 1; i < Cs_Compare::Levels; ++i)
        game.NewCard[i] =
            &AddCard(table, "NewCard_" + std::to_string(i), -96 + (i - 1) * 118, -108, 100, 140);

    // The result on a dark band across the felt, so it reads over the table's printed rule.
    GameObject& result = Node(table, "Txt_WinTip01", 0, 50, 620, 84);
    AddImage(result, "ui/white", Color{10, 42, 28, 240});
    game.Txt_WinTip01 = &AddText(result, "", 60, style::Gold);
    game.Txt_WinTip01->bold = true;
    game.Txt_WinTip01->outline = style::Shadow;
    for (float edge : {-42.f, 42.f})
        AddImage(Node(result, "Edge", 0, edge, 620, 3), "ui/white", style::Gold);

    style::MakeLabel(table, "Tx_History", words.history, style::SmallSize, style::GoldLight, 0, 112, 400, 32);
    for (int i = 0; i < Cs_Compare::Levels; ++i)
        game.OldCard[i] = &AddCard(table, "OldCard_" + std::to_string(i), -220 + i * 110, 186, 80, 112);

    game.BTN_Big = &AddButton(
        table, "BTN_Big", words.big, style::ButtonKind::Red, -148, 300, [&game] { game.Fun_BTN_Big(); },
        Key::Up | Key::B);
    game.BTN_Small = &AddButton(
        table, "BTN_Small", words.small, style::ButtonKind::Blue, 148, 300, [&game] { game.Fun_BTN_Small(); },
        Key::Down | Key::S);
    game.BTN_Compare = &AddButton(
        table, "BTN_Compare", words.compare, style::ButtonKind::Green, -148, 408,
        [&game] { game.Fun_GoCompare(); }, Key::D);
    game.BTN_Score = &AddButton(
        table, "BTN_Score", words.score, style::ButtonKind::Gold, 148, 408,
        [&game] { game.Fun_BTN_ExitScore(); }, TakeKeys);
    game.BTN_Exit = &AddButton(
        table, "BTN_Exit", words.exit, style::ButtonKind::Gold, 148, 408,
        [&game] { game.Fun_BTN_ExitScore(); }, TakeKeys);
    game.BTN_Exit->gameObject->SetActive(false);

    panel.SetActive(false);
    if (component) *component = &game;
    return panel;
}
