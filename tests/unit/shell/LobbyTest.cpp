// The lobby: the wheel over the first lobby of a run, the credit label, the free-coins video
// with its network alternation and its reward, and the ways out.
#include "platform/Engine.h"
#include "platform/adnet/AdService.h"
#include "state/Credit.h"
#include "tests/unit/Records.h"
#include "tests/unit/shell/LobbyFixture.h"

namespace {
class LobbyTest : public LobbyFixture {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        Rec<GsData>().IsShowBonusGameUI = false; // most tests want a lobby of its own
    }
    // Find() is used unchecked, so the name must be one in the lobby's tree and must carry a
    // Button.
    Button* ButtonOf(Cs_Lobby* lobby, const char* name) {
        return lobby->gameObject->Find(name)->GetComponent<Button>();
    }
};
} // namespace

TEST_F(LobbyTest, FirstLobbyOfARunOpensTheWheelByItselfAndOnlyThatOne) {
    Rec<GsData>().IsShowBonusGameUI = true;
    Cs_Lobby* first = OpenLobby();
    ASSERT_NE(first, nullptr);
    Frames(1);
    // Wheel() finds something only when exactly one wheel is active, so this rules out a second
    // one too.
    EXPECT_NE(Wheel(), nullptr);
    EXPECT_FALSE(Rec<GsData>().IsShowBonusGameUI);
    EXPECT_TRUE(first->gameObject->activeInHierarchy()); // it stays below the wheel

    Destroy(Wheel()->gameObject);
    Destroy(first->gameObject);
    // Both screens have to be gone before the next lobby opens, or the old wheel would be found
    // below.
    Frames(1);
    OpenLobby();
    Frames(2);
    EXPECT_EQ(Wheel(), nullptr);
}

TEST_F(LobbyTest, WheelOpensOverTheLobbyWhichKeepsRunning) {
    Cs_Lobby* lobby = OpenLobby();
    Press(ButtonOf(lobby, "BTN_LuckyBonusGame"));
    Frames(1);
    Cs_LuckyBonusGame* wheel = Wheel();
    ASSERT_NE(wheel, nullptr);
    EXPECT_GT(wheel->gameObject->layer, lobby->gameObject->layer);
    // The lobby's reward check still runs beneath the wheel.
    Rec<AdsShared>().Ads_mode = "Coins";
    Rec<VideoAdsInfo>().Ads_Flow = "ShowAds_OK";
    Frames(1);
    EXPECT_EQ(Rec<GsData>().MyCoins, 13000);
}

TEST_F(LobbyTest, CreditLabelTakesTheWheelPrizeWhenTheWheelCloses) {
    Rec<GsData>().MyCoins = 4321;
    Cs_Lobby* lobby = OpenLobby();
    EXPECT_EQ(lobby->Txt_MyCredit->text(), "4321");
    lobby->BTN_LuckyBonusGame();
    Frames(2);
    Cs_LuckyBonusGame* wheel = Wheel();
    RunningContext().outcome.Queue(17); // 10000
    Press(wheel->MyBTN_Spin);
    // Each call returns at once if the wheel is not in the named state, so the four calls must
    // follow the wheel's own order. Each also gives up after 1000 frames, so a stuck wheel fails
    // below instead of hanging.
    FramesWhile("Pa_Roll");
    FramesWhile("Pa_Roll_1");
    FramesWhile("Pa_Roll_2");
    FramesWhile("Pa_Add");
    EXPECT_EQ(lobby->Txt_MyCredit->text(), "4321"); // not until the wheel says so
    Press(wheel->gameObject->Find("MyBTN_Exit")->GetComponent<Button>());
    // The closing wheel's request is used up within the press's frame: the flag is down and the
    // label shows 4321 + 10000.
    EXPECT_FALSE(Rec<GsData>().ReShowCoins);
    EXPECT_EQ(lobby->Txt_MyCredit->text(), "14321"); // plain digits, no separators
}

struct RewardCase {
    const char* mode;
    bool paid;   // the lobby's own coins
    int tickets; // a ticket video whose wheel has gone pays its tickets under it
};
// GoogleTest finds this by the argument's type, so it must stay in the namespace of RewardCase;
// without it a failing case is printed as raw bytes.
void PrintTo(const RewardCase& c, std::ostream* os) {
    *os << "mode \"" << c.mode << "\"";
}
class LobbyReward : public LobbyTest, public ::testing::WithParamInterface<RewardCase> {};

