// The main network's controller through the stand-in network: the rewarded and interstitial
// handshakes, the banner commands, the unit-id rule and the faults a real network can give.
#include "ads/AdmobController.h"
#include "AdsFixture.h"
#include "platform/HeadlessServices.h"
#include "platform/adnet/AdEvents.h"
#include "platform/adnet/MobileAds.h"
#include "tests/unit/Records.h"

namespace {
using adnet::mobile::Requests;

// Tests talk to the controller through the text fields of AdmobInfo: it writes "Yes" when an ad is
// ready, a test writes "Show" or a banner command, and the controller empties the field when it
// takes the command.
class MainNetwork : public AdsFixture {
  protected:
    // Creates the ad components, which begin loading by themselves. Settings meant for the first
    // requests have to be applied before this call.
    AdmobController& Start() { return *StartAds().GetComponent<AdmobController>(); }
    // Requests() keeps the records of earlier requests too, so a count of 2 means the first load
    // plus one reload.
    int RequestsOf(const std::string& kind) const {
        int n = 0;
        for (auto& r : Requests())
            n += r.kind == kind;
        return n;
    }
    // The flag is held by reference, so each frame's check reads the record's current text. A copy
    // would stay at its first value and the wait would run out.
    bool WaitFor(const std::string& flag, const char* value, double s = 5) {
        return RunUntil([&] { return flag == value; }, s);
    }
};

// A control of the overlay and the result it must leave. The close button belongs to a video
// watched to its end and gives "Show_Ok"; the skip button leaves the result empty.
struct RewardedCase {
    const char* control;
    const char* reward; // IsVideoShowed once the video has closed
};
void PrintTo(const RewardedCase& c, std::ostream* os) {
    *os << c.control;
}

class MainRewarded : public MainNetwork, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(MainRewarded, ShowsOnCommandPaysOnlyAFullViewAndLoadsTheNext) {
    Start();
    ASSERT_TRUE(WaitFor(Rec<AdmobInfo>().IsVideoLoaded, "Yes"));
    // A made-up old result, so that the empty text expected below can only come from the
    // controller clearing it.
    Rec<AdmobInfo>().IsVideoShowed = "stale";
    Rec<AdmobInfo>().IsVideoLoaded = "Show";
    Frame();
    EXPECT_EQ(Rec<AdmobInfo>().IsVideoLoaded, ""); // the command is taken ...
    EXPECT_EQ(Rec<AdmobInfo>().IsVideoShowed, ""); // ... and an old result cleared
    Frame();
    EXPECT_TRUE(IsActive("FullScreenAd"));
    // CloseWith waits until this control appears, so the same line serves an early skip and a
    // close at the end of the video.
    CloseWith(GetParam().control);
    EXPECT_EQ(Rec<AdmobInfo>().IsVideoShowed, GetParam().reward);
    EXPECT_TRUE(Logged("Rewarded ad full screen content closed."));
    // One request at the start and one at the close; the next video is not requested while the
    // first is merely loading or showing.
    EXPECT_EQ(RequestsOf("rewarded"), 2);
    EXPECT_TRUE(WaitFor(Rec<AdmobInfo>().IsVideoLoaded, "Yes")); // the next video
}

INSTANTIATE_TEST_SUITE_P(WatchedOrSkipped, MainRewarded,
                         ::testing::Values(RewardedCase{"Ad_Close", "Show_Ok"}, RewardedCase{"Ad_Skip", ""}));

TEST_F(MainNetwork, RewardComesBeforeTheVideoClosesAndIsLogged) {
    Start();
    ASSERT_TRUE(WaitFor(Rec<AdmobInfo>().IsVideoLoaded, "Yes"));
    Rec<AdmobInfo>().IsVideoLoaded = "Show";
    // The wait is longer than the usual 5 seconds because the video has to play until its reward.
    // No button is pressed, so the result arrives with the overlay still up.
    ASSERT_TRUE(WaitFor(Rec<AdmobInfo>().IsVideoShowed, "Show_Ok", 12));
    EXPECT_TRUE(IsActive("FullScreenAd"));
    EXPECT_TRUE(Logged("Rewarded ad rewarded the user. Type: coins, amount: 1."));
    EXPECT_TRUE(Logged("Rewarded ad paid 12500 USD."));
    EXPECT_TRUE(Logged("Rewarded ad recorded an impression."));
}

TEST_F(MainNetwork, InterstitialHandshake) {
    Start();
    ASSERT_TRUE(WaitFor(Rec<AdmobInfo>().IsAdInterstitial, "Yes"));
    Rec<AdmobInfo>().IsAdInterstitial_Close = "Closed"; // left from an earlier show
    Rec<AdmobInfo>().IsAdInterstitial = "Show";
    Frame();
    EXPECT_EQ(Rec<AdmobInfo>().IsAdInterstitial, "");
    EXPECT_EQ(Rec<AdmobInfo>().IsAdInterstitial_Close, "");
    EXPECT_TRUE(Logged("Showing interstitial ad."));
    // Time for a wrongly repeated "Yes" to turn up while the ad is still on screen.
    Seconds(2);
    EXPECT_EQ(Rec<AdmobInfo>().IsAdInterstitial, ""); // a shown ad raises no second "Yes"
    CloseWith("Ad_Close");
    EXPECT_EQ(Rec<AdmobInfo>().IsAdInterstitial_Close, "Closed");
    EXPECT_TRUE(Logged("HandleInterstitialClosed event received"));
    // The close itself asks for the next interstitial, without a command from the game.
    EXPECT_EQ(RequestsOf("interstitial"), 2);
    // "Yes" comes in the very frame the next interstitial has loaded.
    ASSERT_TRUE(RunUntil([&] { return CountLogged("Interstitial ad loaded.") == 2; }));
    // RunUntil checks its condition before stepping again, so this reads the record in the frame
    // that logged the second load. A flag raised one frame late would fail here.
    EXPECT_EQ(Rec<AdmobInfo>().IsAdInterstitial, "Yes");
    EXPECT_EQ(CountLogged("HandleInterstitialLoaded event received."), 2);
}

TEST_F(MainNetwork, ShowTakenWhenNothingCanBeShownIsConsumedWithoutAResult) {
    // Set before Start, so that even the first loads come back unfilled.
    Set({"main.interstitial.fill=never", "main.rewarded.fill=never"});
    Start();
    // Both loads have failed by now, so the commands below meet a controller with no ad and none
    // on its way.
    Seconds(3);
    Rec<AdmobInfo>().IsAdInterstitial = "Show";
    Rec<AdmobInfo>().IsVideoLoaded = "Show";
    Frame();
    EXPECT_EQ(Rec<AdmobInfo>().IsAdInterstitial, "");
    EXPECT_EQ(Rec<AdmobInfo>().IsVideoLoaded, "");
    EXPECT_TRUE(LoggedError("Interstitial ad is not ready yet."));
    // Long enough for a remembered "Show" to open something late. Nothing may, because the command
    // was used up in its frame.
    Seconds(12);
    EXPECT_FALSE(IsActive("FullScreenAd"));
    EXPECT_EQ(Rec<AdmobInfo>().IsAdInterstitial_Close, "Failed"); // whoever waits for it stops waiting
    // The rewarded side has no failure text: a game waiting on it sees only the absence of
    // "Show_Ok".
    EXPECT_EQ(Rec<AdmobInfo>().IsVideoShowed, "");
    EXPECT_TRUE(Logged("Interstitial ad failed to load with error: No fill."));
    EXPECT_TRUE(Logged("Rewarded ad failed to load with error: No fill."));
}

// A failed load is not retried, unlike a failed show, which asks for the next ad at once. The
// request counts of 1 prove it even after the network answers normally again.
TEST_F(MainNetwork, AFailedLoadEndsTheKindForTheRun) {
    Set({"main.interstitial.load=fail", "main.rewarded.load=fail"});
    Start();
    Seconds(3);
    Set({"main.interstitial.load=ok", "main.rewarded.load=ok"}); // the network recovers; nobody asks again
    Seconds(10);
    EXPECT_EQ(Rec<AdmobInfo>().IsAdInterstitial, "");
    EXPECT_EQ(Rec<AdmobInfo>().IsVideoLoaded, "");
    EXPECT_EQ(RequestsOf("interstitial"), 1);
    EXPECT_EQ(RequestsOf("rewarded"), 1);
    EXPECT_TRUE(Logged("Interstitial ad failed to load with error: Network error (simulated)."));
}

struct FailedShowCase {
    const char* setting;
    // Points to the record field that carries both "Yes" and "Show" for this kind, so one test
    // body can drive either handshake.
    std::string AdmobInfo::*command;
    const char* error;
    // Has to match the kind in the request records, as it is used to count them.
    const char* kind;
};
void PrintTo(const FailedShowCase& c, std::ostream* os) {
    *os << c.kind;
}

class MainFailedShow : public MainNetwork, public ::testing::WithParamInterface<FailedShowCase> {};

TEST_P(MainFailedShow, IsLoggedAndLoadsTheNextAdWithoutAResult) {
    const FailedShowCase& c = GetParam();
    Set({c.setting});
    Start();
    // The member access c.command binds tighter than .*, so this picks the case's field out of the
    // record.
    ASSERT_TRUE(WaitFor(Rec<AdmobInfo>().*c.command, "Yes"));
    Rec<AdmobInfo>().*c.command = "Show";
    // The command is taken in the first frame and the failure arrives in the next; the third
    // leaves room for the reaction to it.
    Frames(3);
    EXPECT_TRUE(LoggedError(std::string(c.error) +
                            "AdError{code=0, message=\"The ad failed to show (simulated).\"}"));
    EXPECT_FALSE(IsActive("FullScreenAd"));
    // An ad that failed to show is spent, so a second request must have gone out.
    EXPECT_EQ(RequestsOf(c.kind), 2);
    EXPECT_TRUE(WaitFor(Rec<AdmobInfo>().*c.command, "Yes"));
    // A failed interstitial is reported, so a screen waiting for its end stops waiting.
    EXPECT_EQ(Rec<AdmobInfo>().IsAdInterstitial_Close,
              c.command == &AdmobInfo::IsAdInterstitial ? "Failed" : "");
    EXPECT_EQ(Rec<AdmobInfo>().IsVideoShowed, "");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MainFailedShow,
    ::testing::Values(
        FailedShowCase{"main.interstitial.show=fail", &AdmobInfo::IsAdInterstitial,
                       "Interstitial ad failed to open full screen content with error : ", "interstitial"},
        FailedShowCase{"main.rewarded.show=fail", &AdmobInfo::IsVideoLoaded,
                       "Rewarded ad failed to open full screen content with error : ", "rewarded"}));

TEST_F(MainNetwork, FailedInitialisationLoadsNothing) {
    Set({"main.init=fail"});
    Start();
    Seconds(5);
    EXPECT_EQ(Rec<AdmobInfo>().IsAdInterstitial, "");
    EXPECT_EQ(Rec<AdmobInfo>().IsVideoLoaded, "");
    // 999 is the app-open step after a failed load, so this kind also learns that the network did
    // not start.
    EXPECT_EQ(Rec<AppOpenAdManager>().IsShowIngAd(), 999);
    // The load still gets an answer when initialisation fails; it ends in an ordinary load error
    // instead of staying open.
    EXPECT_TRUE(Logged("Interstitial ad failed to load with error: The ad network is not initialised."));
}

// Banner --------------------------------------------------------------------------------------

TEST_F(MainNetwork, LoadCommandRequestsOneBannerAtTheBottom) {
    auto& c = Start();
    // Gives the network time to start before the banner is requested.
    Seconds(1);
    Rec<AdmobInfo>().BannerCmd = "Load";
    Frame();
    EXPECT_EQ(Rec<AdmobInfo>().BannerCmd, "");
    EXPECT_EQ(RequestsOf("banner"), 1);
    Seconds(1.1);
    ASSERT_TRUE(c.bannerView && c.bannerView->IsOnScreen());
    GameObject* strip = Active("AdBanner");
    ASSERT_NE(strip, nullptr);
    // The position is the strip's centre and y grows downwards, so adding half the height gives
    // the lower edge. A strip 100 high, for example, would have its centre at 1230.
    EXPECT_EQ(strip->transform.localPosition.y + strip->transform.size.y / 2, 1280);
    EXPECT_TRUE(Logged("HandleAdLoaded event received."));
}

TEST_F(MainNetwork, LoadReplacesTheBannerAndHideShowToggleIt) {
    auto& c = Start();
    Seconds(1);
    Rec<AdmobInfo>().BannerCmd = "Load";
    Seconds(1.5);
    // Keeps hold of the old view, so it can still be asked about after the controller has moved on
    // to another.
    auto first = c.bannerView;
    Rec<AdmobInfo>().BannerCmd = "Load";
    Seconds(1.5);
    // A second "Load" makes a new view instead of refreshing the old one, and the old one must
    // leave the screen.
    EXPECT_NE(c.bannerView, first);
    EXPECT_FALSE(first->IsOnScreen());
    // Counted with FindAll because Active() gives null for two objects of the same name, which
    // would look like no banner at all.
    EXPECT_EQ(engine.scene().FindAll("AdBanner").size(), 1u);
    Rec<AdmobInfo>().BannerCmd = "Hide";
    Frames(2);
    EXPECT_FALSE(IsActive("AdBanner"));
    EXPECT_TRUE(Logged("HideBanner()"));
    Rec<AdmobInfo>().BannerCmd = "Show";
    Frames(2);
    EXPECT_TRUE(IsActive("AdBanner"));
    // Still the two requests of the two "Load" commands: hiding and showing reuse the loaded
    // banner.
    EXPECT_EQ(RequestsOf("banner"), 2);
}

TEST_F(MainNetwork, ShowWithoutABannerRequestsOneHideDoesNothing) {
    auto& c = Start();
    Seconds(1); // the network has started
    Rec<AdmobInfo>().BannerCmd = "Hide";
    Frame();
    EXPECT_EQ(c.bannerView, nullptr);
    // The log line belongs to a banner really being hidden, so its absence shows that the command
    // had nothing to act on.
    EXPECT_FALSE(Logged("HideBanner()"));
    Rec<AdmobInfo>().BannerCmd = "Show";
    Frame();
    // With no view to show, "Show" acts as a "Load"; with one, as in the test before, it only
    // makes the banner visible.
    EXPECT_EQ(RequestsOf("banner"), 1);
    Seconds(1.1);
    EXPECT_TRUE(IsActive("AdBanner"));
}

// BannerCmd is a single text, not a queue. The second write replaces the first before the
// controller looks at it, so "Load" then "Hide" requests nothing, while the reverse order requests
// one banner.
TEST_F(MainNetwork, OfTwoBannerCommandsInOneFrameOnlyTheLastIsCarriedOut) {
    auto& c = Start();
    Frame();
    Rec<AdmobInfo>().BannerCmd = "Load";
    Rec<AdmobInfo>().BannerCmd = "Hide";
    Frame();
    EXPECT_EQ(RequestsOf("banner"), 0);
    EXPECT_EQ(c.bannerView, nullptr);
    Rec<AdmobInfo>().BannerCmd = "Hide";
    Rec<AdmobInfo>().BannerCmd = "Load";
    Frame();
    EXPECT_EQ(RequestsOf("banner"), 1);
    EXPECT_EQ(Rec<AdmobInfo>().BannerCmd, "");
}

TEST_F(MainNetwork, ABannerThatDoesNotFillShowsNothing) {
    Set({"main.banner.fill=never"});
    Start();
    Rec<AdmobInfo>().BannerCmd = "Load";
    Seconds(2);
    EXPECT_FALSE(IsActive("AdBanner"));
    // The space at the end counts, because Logged compares whole lines.
    EXPECT_TRUE(Logged("HandleFailedToReceiveAd event received "));
}

// Unit ids ------------------------------------------------------------------------------------

struct UnitIdCase {
    // Kept as text because it is pasted into the IsTestMode setting below.
    const char* testMode;
    const char* banner;
    const char* interstitial;
    const char* rewarded;
};
void PrintTo(const UnitIdCase& c, std::ostream* os) {
    *os << "IsTestMode=" << c.testMode;
}

class MainUnitIds : public MainNetwork, public ::testing::WithParamInterface<UnitIdCase> {};

TEST_P(MainUnitIds, AreTrimmedOrTheTestIdsAndTheAppOpenIdIsUsedAsConfigured) {
    // The spaces and the tab are deliberate. Apply keeps them, as the app-open id below shows, so
    // the trimming of the other three ids happens later, on the way to the request.
    Set({"AdmobController.androidBanner= app/banner ", "AdmobController.androidInterstitial=\tapp/inter",
         "AdmobController.androidRewardedVideo=app/reward  ", "AdmobController.android_OpenAds= app/open ",
         "AdmobController.keyword=slots"});
    ASSERT_EQ(AdSettings::Apply(std::string("AdmobController.IsTestMode=") + GetParam().testMode), "");
    Start();
    // The banner is the only kind that waits for a command; the other three are requested after
    // the start on their own.
    Rec<AdmobInfo>().BannerCmd = "Load";
    Seconds(1);
    std::map<std::string, adnet::mobile::RequestRecord> byKind;
    // A later record replaces an earlier one of its kind. A kind never requested would give an
    // empty record from the map, so its id check would fail rather than crash.
    for (auto& r : Requests())
        byKind[r.kind] = r;
    EXPECT_EQ(byKind["banner"].adUnitId, GetParam().banner);
    EXPECT_EQ(byKind["interstitial"].adUnitId, GetParam().interstitial);
    EXPECT_EQ(byKind["rewarded"].adUnitId, GetParam().rewarded);
    // Expected with its spaces and in both modes: the app-open id is neither trimmed nor swapped
    // for a test id.
    EXPECT_EQ(byKind["appopen"].adUnitId, " app/open ");
    EXPECT_EQ(byKind["interstitial"].keywords, std::vector<std::string>{"slots"});
    EXPECT_TRUE(byKind["appopen"].keywords.empty()); // the app-open request is a plain one
}

INSTANTIATE_TEST_SUITE_P(TestModeOffOn, MainUnitIds,
                         ::testing::Values(UnitIdCase{"false", "app/banner", "app/inter", "app/reward"},
                                           UnitIdCase{"true", adnet::mobile::TestUnitIds::Banner,
                                                      adnet::mobile::TestUnitIds::Interstitial,
                                                      adnet::mobile::TestUnitIds::Rewarded}));

// Engines --------------------------------------------------------------------------------------

// One engine after another in one process (tests, replays): the network's answers still queued
// for a controller that went with its engine must not reach it when the next engine runs.
struct GoneCase {
    const char* name;
    double firstRunSeconds; // how long the first engine runs before it goes
    bool failedShow;        // a rewarded video's failure to show is on its way when it goes
};
void PrintTo(const GoneCase& c, std::ostream* os) {
    *os << c.name;
}

// Does not build on AdsFixture, which owns one engine for the whole test. Here the first engine
// must be gone before the second is made, so the test does its own reset and stepping.
class MainNetworkAcrossEngines : public ::testing::TestWithParam<GoneCase> {};

TEST_P(MainNetworkAcrossEngines, AnswersForAControllerThatWentAreDropped) {
    const GoneCase& k = GetParam();
    adnet::ResetAll();
    Log::SetEcho(false);
    // Declared before both engines, so it outlives them: locals are destroyed in reverse order.
    HeadlessServices services;
    auto run = [](Engine& e, double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60)
            e.Step(1.0 / 60);
    };
    // Held by pointer so that the engine can be destroyed in the middle of the test.
    auto first = std::make_unique<Engine>(services.Services());
    Instantiate("AdsRoot");
    run(*first, k.firstRunSeconds);
    if (k.failedShow) {
        ASSERT_EQ(Rec<AdmobInfo>().IsVideoLoaded, "Yes");
        ASSERT_EQ(adnet::Configure("main.rewarded.show=fail"), "");
        Rec<AdmobInfo>().IsVideoLoaded = "Show";
        first->Step(1.0 / 60); // taken and shown: the failure comes in the next frame
    }
    // Guards the premise: with no answer waiting, the rest would pass without testing anything.
    ASSERT_GT(adnet::PendingEvents(), 0u);
    first.reset();

    auto second = std::make_unique<Engine>(services.Services());
    Instantiate("AdsRoot");
    // Back to the default values, so that what is read at the end was written during the second
    // run and not left by the first.
    Rec<AdmobInfo>() = AdmobInfo{};
    run(*second, 15);
    EXPECT_EQ(Rec<AdmobInfo>().IsVideoLoaded, "Yes"); // the new controller works
    EXPECT_EQ(Rec<AdmobInfo>().IsVideoShowed, "");    // and no old answer came through
    // The engine goes before the network is reset, so no controller is alive when the queue is
    // cleared.
    second.reset();
    adnet::ResetAll();
}

// 0.5 seconds stops before the network has started, 1.05 while ads are loading, and 2.5 with a
// video ready to be shown. The names become test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(Moments, MainNetworkAcrossEngines,
                         ::testing::Values(GoneCase{"BeforeTheNetworkStarted", 0.5, false},
                                           GoneCase{"WithLoadsUnderWay", 1.05, false},
                                           GoneCase{"WithAFailedShowOnItsWay", 2.5, true}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
