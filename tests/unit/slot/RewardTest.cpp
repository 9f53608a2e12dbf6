// A rewarded video's reward reaches whoever asked for it, once, and a message that arrives
// while another waits for its answer is queued behind it.
#include "ads/AdmobInfo.h"
#include "ads/Ads.h"
#include "ads/RewardDispatcher.h"
#include "ads/VideoAdsInfo.h"
#include "platform/Engine.h"
#include "shell/Cs_Lobby.h"
#include "state/MyTools.h"
#include "tests/unit/Records.h"
#include "tests/unit/slot/SlotFixture.h"
#include "ui/Cs_MsgTip.h"

namespace {
class RewardTest : public SlotFixture {
  protected:
    ::Button* Ok() { return screen->Cs_Tip->Btn_OK->GetComponent<::Button>(); }
    int64_t StoredCredit() { return MyTools::GetLong(RunningContext().prefs, "V42_Credit", 0); }
};

// A rewarded video ending while the bonus message is up: its "+ 3000" box waits behind the
// bonus message, whose OK still moves the machine on, and the machine plays again.
TEST_F(RewardTest, AVideoEndingUnderTheBonusMessageNeverTakesItsAnswer) {
    Open();
    screen->Fun_MyBTN_WatchAds();
    Rec<AdmobInfo>().IsAdInterstitial = "Yes";
    PlayLosingGame(); // a fresh store's first game ends with the bonus
    ASSERT_TRUE(RunUntil("PA_WaitAD", 2));
    Rec<AdmobInfo>().IsAdInterstitial_Close = "Closed";
    Frames(1);
    ASSERT_EQ(Rec<Cs_PlayV42::ClassState>().Play_PA, "PA_Ads_cnt");
    EXPECT_EQ(screen->Cs_Tip->Go_Mode, "ShowAD");

    Rec<AdmobInfo>().IsVideoShowed = "Show_Ok"; // the video's reward
    Frames(1);
    EXPECT_EQ(Rec<V42_Data>().MyCoins, 10000 - 80 + 5000 + 3000);
    EXPECT_EQ(StoredCredit(), 10000 - 80 + 5000 + 3000);
    EXPECT_EQ(screen->Cs_Tip->Tx_Note->text().substr(0, 9), "Complete!");
    EXPECT_EQ(screen->Cs_Tip->Go_Mode, "ShowAD");

    Click(Ok());
    EXPECT_TRUE(RunUntil("PA_PlayGame", 1));
    ASSERT_TRUE(screen->Tip->activeSelf());
    EXPECT_EQ(screen->Cs_Tip->Tx_Note->text(), "+ 3000 \n\n$：" + std::to_string(10000 - 80 + 8000));
    EXPECT_EQ(screen->Cs_Tip->Go_Mode, "Nothing");
    Click(Ok());
    EXPECT_FALSE(screen->Tip->activeSelf());
    PlayLosingGame(); // it spins again
    EXPECT_EQ(Rec<Ledger>().Rewards, 3000);
    ExpectLedgerExact();
}

// The machine asked, and the player left it before the reward came: the lobby, which pays the
// same credits, takes it, and stores it; with no screen that pays credits open, the reward waits
// for the next one, so it is never lost and never paid twice.
TEST_F(RewardTest, ARewardOutlivesTheScreenThatAskedForIt) {
    Open();
    screen->Fun_MyBTN_WatchAds();
    EXPECT_EQ(Rec<AdsShared>().Ads_mode, "Coins");
    screen->Fun_MyBtn_GameExit();
    Click(screen->Cs_Tip->Btn_GO->GetComponent<::Button>());
    Frames(1);
    ASSERT_EQ(engine.scene().FindActive("PlayV42_En").size() + engine.scene().FindActive("PlayV42").size(),
              0u);
    auto lobbies = engine.scene().FindActive("GameLobby");
    ASSERT_EQ(lobbies.size(), 1u);
    Cs_Lobby* lobby = lobbies.front()->GetComponent<Cs_Lobby>();
    Rec<VideoAdsInfo>().Ads_Flow = "ShowAds_OK";
    Frames(3);
    EXPECT_EQ(Rec<GsData>().MyCoins, 13000);
    EXPECT_EQ(StoredCredit(), 13000);
    EXPECT_EQ(lobby->Cs_Tip->Tx_Note->text(), "+ 3000 \n\n$：13000");
    EXPECT_EQ(Rec<Ledger>().Rewards, 3000);

    // No screen open at all: the reward waits, and the machine opened next takes it.
    Rec<AdsShared>().Ads_mode = "Coins";
    engine.scene().DestroyAll();
    Frames(1);
    Rec<AdmobInfo>().IsVideoShowed = "Show_Ok";
    Frames(5);
    EXPECT_EQ(Rec<AdmobInfo>().IsVideoShowed, "Show_Ok");
    EXPECT_EQ(Rec<GsData>().MyCoins, 13000);
    Open();
    EXPECT_EQ(Rec<AdmobInfo>().IsVideoShowed, "");
    EXPECT_EQ(Rec<V42_Data>().MyCoins, 16000);
    EXPECT_EQ(StoredCredit(), 16000);
    Frames(5);
    EXPECT_EQ(Rec<Ledger>().Rewards, 6000);
    EXPECT_EQ(Rec<V42_Data>().MyCoins, 16000);
}
} // namespace
