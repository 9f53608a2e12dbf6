// The second network's controller through the stand-in network: readiness, the interstitial
// and rewarded handshakes with each completion state, failures and a failed initialisation.
#include "ads/VideoAdsClient.h"
#include "AdsFixture.h"
#include "tests/unit/Records.h"

namespace {
class SecondNetwork : public AdsFixture {
  protected:
    VideoAdsClient& Start() {
        StartAds();
        Frame(); // Ads adds the client before the first frame's updates
        EXPECT_NE(Rec<AdsShared>().MyVideoAds, nullptr);
        return *Rec<AdsShared>().MyVideoAds;
    }
    // IsReady() answers for the interstitial and IsReadyShow() for the rewarded unit, which the
    // names do not tell. False means the two were not ready together within s seconds, so tests
    // that show an ad assert on it first.
    bool BothReady(VideoAdsClient& c, double s = 5) {
        return RunUntil([&] { return c.IsReady() && c.IsReadyShow(); }, s);
    }
};

TEST_F(SecondNetwork, UnitsTurnReadyInTheOrderTheirLoadsComplete) {
    Set({"second.interstitial.delay=2", "second.rewarded.delay=1"});
    auto& c = Start();
    EXPECT_FALSE(c.IsReady());
    EXPECT_FALSE(c.IsReadyShow());
    // Stops on the first frame with either unit ready. The rewarded load takes 1 s and the
    // interstitial 2 s, so the two checks below look at the time in between, when just the
    // rewarded flag is up.
    ASSERT_TRUE(RunUntil([&] { return c.IsReady() || c.IsReadyShow(); }));
    EXPECT_TRUE(c.IsReadyShow());
    EXPECT_FALSE(c.IsReady());
    EXPECT_TRUE(BothReady(c));
    EXPECT_TRUE(Logged("Video ads initialization complete."));
    EXPECT_TRUE(Logged("loading Ad Unit:rewardedVideo"));
}

// One way a show can end. The setting is made before the client starts, control is the button that
// closes the ad, and flowAfter is what Ads_Flow must hold once it is closed.
struct CompletionCase {
    const char* name;
    bool rewarded;
    const char* setting;
    const char* control;
    const char* flowAfter;
};
void PrintTo(const CompletionCase& c, std::ostream* os) {
    *os << c.name;
}

class SecondCompletion : public SecondNetwork, public ::testing::WithParamInterface<CompletionCase> {};

// A used unit must load again however its show ended: one left "ready" fails every later show.
TEST_P(SecondCompletion, SetsTheEndFlagAndReloadsTheUsedUnit) {
    const CompletionCase& k = GetParam();
    Set({k.setting});
    auto& c = Start();
    ASSERT_TRUE(BothReady(c));
    auto show = [&] { k.rewarded ? c.ShowRewardedAd() : c.ShowAd(); };
    show();
    EXPECT_EQ(Rec<VideoAdsInfo>().Ads_Flow, k.rewarded ? "ShowRewardAds" : "Video_ShowAds");
    CloseWith(k.control);
    EXPECT_EQ(Rec<VideoAdsInfo>().Ads_Flow, k.flowAfter);
    const std::string unit = k.rewarded ? "rewardedVideo" : "video";
    EXPECT_TRUE(Logged(unit + " Ad ShowStart"));
    EXPECT_TRUE(Logged(unit + " Ad Completed"));
    auto ready = [&] { return k.rewarded ? c.IsReadyShow() : c.IsReady(); };
    EXPECT_FALSE(ready()); // until the unit has loaded again
    ASSERT_TRUE(RunUntil(ready, 3));
    // One line for the first load and one for the reload. Despite its wording, the client writes
    // it when a load has completed: OnAdLoaded() logs it.
    EXPECT_EQ(CountLogged("loading Ad Unit:" + unit), 2);
    show(); // and it shows again
    Frames(2);
    EXPECT_TRUE(IsActive("FullScreenAd"));
    EXPECT_FALSE(
        Logged("Error showing Ad Unit " + unit + ": NotReady - placement " + unit + " is not ready"));
}

// A completed interstitial and a skipped one each write their own value. For the rewarded unit
// only completion does: skipped and unknown both leave the ShowRewardAds written at the start, so
// ShowAds_OK stands for a show seen to its end.
INSTANTIATE_TEST_SUITE_P(
    States, SecondCompletion,
    ::testing::Values(
        CompletionCase{"InterstitialCompleted", false, "second.interstitial.show=ok", "Ad_Close",
                       "Video_ShowAds_OK"},
        CompletionCase{"InterstitialSkipped", false, "second.interstitial.close_after=1", "Ad_Skip",
                       "Video_ShowAds_Skipped"},
        CompletionCase{"InterstitialUnknown", false, "second.interstitial.show=unknown", "Ad_Close",
                       "Video_ShowAds"},
        CompletionCase{"RewardedCompleted", true, "second.rewarded.show=ok", "Ad_Close", "ShowAds_OK"},
        CompletionCase{"RewardedSkipped", true, "second.rewarded.show=ok", "Ad_Skip", "ShowRewardAds"},
        CompletionCase{"RewardedUnknown", true, "second.rewarded.show=unknown", "Ad_Close", "ShowRewardAds"}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike a NotReady answer, a player error leaves the flag up: IsReady() is still true 3 s later,
// while Ads_Flow and the log carry the failure.
TEST_F(SecondNetwork, AFailedShowIsReportedAndLeavesTheReadyFlag) {
    Set({"second.interstitial.show=fail"});
    auto& c = Start();
    ASSERT_TRUE(BothReady(c));
    c.ShowAd();
    Seconds(3);
    EXPECT_EQ(Rec<VideoAdsInfo>().Ads_Flow, "Video_ShowAds_Failed");
    EXPECT_TRUE(c.IsReady());
    EXPECT_FALSE(IsActive("FullScreenAd"));
    EXPECT_TRUE(
        Logged("Error showing Ad Unit video: VideoPlayerError - the video could not play (simulated)"));
}

class SecondNotReady : public SecondNetwork, public ::testing::WithParamInterface<bool> {};

// The network answers "not ready" for a unit whose flag says ready: the flag is wrong, and the
// unit loads again.
TEST_P(SecondNotReady, ClearsTheFlagAndLoadsTheUnitAgain) {
    const bool rewarded = GetParam();
    const std::string unit = rewarded ? "rewardedVideo" : "video";
    Set({rewarded ? "second.rewarded.fill=never" : "second.interstitial.fill=never"});
    auto& c = Start();
    // The other unit turning ready shows that initialisation is over, so the flag of the unit
    // under test can now be forced by hand.
    ASSERT_TRUE(RunUntil([&] { return rewarded ? c.IsReady() : c.IsReadyShow(); })); // the other unit
    bool& flag = rewarded ? c.R_IsReady : c.I_IsReady;
    flag = true; // stale: the network holds no ad for it
    // Filling must be possible again before the show, because the refused show is what starts the
    // new load; with "never" still set the flag could not come back.
    Set({rewarded ? "second.rewarded.fill=always" : "second.interstitial.fill=always"});
    rewarded ? c.ShowRewardedAd() : c.ShowAd();
    Frame();
    EXPECT_TRUE(Logged("Error showing Ad Unit " + unit + ": NotReady - placement " + unit + " is not ready"));
    // flag refers to the client's own field, so these checks follow it live: down right after the
    // refusal, then up again within 3 s.
    EXPECT_FALSE(flag);
    EXPECT_TRUE(RunUntil([&] { return flag; }, 3));
    EXPECT_TRUE(Logged("loading Ad Unit:" + unit));
}

INSTANTIATE_TEST_SUITE_P(Units, SecondNotReady, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "Rewarded" : "Interstitial");
});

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
    // This second lets the initialisation fail before the setting changes. The 30 s afterwards
    // would give a hidden retry time to show itself by raising a flag.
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
    // From here on a new load would succeed, so a flag still down after 10 s shows that the client
    // did not ask again by itself.
    Set({"second.interstitial.fill=always"});
    Seconds(10);
    EXPECT_FALSE(c.IsReady());
    EXPECT_TRUE(Logged("Error loading Ad Unit: video - NoFill - no ad to show"));
}

TEST_F(SecondNetwork, ALoadedAnswerForAnotherUnitIsOnlyLogged) {
    auto& c = Start();
    // Called by hand and checked with no frame in between, so the client's real loads cannot raise
    // a flag in the meantime.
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
    // Loads made under the new ids must come back matched to their units: an answer for an unknown
    // id raises no flag, as the test above shows.
    EXPECT_TRUE(BothReady(c));
}
} // namespace
