// App-open ads through the stand-in network: the four-hour freshness rule on the UTC clock, the
// show steps, and the return to the foreground with the banner hidden meanwhile.
#include "AdsFixture.h"
#include "ads/AdmobController.h"
#include "ads/AdmobOpenAdController.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/adnet/MobileAds.h"
#include "tests/unit/Records.h"

namespace {
// Sees the banner command in the frame it is written, before the controller takes it.
struct BannerCmdProbe : Component {
    // Gets one entry for each frame whose update finds a command waiting, so a command left
    // untaken for two frames would appear twice.
    std::vector<std::string> seen;
    void Update() override {
        if (!Rec<AdmobInfo>().BannerCmd.empty()) seen.push_back(Rec<AdmobInfo>().BannerCmd);
    }
};

// Follows an app-open ad by the manager's step: 0 before any show, 1 when a show is asked for, 2
// open, 3 closed, 4 failed to open, 99 asked for with no ad available, 999 failed to load.
class AppOpen : public AdsFixture {
  protected:
    AppOpenAdManager& Manager() { return Rec<AppOpenAdManager>(); }
    int Step() { return Manager().IsShowIngAd(); }
    int AppOpenRequests() {
        int n = 0;
        for (auto& r : adnet::mobile::Requests())
            n += r.kind == "appopen";
        return n;
    }
    // The session is searched first, and && keeps Manager() from being called until it holds a
    // manager. False after 5 seconds without a usable ad.
    bool WaitFresh() {
        return RunUntil(
            [&] {
                return (RunningContext().session.Find<AppOpenAdManager>() != nullptr) &&
                       Manager().IsAdAvailable();
            },
            5);
    }
};

struct AgeCase {
    int64_t seconds;
    bool fresh;
};
void PrintTo(const AgeCase& c, std::ostream* os) {
    *os << c.seconds << " s";
}

class AppOpenFreshness : public AppOpen, public ::testing::WithParamInterface<AgeCase> {};

TEST_P(AppOpenFreshness, HoldsForLessThanFourHours) {
    StartAds();
    ASSERT_TRUE(WaitFresh());
    ASSERT_EQ(RunningContext().utc.UtcSeconds(), Manager().loadTime); // loaded in this very frame
    // Only the UTC clock moves; no frame runs, so the ad ages without the engine having a chance
    // to reload it.
    RunningContext().utc.Advance(GetParam().seconds);
    EXPECT_EQ(Manager().IsAdAvailable(), GetParam().fresh);
    Manager().ShowAdIfAvailable();
    // A show with a fresh ad moves to step 1 at once, before the overlay opens. Without one it
    // ends at 99 and opens nothing.
    EXPECT_EQ(Step(), GetParam().fresh ? 1 : 99);
    Frames(2);
    EXPECT_EQ(IsActive("FullScreenAd"), GetParam().fresh);
}

// The limit is exclusive: 4 * 3600 - 1 = 14399 seconds is still fresh and 14400 is not.
INSTANTIATE_TEST_SUITE_P(Ages, AppOpenFreshness,
                         ::testing::Values(AgeCase{3 * 3600 + 59 * 60, true}, AgeCase{4 * 3600 - 1, true},
                                           AgeCase{4 * 3600, false}, AgeCase{30 * 3600, false}));

TEST_F(AppOpen, AShowOpensClosesAndLoadsTheNextForTheSameUnit) {
    StartAds();
    EXPECT_EQ(Step(), 0);
    ASSERT_TRUE(WaitFresh());
    EXPECT_EQ(Step(), 0);
    Manager().ShowAdIfAvailable();
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(Logged("Showing app open ad."));
    // The manager asks in one frame and the network opens the ad in the next, hence step 1 and
    // then 2.
    Frame();
    EXPECT_EQ(Step(), 2);
    CloseWith("Ad_Close");
    EXPECT_EQ(Step(), 3);
    EXPECT_EQ(AppOpenRequests(), 2);
    // The last request is the reload made at the close, and it must carry the configured unit id
    // again.
    EXPECT_EQ(adnet::mobile::Requests().back().adUnitId, AdSettings::Current().android_OpenAds);
    ASSERT_TRUE(WaitFresh());
    EXPECT_EQ(Step(), 3); // a load does not change the step
}

TEST_F(AppOpen, AFailureToOpenIsStepFourAndLoadsAgain) {
    Set({"main.appopen.show=fail"});
    StartAds();
    ASSERT_TRUE(WaitFresh());
    Manager().ShowAdIfAvailable();
    Frames(2);
    EXPECT_EQ(Step(), 4);
    EXPECT_TRUE(LoggedError("App open ad failed to open full screen content with error : "
                            "AdError{code=0, message=\"The ad failed to show (simulated).\"}"));
    // As with the other kinds, an ad that failed to open is spent and the next one is requested at
    // once.
    EXPECT_EQ(AppOpenRequests(), 2);
}

TEST_F(AppOpen, AFailedLoadIsStepNineNineNineForTheRun) {
    Set({"main.appopen.load=fail"});
    StartAds();
    // The session is searched before Step(), as in WaitFresh.
    ASSERT_TRUE(RunUntil(
        [&] { return (RunningContext().session.Find<AppOpenAdManager>() != nullptr) && Step() == 999; }, 5));
    EXPECT_TRUE(LoggedError("app open ad failed to load an ad with error : "
                            "AdError{code=2, message=\"Network error (simulated).\"}"));
    Set({"main.appopen.load=ok"});
    // Nothing asks again as time passes, even with the network answering. A reload needs a return
    // to the foreground, as the later tests show.
    Seconds(10);
    EXPECT_FALSE(Manager().IsAdAvailable());
    EXPECT_EQ(AppOpenRequests(), 1);
}

class Foreground : public AppOpen {
  protected:
    // Brings up a loaded banner before each test. The base SetUp runs first because it resets the
    // settings and steps the first frame; a failed assertion here keeps the test body from
    // running.
    void SetUp() override {
        AppOpen::SetUp();
        probe = &engine.scene().CreateRoot("Probe").AddComponent<BannerCmdProbe>(); // updates before the ads
        ads = &StartAds();
        Seconds(1);
        Rec<AdmobInfo>().BannerCmd = "Load";
        Seconds(1.5);
        ASSERT_TRUE(IsActive("AdBanner"));
        // Drops the "Load" the probe has just seen, so that later entries come from the return to
        // the foreground alone.
        probe->seen.clear();
    }
    // True while the controller still owes the banner its "Show", that is, from the hiding until
    // the ad has ended.
    bool NeedCheck() { return ads->GetComponent<AdmobOpenAdController>()->IsNeedCkBanner; }
    BannerCmdProbe* probe = nullptr;
    GameObject* ads = nullptr;
};

TEST_F(Foreground, WithAFreshAdHidesTheBannerShowsTheAdThenTheBannerOnce) {
    ASSERT_TRUE(WaitFresh());
    RunningContext().device.NotifyAppState(false);
    // Both moves are reported before a frame runs and are handled together at the start of the
    // next one, which is why the probe sees "Hide" in that same frame.
    RunningContext().device.NotifyAppState(true);
    Frame();
    EXPECT_EQ(probe->seen, std::vector<std::string>{"Hide"});
    EXPECT_EQ(Step(), 1);
    EXPECT_TRUE(NeedCheck());
    Frame();
    EXPECT_FALSE(IsActive("AdBanner"));
    EXPECT_TRUE(IsActive("FullScreenAd"));
    CloseWith("Ad_Close"); // the close arrives; the banner command is written in that frame
    EXPECT_EQ(Step(), 3);
    EXPECT_EQ(Rec<AdmobInfo>().BannerCmd, "Show");
    Frame();
    // The probe updates before the ads, so it sees the "Show" written in the last frame only now,
    // one frame later.
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"Hide", "Show"}));
    EXPECT_FALSE(NeedCheck());
    EXPECT_TRUE(IsActive("AdBanner"));
    Seconds(3);
    EXPECT_EQ(probe->seen.size(), 2u); // "Show" once, though the step stays 3
    EXPECT_TRUE(Logged("App State is Background"));
    EXPECT_TRUE(Logged("App State is Foreground"));
}