// Both networks report a finished video at once, and the mode decides the outcome: Coins pays 3000
// for each report, one a frame; Tickets pays tickets; an empty mode leaves both reports standing.
TEST_P(LobbyReward, PaysOnlyForVideosItAskedFor) {
    Cs_Lobby* lobby = OpenLobby();
    Rec<AdsShared>().Ads_mode = GetParam().mode;
    Rec<VideoAdsInfo>().Ads_Flow = "ShowAds_OK";
    Rec<AdmobInfo>().IsVideoShowed = "Show_Ok";
    Frames(1);
    if (GetParam().tickets) {
        EXPECT_EQ(Rec<GsData>().MyCoins, 10000);
        EXPECT_EQ(Rec<GsData>().MyTickets, 1 + GetParam().tickets);
        EXPECT_EQ(RunningContext().prefs.GetInt("V42_Tickets"), 1 + GetParam().tickets);
        EXPECT_EQ(lobby->Cs_Tip->Tx_Note->text(), "+ 2 彩票 ");
        EXPECT_FALSE(RunningContext().prefs.HasKey("V42_Credit"));
        return;
    }
    if (!GetParam().paid) {
        EXPECT_EQ(Rec<GsData>().MyCoins, 10000);
        EXPECT_EQ(Rec<VideoAdsInfo>().Ads_Flow, "ShowAds_OK"); // nobody asked: left as it is
        EXPECT_EQ(Rec<AdmobInfo>().IsVideoShowed, "Show_Ok");
        EXPECT_FALSE(RunningContext().prefs.HasKey("V42_Credit"));
        EXPECT_FALSE(Shown(lobby->Cs_Tip));
        return;
    }
    // Both flags in one frame: the second network's first, the main network's next frame.
    EXPECT_EQ(Rec<GsData>().MyCoins, 13000);
    EXPECT_EQ(Rec<VideoAdsInfo>().Ads_Flow, "");
    EXPECT_EQ(Rec<AdmobInfo>().IsVideoShowed, "Show_Ok");
    EXPECT_EQ(RunningContext().prefs.GetString("V42_Credit"), "13000");
    EXPECT_EQ(lobby->Cs_Tip->Tx_Note->text(), "+ 3000 \n\n$：13000");
    // The main network's report has waited a frame and now adds its own 3000: 13000 + 3000.
    Frames(1);
    EXPECT_EQ(Rec<GsData>().MyCoins, 16000);
    EXPECT_EQ(Rec<AdmobInfo>().IsVideoShowed, "");
    EXPECT_EQ(RunningContext().prefs.GetString("V42_Credit"), "16000");
    EXPECT_EQ(lobby->Txt_MyCredit->text(), "16000");
    ASSERT_TRUE(Shown(lobby->Cs_Tip));
    // The second message waits for the first one's OK.
    EXPECT_EQ(lobby->Cs_Tip->Tx_Note->text(), "+ 3000 \n\n$：13000");
    EXPECT_EQ(lobby->Cs_Tip->QueuedCount(), 1u);
    Press(lobby->Cs_Tip->Btn_OK->GetComponent<Button>());
    ASSERT_TRUE(Shown(lobby->Cs_Tip));
    EXPECT_EQ(lobby->Cs_Tip->Tx_Note->text(), "+ 3000 \n\n$：16000");
    EXPECT_EQ(Buttons(lobby->Cs_Tip), "OK:OK ");
    EXPECT_EQ(Rec<AdsShared>().Ads_mode, "Coins");
    // Ads_mode still says Coins, so only the emptied flags keep these frames from paying again.
    Frames(2);
    EXPECT_EQ(Rec<GsData>().MyCoins, 16000); // each video pays once
}

INSTANTIATE_TEST_SUITE_P(Modes, LobbyReward,
                         ::testing::Values(RewardCase{"Coins", true, 0}, RewardCase{"Tickets", false, 2},
                                           RewardCase{"", false, 0}));

