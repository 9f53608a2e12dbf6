// The pay table panel: line pays, whole-window pays, sevens and fever. Every figure comes from
// the engine's own tables, so the panel cannot drift from what the game pays.
#include "platform/Layout.h"
#include "slot/Cs_PayTable.h"
#include "state/GsData.h"
#include "state/V42_Data.h"
#include "ui/Style.h"
#include <string>

namespace {
// A reel window's cell by its column and row (three a row).
constexpr int CellColumn(int c) {
    return c % 3;
}
constexpr int CellRow(int c) {
    return c / 3;
}
// Both tables below fill this struct by position. Because the members are all plain strings, two
// swapped entries still compile, and a table that is one entry short leaves its last member null.
// A new member needs its text at the same place in English and in Chinese.
struct Words {
    const char *title, *tabLines, *tabWindow, *tabSevens, *close, *linePay, *windowPay, *any, *grand, *red7,
        *blue7, *half, *sevensPay, *blue, *red, *mixed, *lines;
    // A fever rule reads: before, the symbol, after.
    const char *fever1Before, *fever1After, *fever2Before, *fever2After;
};
// The line counts and free games of the fever texts, and the 8 in the line caption, are written
// out in the words, so a change to those rules has to be made here and in the Chinese table.
constexpr Words English{"PAY TABLE",
                        "LINES",
                        "FULL SCREEN",
                        "7s & FEVER",
                        "CLOSE",
                        "Each line pays  BET / 8  x",
                        "Nine alike pay  BET  x",
                        "ANY",
                        "GRAND",
                        "RED 7",
                        "BLUE 7",
                        "1/2 GRAND",
                        "Sevens anywhere pay  BET  x",
                        "BLUE",
                        "RED",
                        "MIXED",
                        "The 8 pay lines",
                        "7 lines of",
                        "->  3 FREE GAMES",
                        "3 lines of",
                        "->  10 FREE GAMES"};
constexpr Words Chinese{"賠率表",
                        "連線",
                        "全盤",
                        "七與FEVER",
                        "關閉",
                        "每線贏分 = 押注 / 8 x",
                        "全盤相同 = 押注 x",
                        "任意",
                        "彩金",
                        "紅7彩金",
                        "藍7彩金",
                        "1/2 彩金",
                        "任意位置的7 = 押注 x",
                        "藍7",
                        "紅7",
                        "混7",
                        "8 條連線",
                        "連線 7 次",
                        "->  免費 3 局",
                        "連線 3 次",
                        "->  免費 10 局"};

std::string Times(int rate) {
    return "x" + std::to_string(rate);
}

// The symbol code picks the picture by name, so code 4 loads symbols/sym_4. The position is the
// centre of a square, measured from the middle of the parent with y downward.
void Symbol(GameObject& parent, int code, float x, float y, float size) {
    layout::AddImage(layout::Node(parent, "Sym", x, y, size, size), "symbols/sym_" + std::to_string(code));
}

// Stands in for a cell whose symbol does not matter. The fill is nearly transparent, so the tile
// reads as a blank next to real symbols.
void AnyTile(GameObject& parent, const char* any, float x, float y, float size) {
    GameObject& tile = layout::Node(parent, "Any", x, y, size, size);
    layout::AddFill(tile, Color{255, 255, 255, 30});
    style::MakeLabel(tile, "Text", any, 16, style::Cream, 0, 0, size, size);
}

// A row of a line pay: the three cells of the line (-1 for any symbol) and the rate.
void LineRow(GameObject& page, const Words& w, const int (&cells)[3], int rate, float x, float y) {
    // Cells are centred at x - 120, x - 62 and x - 4. With pictures 56 wide the last one ends at x
    // + 24, just before the rate label, which starts at x + 30.
    for (int i = 0; i < 3; ++i) {
        const float cx = x - 120 + i * 58;
        if (cells[i] < 0)
            AnyTile(page, w.any, cx, y, 52);
        else
            Symbol(page, cells[i], cx, y, 56);
    }
    style::MakeLabel(page, "Rate", Times(rate), style::LabelSize, style::Gold, x + 90, y, 120, 50,
                     TextAlign::Left);
}

// The three pages share this place and size, so they overlap and only one can be read at a time.
// Content is placed from the page's middle, which leaves y from -400 to 400.
GameObject& Page(GameObject& panel, const char* name) {
    return layout::Node(panel, name, 0, 40, 660, 800);
}

void BuildLines(GameObject& page, const Words& w) {
    style::MakeLabel(page, "Caption", w.linePay, style::LabelSize, style::GoldLight, 0, -360, 640, 50);
    // Rates 0 to 9 belong to three of the same symbol and are indexed by its code. They fill two
    // columns of five: symbol 7 goes to the right column at y = -270 + 2 * 96 = -78.
    for (int s = 0; s < 10; ++s) {
        const int cells[3] = {s, s, s};
        LineRow(page, w, cells, V42_Data::Rate_Line[s], s < 5 ? -160 : 170, -270 + (s % 5) * 96);
    }
    // Rates 10 to 13 belong to patterns rather than single symbols. The cells here are only sample
    // pictures and the index alone picks the rate, so each pattern must stay paired with its index
    // by hand.
    const int sevens[3] = {8, 9, 8}, middle[3] = {5, 6, 7}, twoStart[3] = {0, 0, -1},
              oneStart[3] = {0, -1, -1};
    LineRow(page, w, sevens, V42_Data::Rate_Line[13], -160, 230);
    LineRow(page, w, middle, V42_Data::Rate_Line[12], 170, 230);
    LineRow(page, w, twoStart, V42_Data::Rate_Line[11], -160, 326);
    LineRow(page, w, oneStart, V42_Data::Rate_Line[10], 170, 326);
}

// One picture with "x9" stands for the whole window. The rate and the jackpot name share a column,
// one above the other, so both labels move with y.
void WindowRow(GameObject& page, int code, const std::string& rate, const char* jackpot, float x, float y) {
    Symbol(page, code, x - 120, y, 64);
    style::MakeLabel(page, "Nine", "x9", style::SmallSize, style::Cream, x - 70, y + 18, 40, 30);
    style::MakeLabel(page, "Rate", rate, 32, style::Gold, x + 80, y - 14, 180, 42, TextAlign::Left);
    style::MakeLabel(page, "Jp", std::string("+ ") + jackpot, 22, style::GoldLight, x + 80, y + 20, 180, 30,
                     TextAlign::Left);
}

void BuildWindow(GameObject& page, const Words& w) {
    style::MakeLabel(page, "Caption", w.windowPay, style::LabelSize, style::GoldLight, 0, -360, 640, 50);
    for (int s = 0; s < 10; ++s) {
        // Nine of symbol 8 are shown with the red 7 jackpot and nine of symbol 9 with the blue 7
        // one; the other symbols get the grand.
        const char* jackpot = s == 8 ? w.red7 : s == 9 ? w.blue7 : w.grand;
        WindowRow(page, s, Times(V42_Data::Rate_All[s]), jackpot, s < 5 ? -160 : 170, -270 + (s % 5) * 96);
    }
    struct Mixed {
        int a, b, c;
        // Counted from 1, unlike the symbol codes: type 11 reads Rate_All[10], the entry straight
        // after the ten single-symbol rates. The mixed sevens come first here, while in Rate_Line
        // they sit at index 13.
        int type;
    };
    const Mixed mixed[3] = {{8, 9, 8, 11}, {5, 6, 7, 12}, {0, 2, 3, 13}};
    for (int i = 0; i < 3; ++i) {
        // The rows fall at 226, 296 and 366. The last picture ends at 394, so a fourth row would
        // run past the page's lower edge at 400.
        const float y = 226 + i * 70;
        Symbol(page, mixed[i].a, -250, y, 56);
        Symbol(page, mixed[i].b, -196, y, 56);
        Symbol(page, mixed[i].c, -142, y, 56);
        style::MakeLabel(page, "Nine", "x9", style::SmallSize, style::Cream, -90, y + 14, 40, 30);
        style::MakeLabel(page, "Rate", Times(V42_Data::Rate_All[mixed[i].type - 1]) + "  + " + w.half, 30,
                         style::Gold, 90, y, 300, 44, TextAlign::Left);
    }
}

// One fever rule on a line of its own: the words before the symbol end short of it and the
// words after start clear of it, whatever their length in either language.
void FeverRule(GameObject& box, const std::string& name, const char* before, int symbol, const char* after,
               float y) {
    // TextW comes to 310 - 26 - 14 = 270 and TextX to 26 + 14 + 135 = 175. The texts therefore
    // span -310 to -40 and 40 to 310, with the symbol between -26 and 26.
    constexpr float SymbolSize = 52, Gap = 14, TextW = 620.0F / 2 - SymbolSize / 2 - Gap;
    constexpr float TextX = SymbolSize / 2 + Gap + TextW / 2;
    style::MakeLabel(box, name, before, 28, style::GoldLight, -TextX, y, TextW, 50, TextAlign::Right);
    Symbol(box, symbol, 0, y, SymbolSize);
    style::MakeLabel(box, name + "_Prize", after, 28, style::GoldLight, TextX, y, TextW, 50, TextAlign::Left);
}

void BuildSevens(GameObject& page, const Words& w) {
    style::MakeLabel(page, "Caption", w.sevensPay, style::LabelSize, style::GoldLight, 0, -360, 640, 50);
    // The column for n sevens is centred at left + (n - 1) * pitch: -140 for two and 280 for nine.
    // The cells are at most 58 wide, so the pitch of 60 keeps neighbours apart.
    const float left = -200, pitch = 60;
    for (int n = 2; n <= 9; ++n)
        style::MakeLabel(page, "Count", std::to_string(n), style::SmallSize, style::Cream,
                         left + (n - 1) * pitch, -306, 56, 30);
    struct Row {
        const char* name;
        // Points into the engine's table and is indexed by the number of sevens itself, so each
        // table needs entries up to 9. Entries 0 and 1 are not shown.
        const int32_t* rates;
        Color color;
    };
    const Row rows[3] = {{w.blue, V42_Data::Blue7_PayRate, Color{120, 170, 255, 255}},
                         {w.red, V42_Data::Red7_PayRate, style::Red},
                         {w.mixed, V42_Data::Any7_PayRate, style::Gold}};
    for (int r = 0; r < 3; ++r) {
        const float y = -260 + r * 46;
        style::MakeLabel(page, "Kind", rows[r].name, style::SmallSize, rows[r].color, left - 40, y, 110, 40);
        for (int n = 2; n <= 9; ++n)
            style::MakeLabel(page, "Rate", std::to_string(rows[r].rates[n]), style::SmallSize, style::White,
                             left + (n - 1) * pitch, y, 58, 40);
    }

    GameObject& fever = layout::Node(page, "Fever", 0, -40, 640, 150);
    layout::AddFill(fever, Color{0, 0, 0, 90});
    // The symbol completes the sentence from Words: the first rule reads as seven lines of symbol
    // 0, the second as three lines of symbol 4. Changing a symbol here changes the rule the player
    // reads.
    FeverRule(fever, "Fever1", w.fever1Before, 0, w.fever1After, -36);
    FeverRule(fever, "Fever2", w.fever2Before, 4, w.fever2After, 36);

    style::MakeLabel(page, "LinesTitle", w.lines, style::LabelSize, style::GoldLight, 0, 72, 640, 44);
    for (int i = 0; i < 8; ++i) {
        const int column = i % 4, row = i / 4;
        GameObject& box =
            layout::Node(page, "Line_" + std::to_string(i), -228 + column * 152, 170 + row * 140, 141, 126);
        layout::AddFill(box, Color{20, 10, 40, 255});
        // A faint 3 x 3 grid gives the line something to be read against. Cell 5 is column 2, row
        // 1, so it sits at (48, 0) from the middle of the box.
        for (int c = 0; c < 9; ++c)
            layout::AddFill(
                layout::Node(box, "Cell", -48 + CellColumn(c) * 48, -43 + CellRow(c) * 43, 45, 40),
                Color{255, 255, 255, 28});
        layout::AddImage(box, "slot/line_" + std::to_string(i));
    }
}
} // namespace

