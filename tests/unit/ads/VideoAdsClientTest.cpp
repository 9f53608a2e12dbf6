// The second network's controller through the stand-in network: readiness, the interstitial
// and rewarded handshakes with each completion state, failures and a failed initialisation.
#include "ads/VideoAdsClient.h"
#include "AdsFixture.h"

namespace {
class SecondNetwork : public AdsFixture {
  protected:
    VideoAdsClient& Start() {
        StartAds();
        Frame(); // Ads adds the client before the first frame's updates
        EXPECT_NE(Ads::MyVideoAds, nullptr);
        return *Ads::MyVideoAds;
    }
    bool BothReady(VideoAdsClient& c, double s = 5) {
        return RunUntil([&] { return c.IsReady() && c.IsReadyShow(); }, s);
    }
};

TEST_F(SecondNetwork, UnitsTurnReadyInTheOrderTheirLoadsComplete) {
    Set({"second.interstitial.delay=2", "second.rewarded.delay=1"});
    auto& c = Start();
    EXPECT_FALSE(c.IsReady());
    EXPECT_FALSE(c.IsReadyShow());
    ASSERT_TRUE(RunUntil([&] { return c.IsReady() || c.IsReadyShow(); }));
    EXPECT_TRUE(c.IsReadyShow());
    EXPECT_FALSE(c.IsReady());
    EXPECT_TRUE(BothReady(c));
    EXPECT_TRUE(Logged("Video ads initialization complete."));
    EXPECT_TRUE(Logged("loading Ad Unit:rewardedVideo"));
}

struct CompletionCase {
    const char* name;
    bool rewarded;
    const char* setting;
    const char* control;
    const char* flowAfter;
    bool reloads;
};
void PrintTo(const CompletionCase& c, std::ostream* os) {
    *os << c.name;
}

class SecondCompletion : public SecondNetwork, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(SecondCompletion, SetsTheEndFlagAndReloadsOnlyOnAHandledState) {
    const CompletionCase& k = GetParam();
    Set({k.setting});
    auto& c = Start();
    ASSERT_TRUE(BothReady(c));
    if (k.rewarded)
        c.ShowRewardedAd();
    else
        c.ShowAd();
    EXPECT_EQ(VideoAdsInfo::Ads_Flow, k.rewarded ? "ShowRewardAds" : "Video_ShowAds");
    CloseWith(k.control);
    EXPECT_EQ(VideoAdsInfo::Ads_Flow, k.flowAfter);
    const std::string unit = k.rewarded ? "rewardedVideo" : "video";
    EXPECT_TRUE(Logged(unit + " Ad ShowStart"));
    EXPECT_TRUE(Logged(unit + " Ad Completed"));
    auto ready = [&] { return k.rewarded ? c.IsReadyShow() : c.IsReady(); };
    if (k.reloads) {
        EXPECT_FALSE(ready()); // until the unit has loaded again
        EXPECT_TRUE(RunUntil(ready, 3));
    } else {
        EXPECT_TRUE(ready()); // left as it was: nothing reloads it
        EXPECT_EQ(CountLogged("loading Ad Unit:" + unit), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, SecondCompletion,
    ::testing::Values(
        CompletionCase{"InterstitialCompleted", false, "second.interstitial.show=ok", "Ad_Close",
                       "Video_ShowAds_OK", true},
        CompletionCase{"InterstitialSkipped", false, "second.interstitial.close_after=1", "Ad_Skip",
                       "Video_ShowAds_Skipped", true},
        CompletionCase{"InterstitialUnknown", false, "second.interstitial.show=unknown", "Ad_Close",
                       "Video_ShowAds", false},
        CompletionCase{"RewardedCompleted", true, "second.rewarded.show=ok", "Ad_Close", "ShowAds_OK", true},
        CompletionCase{"RewardedSkipped", true, "second.rewarded.show=ok", "Ad_Skip", "ShowRewardAds", false},
        CompletionCase{"RewardedUnknown", true, "second.rewarded.show=unknown", "Ad_Close", "ShowRewardAds",
                       false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SecondNetwork, AFailedShowIsReportedAndLeavesTheReadyFlag) {
    Set({"second.interstitial.show=fail"});
    auto& c = Start();
    ASSERT_TRUE(BothReady(c));
    c.ShowAd();
    Seconds(3);
    EXPECT_EQ(VideoAdsInfo::Ads_Flow, "Video_ShowAds_Failed");
    EXPECT_TRUE(c.IsReady());
    EXPECT_FALSE(IsActive("FullScreenAd"));
    EXPECT_TRUE(
        Logged("Error showing Ad Unit video: VideoPlayerError - the video could not play (simulated)"));
}

struct InitFailureCase {
    const char* setting;
    const char* log;
};
void PrintTo(const InitFailureCase& c, std::ostream* os) {
    *os << c.setting;
}

class SecondInitFailure : public SecondNetwork, public ::testing::WithParamInterface<InitFailureCase> {};

TEST_P(SecondInitFailure, KeepsBothUnitsUnreadyForTheRun) {
    Set({GetParam().setting});
    auto& c = Start();
    Seconds(1);
    Set({"second.init=ok"}); // recovering later changes nothing: nobody initialises again
    Seconds(30);
    EXPECT_FALSE(c.IsReady());
    EXPECT_FALSE(c.IsReadyShow());
    EXPECT_TRUE(Logged(GetParam().log));
}

INSTANTIATE_TEST_SUITE_P(
    Causes, SecondInitFailure,
    ::testing::Values(InitFailureCase{"second.init=fail", "Video ads initialization failed: InternalError - "
                                                          "could not reach the ad service (simulated)"},
                      InitFailureCase{
                          "VideoAdsClient.gameId=",
                          "Video ads initialization failed: InvalidArgument - the game id is empty"}));

TEST_F(SecondNetwork, AFailedLoadIsLoggedAndNotRetried) {
    Set({"second.interstitial.fill=never"});
    auto& c = Start();
    ASSERT_TRUE(RunUntil([&] { return c.IsReadyShow(); }));
    Set({"second.interstitial.fill=always"});
    Seconds(10);
    EXPECT_FALSE(c.IsReady());
    EXPECT_TRUE(Logged("Error loading Ad Unit: video - NoFill - no ad to show"));
}

TEST_F(SecondNetwork, ALoadedAnswerForAnotherUnitIsOnlyLogged) {
    auto& c = Start();
    c.OnAdLoaded("somethingElse");
    EXPECT_FALSE(c.IsReady());
    EXPECT_FALSE(c.IsReadyShow());
    EXPECT_TRUE(Logged("loading Ad Unit:somethingElse"));
}

TEST_F(SecondNetwork, UnitIdsAndGameIdComeFromTheSettings) {
    Set({"VideoAdsClient.I_androidAdUnitId=Interstitial_Android",
         "VideoAdsClient.R_androidAdUnitId=Rewarded_Android", "VideoAdsClient.gameId=42"});
    auto& c = Start();
    EXPECT_EQ(c.I_adUnitId, "Interstitial_Android");
    EXPECT_EQ(c.R_adUnitId, "Rewarded_Android");
    EXPECT_EQ(c._gameid, "42");
    EXPECT_TRUE(BothReady(c));
}
} // namespace