TEST_F(LobbyTest, TicketVideoOverTheLobbyPaysTicketsNotCoins) {
    Cs_Lobby* lobby = OpenLobby();
    lobby->BTN_LuckyBonusGame();
    Frames(2);
    Ready(true, false);
    Press(Wheel()->gameObject->Find("MyBTN_Ads")->GetComponent<Button>());
    // Started() also clears Ads_Flow, which must happen before the end report is written there.
    EXPECT_EQ(Started(), "second");
    Rec<VideoAdsInfo>().Ads_Flow = "ShowAds_OK";
    // Gives both the wheel and the lobby beneath it time to see the report. Only the tickets may
    // move: 1 + 2 = 3, with the coins untouched.
    Frames(2);
    EXPECT_EQ(Rec<GsData>().MyCoins, 10000);
    EXPECT_EQ(Rec<GsData>().MyTickets, 3);
}

TEST_F(LobbyTest, FreeCoinsAlternatesNetworksAndEachLobbyStartsWithTheSecond) {
    Ready(true, true);
    Cs_Lobby* lobby = OpenLobby();
    std::vector<std::string> got;
    for (int i = 0; i < 3; ++i) {
        Press(ButtonOf(lobby, "BTN_FreeCoins"));
        // Started() turns the main network's Show back into Yes, so both networks are ready again
        // for the next press.
        got.push_back(Started());
        EXPECT_EQ(Rec<AdsShared>().Ads_mode, "Coins");
    }
    EXPECT_EQ(got, (std::vector<std::string>{"second", "main", "second"}));

    // After three presses the turn is the main network's. The new lobby still starts with the
    // second, so the turn belongs to the lobby object and not to the run.
    Destroy(lobby->gameObject);
    Frames(1);
    lobby = OpenLobby();
    Press(ButtonOf(lobby, "BTN_FreeCoins"));
    EXPECT_EQ(Started(), "second");
}

TEST_F(LobbyTest, OneReadyNetworkServesAndLeavesTheAlternation) {
    Cs_Lobby* lobby = OpenLobby();
    for (bool second : {true, false}) {
        Ready(second, !second);
        Press(ButtonOf(lobby, "BTN_FreeCoins"));
        EXPECT_EQ(Started(), second ? "second" : "main");
        // This member holds the turn as a number and is not the shared Ads_mode, which names what
        // a video pays. It stays 0 although the main network serves the second pass, so a network
        // standing in for the other uses up no turn.
        EXPECT_EQ(lobby->Ads_mode, 0);
    }
}

TEST_F(LobbyTest, NoVideoSaysSoInEitherLanguage) {
    for (auto [language, text] : {std::pair{1, "Sorry！No Ad Video. \nPlease try again later!"},
                                  std::pair{0, "目前無廣告!!\n\n並請開啟手機網路！"}}) {
        Rec<GsData>().LanguageMode = language;
        Ready(false, false);
        Cs_Lobby* lobby = OpenLobby();
        Press(ButtonOf(lobby, "BTN_FreeCoins"));
        ASSERT_TRUE(Shown(lobby->Cs_Tip));
        EXPECT_EQ(lobby->Cs_Tip->Tx_Note->text(), text);
        EXPECT_EQ(Buttons(lobby->Cs_Tip), "OK:OK ");
        EXPECT_EQ(Rec<AdsShared>().Ads_mode, "Coins");
        EXPECT_EQ(Started(), "none");
        Destroy(lobby->gameObject);
        Frames(1);
    }
}

TEST_F(LobbyTest, SlotMachineFollowsTheLanguageAndAMissingOneKeepsTheLobby) {
    for (auto [language, path] :
         {std::pair{0, "vorn42/Prefabs/PlayV42"}, std::pair{1, "vorn42/Prefabs/PlayV42_En"}}) {
        Rec<GsData>().LanguageMode = language;
        Cs_Lobby* lobby = OpenLobby();
        // The count runs on across lobbies, so it is compared with its value before the press. The
        // banner is hidden even when the template turns out to be missing.
        const int hides = adnet::service::Advertisement::Banner::hideCount();
        const size_t roots = engine.scene().roots().size();
        Press(ButtonOf(lobby, "BTN_PlayV42"));
        EXPECT_EQ(adnet::service::Advertisement::Banner::hideCount(), hides + 1);
        if (Resources::HasPrefab(path)) {
            // The slot machine replaces the lobby.
            EXPECT_TRUE(engine.scene().FindActive("GameLobby").empty()) << path;
            EXPECT_EQ(engine.scene().roots().size(), roots) << path;
        } else {
            // The error names the template; the player keeps a working lobby.
            bool named = false;
            // The log is not cleared between passes, so the order of the two paths matters:
            // PlayV42 is the beginning of PlayV42_En, and an error for the longer path would also
            // satisfy a search for the shorter one.
            for (auto& l : Log::Lines())
                named |= l.error && l.text.find(path) != std::string::npos;
            EXPECT_TRUE(named) << path;
            EXPECT_EQ(engine.scene().FindActive("GameLobby").size(), 1u) << path;
            Press(ButtonOf(lobby, "BTN_FreeCoins")); // still answers
            EXPECT_TRUE(Shown(lobby->Cs_Tip));
        }
        // This also destroys the holder of the fixture's client, so Ready(), which writes to it,
        // must not be called from here on.
        engine.scene().DestroyAll();
        Frames(1);
    }
}

