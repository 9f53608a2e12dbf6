// The bonus wheel's layout: credit and tickets at the top, the wheel under its pointer, the
// prize below it, then the spin and watch-ad buttons, clear of the banner strip.
#include "bonus/Cs_LuckyBonusGame.h"
#include "platform/EngineContext.h"
#include "platform/Layout.h"
#include "platform/Resources.h"
#include "state/GsData.h"
#include "ui/Cs_MsgTip.h"
#include "ui/Style.h"

namespace {
constexpr int WheelLayer = 10; // over the lobby, under the banner and the full-screen ads
constexpr float WheelY = -50;

struct Words {
    const char *title, *spin, *watch, *cost;
};
constexpr Words English{"LUCKY WHEEL", "SPIN", "WATCH AD +2", "1 ticket per spin"};
constexpr Words Chinese{"幸運轉盤", "旋轉", "看廣告 +2", "每次旋轉 彩票 -1"};

// Exit waits only for a spin or count-up to end: leaving then would drop the prize that the
// spent ticket has already won. In any other state (an ad offer pending, a stale state) it works.
class ExitWhenIdle : public Component {
  public:
    Button* exit = nullptr;
    void Update() override {
        if (exit) exit->interactable = !Cs_LuckyBonusGame::IsTurningOrPaying(Context());
    }
};

// A value on a display plate with its icon on the left.
Text& AddCounter(GameObject& parent, const std::string& name, const char* icon, float iconW, float iconH,
                 float x, float y) {
    using namespace layout;
    GameObject& plate = Node(parent, name + "_Plate", x, y, 280, 74);
    AddImage(plate, "ui/display");
    AddImage(Node(plate, "Icon", -140 + iconW / 2 - 14, 0, iconW, iconH), icon);
    return style::MakeLabel(plate, name, "0", style::LabelSize, style::Gold, 30, 0, 200, 64);
}

std::unique_ptr<GameObject> BuildLuckBonusGame(EngineContext& context) {
    using namespace layout;
    const Words& words = context.session.Get<GsData>().English() ? English : Chinese;
    auto root = Screen("LuckBonusGame");
    root->layer = WheelLayer;
    root->modal = true; // the lobby below keeps running but takes no presses
    AddImage(*root, "ui/bg_wheel").raycastTarget = true;
    auto& game = root->AddComponent<Cs_LuckyBonusGame>();

    Text& title =
        style::MakeLabel(*root, "Tx_Title", words.title, style::TitleSize, style::Gold, 0, -565, 560, 80);
    title.bold = true;
    GameObject& exit = style::MakeButton(
        *root, "MyBTN_Exit", "", style::ButtonKind::Red, 296, -565, 84, 84,
        [&game] {
            // Also a press taken in the same frame as the spin, before the exit could grey out.
            if (!Cs_LuckyBonusGame::IsTurningOrPaying(game.Context())) game.Fun_MyBTN_Exit();
        },
        Key::Escape);
    AddImage(Node(exit, "Icon", 0, 0, 48, 48), "ui/icon_close");
    root->AddComponent<ExitWhenIdle>().exit = exit.GetComponent<Button>();

    game.MyCoins = &AddCounter(*root, "MyCoins", "ui/icon_coin", 60, 60, -170, -480);
    game.MyTickets = &AddCounter(*root, "MyTickets", "ui/icon_ticket", 78, 52, 170, -480);

    // The rim and hub stand still; only the wheel between them turns.
    AddImage(Node(*root, "Rim", 0, WheelY, 680, 680), "wheel/rim");
    GameObject& wheel = Node(*root, "rc", 0, WheelY, 600, 600);
    AddImage(wheel, "wheel/wheel");
    game.rc = &wheel.transform;
    AddImage(Node(*root, "Hub", 0, WheelY, 150, 150), "wheel/hub");
    // The pointer's tip (45, 114 of its 90 x 120) reaches into the top sector.
    AddImage(Node(*root, "Pointer", 0, WheelY - 270 - 54, 90, 120), "wheel/pointer");

    GameObject& prize = Node(*root, "Prize", 0, 340, 420, 90);
    AddImage(prize, "ui/display");
    game.Txt_WinScore = &style::MakeLabel(prize, "Txt_WinScore", "", 56, style::Gold, 0, 0, 400, 80);
    game.Txt_WinScore->bold = true;
    style::MakeLabel(*root, "Tx_Cost", words.cost, style::SmallSize, style::Cream, 0, 408, 600, 36);

    GameObject& spin = style::MakeButton(
        *root, "MyBTN_Spin", words.spin, style::ButtonKind::Gold, -150, 470, 280, 100,
        [&game] { game.Fun_MyBTN_Spin(); }, Key::Space);
    game.MyBTN_Spin = spin.GetComponent<Button>();
    GameObject& watch = style::MakeButton(*root, "MyBTN_Ads", words.watch, style::ButtonKind::Green, 150, 470,
                                          280, 100, [&game] { game.Fun_MyBTN_Ads(); });
    watch.Find("Text")->GetComponent<Text>()->SetFontSize(style::ButtonSize - 4);

    game.MsgTip = &BuildMsgTip(*root, &game.Cs_Tip);
    return root;
}

const bool registered = [] {
    Resources::RegisterPrefab("Prefabs/LuckBonusGame", Resources::ContextFactory(BuildLuckBonusGame));
    return true;
}();
} // namespace