enum class NoShow { Stale, LastLoadFailed, FailsToOpen };
// Stale and LastLoadFailed both end at 99, because no usable ad exists when the show is asked for.
// FailsToOpen has one, so it gets as far as the network and ends at 4.
struct NoShowCase {
    const char* name;
    NoShow cause;
    int step; // the step the return ends at
};
void PrintTo(const NoShowCase& c, std::ostream* os) {
    *os << c.name;
}

class ForegroundWithoutAShow : public Foreground, public ::testing::WithParamInterface<NoShowCase> {};

// A return whose app-open ad does not show gives the banner back, and a fresh ad is loaded for
// the next return: one night in the background must not end app-open ads and the banner.
TEST_P(ForegroundWithoutAShow, ShowsTheBannerAgainAndTheNextReturnHasAnAd) {
    const NoShowCase& k = GetParam();
    ASSERT_TRUE(WaitFresh());
    // 18000 seconds, past the limit of 14400.
    if (k.cause == NoShow::Stale) RunningContext().utc.Advance(5 * 3600);
    if (k.cause == NoShow::LastLoadFailed) {
        Set({"main.appopen.load=fail"});
        // Loading by hand while the network fails replaces the good ad with a failure. Step 999
        // confirms this before the return is tried.
        Manager().LoadAd(Manager().AD_UNIT_ID);
        ASSERT_TRUE(RunUntil([&] { return Step() == 999; }, 3));
        // Set back before the return, as the reload that the return causes must succeed.
        Set({"main.appopen.load=ok"});
    }
    if (k.cause == NoShow::FailsToOpen) Set({"main.appopen.show=fail"});
    RunningContext().device.NotifyAppState(true);
    ASSERT_TRUE(RunUntil([&] { return Step() == k.step; }, 2));
    // Has to come before the second return, or FailsToOpen would fail again there.
    Set({"main.appopen.show=ok"});
    Frames(2);
    ASSERT_FALSE(probe->seen.empty());
    EXPECT_EQ(probe->seen.front(), "Hide");
    // Only the first and last commands are checked: the banner must be hidden at the start and
    // given back at the end.
    EXPECT_EQ(probe->seen.back(), "Show");
    EXPECT_FALSE(NeedCheck());
    EXPECT_TRUE(IsActive("AdBanner"));
    EXPECT_FALSE(IsActive("FullScreenAd"));
    // No test step asks for this ad; it becomes fresh only because the failed return loaded a new
    // one.
    ASSERT_TRUE(WaitFresh());
    RunningContext().device.NotifyAppState(true);
    Frames(2);
    EXPECT_EQ(Step(), 2);
    EXPECT_TRUE(IsActive("FullScreenAd"));
}