GameObject& BuildPayTableUI(GameObject& parent, Cs_PayTable** component, const GsData& game) {
    using namespace layout;
    // The language is read once, while the labels are being made, so the panel keeps the words it
    // was built with.
    const Words& w = game.English() ? English : Chinese;
    GameObject& ui = Node(parent, "PayTableUI", 0, 0, 720, 1280);
    AddFill(ui, style::Dim).raycastTarget = true; // the machine below takes no presses
    auto& table = ui.AddComponent<Cs_PayTable>();

    GameObject& panel = Node(ui, "Panel", 0, -55, 680, 1080);
    AddFill(panel, style::Gold);
    AddFill(Node(panel, "Inner", 0, 0, 668, 1068), Color{44, 16, 70, 255});
    style::MakeLabel(panel, "Title", w.title, style::TitleSize, style::Gold, 0, -480, 600, 70).bold = true;

    // These three arrays run in parallel: index i joins a tab's caption, its handler and its page.
    // The Build calls after the loop rely on the same order.
    const char* tabs[3] = {w.tabLines, w.tabWindow, w.tabSevens};
    void (Cs_PayTable::*handlers[3])() = {&Cs_PayTable::Btn_01, &Cs_PayTable::Btn_02, &Cs_PayTable::Btn_03};
    const char* pages[3] = {"Rule_0", "Rule_1", "Rule_2"};
    for (int i = 0; i < 3; ++i) {
        // The button keeps its callback after this function returns, so the handler is copied out
        // of the local array. The table is captured by reference to the component on ui, which has
        // to live as long as the buttons do.
        auto handler = handlers[i];
        GameObject& tab = style::MakeButton(panel, std::string("MyBTN_") + std::to_string(i), tabs[i],
                                            style::ButtonKind::Blue, -215 + i * 215, -395, 205, 80,
                                            [&table, handler] { (table.*handler)(); });
        table.MyBTN[i] = tab.GetComponent<Button>();
        // Leaves 205 - 40 = 165 for the caption, 20 free on each side. It needs the child node
        // named Text inside the button.
        tab.Find("Text")->transform.size.x = 205 - 0.5f * 80; // clear of the tab's rounded ends
        table.RuleOnj[i] = &Page(panel, pages[i]);
    }
    BuildLines(*table.RuleOnj[0], w);
    BuildWindow(*table.RuleOnj[1], w);
    BuildSevens(*table.RuleOnj[2], w);

    GameObject& close = style::MakeButton(
        panel, "BTN_Exit", w.close, style::ButtonKind::Gold, 0, 478, 260, 84, [&table] { table.ExitUI(); },
        Key::Escape);
    table.BTN_Exit = close.GetComponent<Button>();
    // Built complete but hidden, so opening it later only takes activating the object.
    ui.SetActive(false);
    // A caller that has no use for the component may pass null.
    if (component) *component = &table;
    return ui;
}