// Quitting is a scenario (lobby_quit.script): the quit request cannot be taken back in-process.
TEST_F(LobbyTest, MoreGamesOpensTheSetLink) {
    Cs_Lobby* lobby = OpenLobby();
    Press(ButtonOf(lobby, "BTN_MoreGame"));
    EXPECT_EQ(RunningContext().device.lastOpenedLink(), Cs_Lobby::DefaultMoreGameLink);
    // Set after the lobby has opened: the link is read at the press and not at the start.
    lobby->MoreGameLink = "https://example.org/dev";
    Press(ButtonOf(lobby, "BTN_MoreGame"));
    EXPECT_EQ(RunningContext().device.lastOpenedLink(), "https://example.org/dev");
}

TEST_F(LobbyTest, BackOrEscapeOnTheNoVideoBoxClosesItAndKeepsTheGame) {
    for (Key key : {Key::Back, Key::Escape}) {
        Ready(false, false);
        Cs_Lobby* lobby = OpenLobby();
        Press(ButtonOf(lobby, "BTN_FreeCoins"));
        ASSERT_TRUE(Shown(lobby->Cs_Tip));
        engine.PressKey(key);
        Frames(1);
        EXPECT_FALSE(Shown(lobby->Cs_Tip)) << KeyNames[int(key)];
        // A quit request cannot be taken back, so one made for Back would also fail the pass for
        // Escape.
        EXPECT_FALSE(RunningContext().device.quitRequested())
            << KeyNames[int(key)] << " reached QUIT under the box";
        Destroy(lobby->gameObject);
        Frames(1);
    }
}

TEST_F(LobbyTest, ATapOnTheWheelButtonInTheFirstFrameOpensNoSecondWheel) {
    Rec<GsData>().IsShowBonusGameUI = true;
    // OpenLobby() would step a frame and so run the lobby's start before the tap.
    GameObject* o = Instantiate("Prefabs/GameLobby");
    ASSERT_NE(o, nullptr);
    // The tap is handled before the lobby's start opens its own wheel, in the same frame.
    engine.ClickButton(ButtonOf(o->GetComponent<Cs_Lobby>(), "BTN_LuckyBonusGame"));
    Frames(2);
    EXPECT_EQ(engine.scene().FindActive("LuckBonusGame").size(), 1u);
    EXPECT_EQ(Rec<Cs_LuckyBonusGame::ClassState>().OpenWheels, 1);
    engine.PressKey(Key::Escape); // closes it, and then nothing is left over the lobby
    Frames(2);
    EXPECT_EQ(Rec<Cs_LuckyBonusGame::ClassState>().OpenWheels, 0);
    // With one wheel closed, the lobby's button must be the one hit at (360, 752); a second wheel,
    // or anything left of the first, would lie above it and take the hit.
    EXPECT_EQ(engine.HitTest({360, 640 + 112}), ButtonOf(o->GetComponent<Cs_Lobby>(), "BTN_LuckyBonusGame"));
}

TEST_F(LobbyTest, AVideoRewardIsCountedAsAReward) {
    // Starts from an empty ledger, so both Rewards and Net() can come only from the one video.
    Rec<Ledger>() = Ledger{};
    OpenLobby();
    Rec<AdsShared>().Ads_mode = "Coins";
    Rec<VideoAdsInfo>().Ads_Flow = "ShowAds_OK";
    Frames(1);
    EXPECT_EQ(Rec<Ledger>().Rewards, 3000);
    EXPECT_EQ(Rec<Ledger>().Net(), 3000);
}