INSTANTIATE_TEST_SUITE_P(Causes, ForegroundWithoutAShow,
                         ::testing::Values(NoShowCase{"Stale", NoShow::Stale, 99},
                                           NoShowCase{"LastLoadFailed", NoShow::LastLoadFailed, 99},
                                           NoShowCase{"FailsToOpen", NoShow::FailsToOpen, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Foreground, AStaleAdIsReplacedOnceThoughReturnsComeQuickly) {
    ASSERT_TRUE(WaitFresh());
    RunningContext().utc.Advance(5 * 3600);
    // The three returns fall within three frames, about 0.05 seconds, so the reload started by the
    // first is still under way at the others.
    for (int i = 0; i < 3; ++i) {
        RunningContext().device.NotifyAppState(true);
        Frame();
    }
    EXPECT_EQ(Step(), 99);
    EXPECT_TRUE(LoggedError("App open ad is not ready yet."));
    EXPECT_EQ(AppOpenRequests(), 2); // one reload, not one per return
}

// The loading screen's hand-over writes the banner's "Load" after the controller's poll; a
// return to the foreground handled at the start of the next frame must not write over it.
class HandOverAndForeground : public AppOpen, public ::testing::WithParamInterface<bool> {};

// Uses AppOpen rather than Foreground because the banner's first "Load" has to be the command at
// risk.
TEST_P(HandOverAndForeground, TheBannerLoadsAndIsHiddenOnlyWhileTheAdShows) {
    const bool freshAd = GetParam();
    StartAds();
    ASSERT_TRUE(WaitFresh());
    if (!freshAd) RunningContext().utc.Advance(5 * 3600);
    Rec<AdmobInfo>().BannerCmd = "Load";
    // Reported after "Load" is written and before a frame runs, so the return is handled while the
    // command still waits.
    RunningContext().device.NotifyAppState(true);
    Frame();
    int banners = 0;
    for (auto& r : adnet::mobile::Requests())
        banners += r.kind == "banner";
    // One request shows that "Load" was not lost to a "Hide" and was carried out just once.
    EXPECT_EQ(banners, 1);
    Seconds(1.5); // the banner has loaded
    EXPECT_EQ(IsActive("FullScreenAd"), freshAd);
    // The banner finishes loading while the ad is open and must stay hidden. With a stale ad
    // nothing covers the game, so it shows straight away.
    EXPECT_EQ(IsActive("AdBanner"), !freshAd);
    if (freshAd) CloseWith("Ad_Close");
    Frames(2);
    EXPECT_TRUE(IsActive("AdBanner"));
}

INSTANTIATE_TEST_SUITE_P(AdOrNone, HandOverAndForeground, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "FreshAd" : "NoAd"); });

TEST_F(Foreground, ABackgroundMoveOnlyLogs) {
    // Read beforehand because the log line below contains the step and the test expects it not to
    // change.
    const int step = Step();
    RunningContext().device.NotifyAppState(false);
    Frames(2);
    EXPECT_TRUE(probe->seen.empty());
    EXPECT_EQ(Step(), step);
    EXPECT_FALSE(NeedCheck());
    EXPECT_TRUE(Logged("OnAppStateChanged :" + std::to_string(step)));
    EXPECT_TRUE(Logged("App State is Background"));
}
} // namespace
