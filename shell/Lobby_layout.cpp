// The lobby's layout: the credit at the top, the logo, the five buttons, and the footer clear
// of the banner strip.
#include "platform/Audio.h"
#include "platform/EngineContext.h"
#include "platform/Layout.h"
#include "platform/Resources.h"
#include "shell/Cs_Lobby.h"
#include "state/GsData.h"
#include "ui/Cs_MsgTip.h"
#include "ui/Style.h"

namespace {
// Builds the lobby's object tree in code, with its wording taken from one of two tables.
// BuildGameLobby puts Cs_Lobby on the root, adds the widgets beneath it and hands back the ones
// the lobby drives: the credit label, the message box and that box's component. Taps travel the
// other way, through callbacks that hold a reference to the lobby. The language is read once per
// build, so a change of language shows only in a lobby built afterwards.
struct Words {
    const char *play, *wheel, *freeCoins, *more, *quit, *footer;
};
// The strings match the fields of Words by position, so a new field needs its entry at the same
// place in both tables.
constexpr Words English{"PLAY SLOTS", "LUCKY WHEEL", "FREE COINS",
                        "MORE GAMES", "QUIT",        "For entertainment only. No real money."};
constexpr Words Chinese{"開始遊戲", "幸運轉盤", "免費金幣",
                        "更多遊戲", "離開",     "本遊戲僅供娛樂，不涉及真實金錢。"};

// The lobby's music, for as long as the lobby lives.
class LobbyMusic : public Component {
  public:
    void Start() override {
        auto& music = gameObject->AddComponent<AudioSource>("bgm_lobby", true);
        music.volume = 0.6f;
        music.Play();
    }
};

GameObject& AddIconButton(GameObject& parent, const std::string& name, const char* label,
                          style::ButtonKind kind, float y, const char* icon, std::function<void()> onClick) {
    GameObject& button = style::MakeButton(parent, name, label, kind, 0, y, 460, 112, std::move(onClick));
    // Positions are centres: the label spans -136 to 204 and the icon -202 to -138, which keeps
    // them 2 units apart within the button's -230 to 230.
    GameObject* text = button.Find("Text");
    text->transform.localPosition.x = 34; // room for the icon on the left
    text->transform.size.x = 340;
    layout::AddImage(layout::Node(button, "Icon", -170, -2, 64, 64), icon);
    return button;
}

std::unique_ptr<GameObject> BuildGameLobby(EngineContext& context) {
    using namespace layout;
    const Words& words = context.session.Get<GsData>().English() ? English : Chinese;
    auto root = Screen("GameLobby");
    AddImage(*root, "ui/bg_lobby");
    auto& lobby = root->AddComponent<Cs_Lobby>();
    root->AddComponent<LobbyMusic>();

    GameObject& credit = Node(*root, "Credit", 0, -548, 420, 92);
    AddImage(credit, "ui/display");
    AddImage(Node(credit, "Icon", -168, 0, 66, 66), "ui/icon_coin");
    // Left empty here; Cs_Lobby::Start fills it through ShowCredit.
    lobby.Txt_MyCredit = &style::MakeLabel(credit, "Txt_MyCredit", "", 44, style::Gold, 30, 0, 330, 80);
    lobby.Txt_MyCredit->bold = true;

    AddImage(Node(*root, "Logo", 0, -300, 600, 360), "ui/logo");

    GameObject& play = style::MakeButton(
        *root, "BTN_PlayV42", words.play, style::ButtonKind::Gold, 0, -30, 500, 132,
        [&lobby] { lobby.BTN_PlayV42(); }, Key::Enter);
    play.Find("Text")->GetComponent<Text>()->SetFontSize(style::TitleSize - 12);
    AddIconButton(*root, "BTN_LuckyBonusGame", words.wheel, style::ButtonKind::Green, 112, "ui/icon_ticket",
                  [&lobby] { lobby.BTN_LuckyBonusGame(); });
    AddIconButton(*root, "BTN_FreeCoins", words.freeCoins, style::ButtonKind::Blue, 242, "ui/icon_coin",
                  [&lobby] { lobby.BTN_FreeCoins(); });
    // Centred at -122 and 122 and 232 wide, this button and the next span -238 to -6 and 6 to 238,
    // a gap of 12 units.
    GameObject& more = style::MakeButton(*root, "BTN_MoreGame", words.more, style::ButtonKind::Gold, -122,
                                         366, 232, 90, [&lobby] { lobby.BTN_MoreGame(); });
    GameObject& quit = style::MakeButton(
        *root, "BTN_QUIT", words.quit, style::ButtonKind::Red, 122, 366, 232, 90,
        [&lobby] { lobby.BTN_QUIT(); }, Key::Back);
    for (GameObject* small : {&more, &quit})
        small->Find("Text")->GetComponent<Text>()->SetFontSize(style::ButtonSize - 4);

    style::MakeLabel(*root, "Tx_Footer", words.footer, style::SmallSize, style::Cream, 0, 450, 680, 40);

    // Sets both pointers: the object tells OpenWheelOnceTold whether a message is up, and the
    // component opens new ones.
    lobby.MsgTip = &BuildMsgTip(*root, &lobby.Cs_Tip);
    return root;
}

const bool registered = [] {
    // The slot machine goes back to the lobby by this name; if it cannot be instantiated,
    // Step_GoLobby keeps the player on the machine.
    Resources::RegisterPrefab("Prefabs/GameLobby", Resources::ContextFactory(BuildGameLobby));
    return true;
}();
} // namespace
