// The ad-count bonus: 5000 at the end of a new player's first game and then of every second game
// played, each followed by an interstitial whose wait always ends. Opening and leaving the machine
// never pays it.
#include "ads/AdChoice.h"
#include "ads/AdmobInfo.h"
#include "ads/Ads.h"
#include "ads/VideoAdsInfo.h"
#include "platform/Engine.h"
#include "state/MyTools.h"
#include "tests/unit/Records.h"
#include "tests/unit/slot/SlotFixture.h"
#include "ui/Cs_MsgTip.h"

namespace {
TEST_F(SlotFixture, OpeningAndLeavingNeverPaysTheBonus) {
    // Whatever count was stored, also one left at 0 by leaving just after a bonus.
    for (int32_t stored : {2, 1, 0, -3}) {
        RunningContext().prefs.SetInt("Ads_cnt", stored);
        for (int cycle = 0; cycle < 3; ++cycle) {
            Open();
            EXPECT_EQ(Rec<Cs_PlayV42::ClassState>().Play_PA, "PA_PlayGame") << stored;
            LeaveToLobby();
        }
        EXPECT_EQ(Rec<GsData>().MyCoins, 10000) << stored;
        EXPECT_EQ(MyTools::GetLong(RunningContext().prefs, "V42_Credit", 0), 10000) << stored;
        EXPECT_EQ(Rec<Ledger>().Bonuses, 0) << stored;
    }
}

TEST_F(SlotFixture, FreshStorePaysTheFirstGameThenEverySecondAcrossReopening) {
    // Opening and leaving a fresh store's machine, however often, counts no game.
    for (int cycle = 0; cycle < 3; ++cycle) {
        Open();
        EXPECT_EQ(RunningContext().prefs.GetInt("Ads_cnt"), 1) << cycle;
        LeaveToLobby();
    }
    Open();
    PlayLosingGame();
    ASSERT_EQ(Rec<Cs_PlayV42::ClassState>().Play_PA, "PA_Ads_Show"); // the first game played pays
    EXPECT_EQ(Rec<V42_Data>().MyCoins, 10000 - 80 + 5000);
    // The count starts again with the payment, so leaving before the ad cannot pay twice.
    EXPECT_EQ(RunningContext().prefs.GetInt("Ads_cnt"), 2);
    LeaveToLobby();
    for (int cycle = 0; cycle < 3; ++cycle) {
        Open();
        LeaveToLobby();
    }
    EXPECT_EQ(Rec<GsData>().MyCoins, 10000 - 80 + 5000);
    // Then every second game: the third played pays, the second and the fourth do not.
    const bool pays[] = {false, true, false};
    for (int game = 0; game < 3; ++game) {
        Open();
        PlayLosingGame();
        EXPECT_EQ(Rec<Cs_PlayV42::ClassState>().Play_PA, pays[game] ? "PA_Ads_Show" : "PA_PlayGame")
            << game + 2;
        LeaveToLobby();
    }
    EXPECT_EQ(Rec<Ledger>().Bonuses, 10000);
    Open();
    ExpectLedgerExact();
}

struct AdEndCase {
    const char* name;
    std::string* (*flag)(); // where the network reports the ad's end, null for an ad that never reports
    const char* value;
};
void PrintTo(const AdEndCase& c, std::ostream* os) {
    *os << c.name;
}

class WaitForAd : public SlotFixture, public ::testing::WithParamInterface<AdEndCase> {};

TEST_P(WaitForAd, EndsAndGoesOnAsIfTheAdHadClosed) {
    const AdEndCase& c = GetParam();
    Open();
    Rec<AdmobInfo>().IsAdInterstitial = "Yes"; // an interstitial is ready when the bonus comes due
    PlayLosingGame();
    ASSERT_TRUE(RunUntil("PA_WaitAD", 2));
    EXPECT_EQ(Rec<AdmobInfo>().IsAdInterstitial, "Show");
    Frames(30 * 60);
    EXPECT_EQ(Rec<Cs_PlayV42::ClassState>().Play_PA, "PA_WaitAD"); // an ad may well run this long
    if (c.flag) {
        *c.flag() = c.value;
        Frames(1);
    } else {
        Frames(30 * 60 - 2);
        EXPECT_EQ(Rec<Cs_PlayV42::ClassState>().Play_PA, "PA_WaitAD");
        Frames(3); // 60 s after the request
    }
    EXPECT_EQ(Rec<Cs_PlayV42::ClassState>().Play_PA, "PA_Ads_cnt");
    EXPECT_EQ(Rec<AdmobInfo>().IsAdInterstitial_Close, "");
    EXPECT_EQ(Rec<VideoAdsInfo>().Ads_Flow, "");
    EXPECT_TRUE(screen->Tip->activeSelf());
    EXPECT_EQ(screen->Cs_Tip->Tx_Note->text(), "Complete!2SPIN!\n\n+ 5000 ");
    EXPECT_EQ(Rec<V42_Data>().MyCoins, 10000 - 80 + 5000);
    Click(screen->Cs_Tip->Btn_OK->GetComponent<::Button>());
    EXPECT_TRUE(RunUntil("PA_PlayGame", 1));
}

INSTANTIATE_TEST_SUITE_P(
    Ends, WaitForAd,
    ::testing::Values(
        AdEndCase{"MainShowFailed", [] { return &Rec<AdmobInfo>().IsAdInterstitial_Close; }, "Failed"},
        AdEndCase{"SecondShowFailed", [] { return &Rec<VideoAdsInfo>().Ads_Flow; }, "Video_ShowAds_Failed"},
        AdEndCase{"NeverReported", nullptr, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The end of an interstitial whose wait gave up, arriving after it: the next bonus's wait ends
// only with its own ad's end.
class LateAdEnd : public SlotFixture, public ::testing::WithParamInterface<AdEndCase> {};

TEST_P(LateAdEnd, DoesNotEndTheNextWait) {
    const AdEndCase& c = GetParam();
    Open();
    Rec<AdmobInfo>().IsAdInterstitial = "Yes";
    PlayLosingGame();
    ASSERT_TRUE(RunUntil("PA_Ads_cnt", 62)); // the first ad never reports; its wait gives up
    Click(screen->Cs_Tip->Btn_OK->GetComponent<::Button>());
    ASSERT_TRUE(RunUntil("PA_PlayGame", 1));
    *c.flag() = c.value; // ... and its end comes now
    Frames(1);
    PlayLosingGame();
    Rec<AdmobInfo>().IsAdInterstitial = "Yes";
    PlayLosingGame();
    ASSERT_TRUE(RunUntil("PA_WaitAD", 2));
    Frames(30);
    EXPECT_EQ(Rec<Cs_PlayV42::ClassState>().Play_PA, "PA_WaitAD");
    Rec<AdmobInfo>().IsAdInterstitial_Close = "Closed"; // this ad's own end
    Frames(1);
    EXPECT_EQ(Rec<Cs_PlayV42::ClassState>().Play_PA, "PA_Ads_cnt");
    EXPECT_EQ(Rec<Ledger>().Bonuses, 10000);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, LateAdEnd,
    ::testing::Values(
        AdEndCase{"MainClosed", [] { return &Rec<AdmobInfo>().IsAdInterstitial_Close; }, "Closed"},
        AdEndCase{"MainFailed", [] { return &Rec<AdmobInfo>().IsAdInterstitial_Close; }, "Failed"},
        AdEndCase{"SecondCompleted", [] { return &Rec<VideoAdsInfo>().Ads_Flow; }, "Video_ShowAds_OK"},
        AdEndCase{"SecondSkipped", [] { return &Rec<VideoAdsInfo>().Ads_Flow; }, "Video_ShowAds_Skipped"},
        AdEndCase{"SecondFailed", [] { return &Rec<VideoAdsInfo>().Ads_Flow; }, "Video_ShowAds_Failed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlotFixture, AskingForAnInterstitialKeepsARewardStillToBeGranted) {
    Open();
    Rec<AdsShared>().Ads_mode = "Coins"; // the machine's own video
    Rec<VideoAdsInfo>().Ads_Flow = "ShowAds_OK";
    AdChoice::ShowInterstitial(RunningContext().session, AdChoice::Network::Main);
    EXPECT_EQ(Rec<VideoAdsInfo>().Ads_Flow, "ShowAds_OK");
    Frames(1);
    EXPECT_EQ(Rec<Ledger>().Rewards, 3000);
}
} // namespace
