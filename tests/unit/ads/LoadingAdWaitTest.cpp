// The loading screen's opening ad: the app-open ad while it waits, the second network's
// interstitial from the 16th blink, the bounded waits and the banner command at the hand-over.
#include "AdsFixture.h"
#include "ads/VideoAdsClient.h"
#include "shell/Cs_Loading.h"
#include "tests/unit/Records.h"

namespace {
// The loading screen's last values, kept when the hand-over to the lobby destroys it.
struct LastSeen {
    bool gone = false;
    std::string Pa;
    int32_t Tcnt = 0;
};
class LoadingWitness : public Component {
  public:
    LastSeen* seen = nullptr;
    const Cs_Loading* loading = nullptr;
    void OnDestroy() override { *seen = LastSeen{true, loading->Pa, loading->Tcnt}; }
};

class OpeningAd : public AdsFixture {
  protected:
    Cs_Loading& Start() {
        StartAds();
        GameObject* o = Instantiate("Loading");
        loading = o->GetComponent<Cs_Loading>();
        auto& witness = o->AddComponent<LoadingWitness>();
        witness.seen = &seen;
        witness.loading = loading;
        return *loading;
    }
    // A build without a lobby logs and stays; with one, the loading screen goes.
    bool HandedOver() const {
        return seen.gone || Logged("Loading: no lobby in this build yet; staying on the loading screen");
    }
    const std::string& Pa() const { return seen.gone ? seen.Pa : loading->Pa; }
    int32_t Tcnt() const { return seen.gone ? seen.Tcnt : loading->Tcnt; }
    // Runs until the hand-over; the blink count it happened at.
    int HandOverAt(double maxSeconds = 40) {
        EXPECT_TRUE(RunUntil([&] { return HandedOver(); }, maxSeconds));
        EXPECT_EQ(Rec<AdmobInfo>().BannerCmd, "Load"); // written by the hand-over in this very frame
        return Tcnt();
    }
    Cs_Loading* loading = nullptr;
    LastSeen seen;
};

TEST_F(OpeningAd, WithNoAdReadyHandsOverOnTheSixteenthBlinkOnce) {
    Set({"main.appopen.fill=never", "second.interstitial.fill=never"});
    Start();
    EXPECT_EQ(HandOverAt(), 16);
    EXPECT_EQ(Pa(), "ad_01");
    Seconds(5);
    // Once: one lobby, or one note that this build has none.
    EXPECT_EQ(CountLogged("Loading: no lobby in this build yet; staying on the loading screen") +
                  engine.scene().FindAll("GameLobby").size(),
              1u);
    EXPECT_EQ(adnet::mobile::Requests().back().kind, "banner");
    int banners = 0;
    for (auto& r : adnet::mobile::Requests())
        banners += r.kind == "banner";
    EXPECT_EQ(banners, 1);
    EXPECT_TRUE(IsActive("AdBanner"));
}

TEST_F(OpeningAd, ShowsTheAppOpenAdAndHandsOverWhenItCloses) {
    auto& l = Start();
    ASSERT_TRUE(RunUntil([&] { return l.Pa == "ad_02"; }, 5));
    EXPECT_LT(l.Tcnt, 16);
    EXPECT_EQ(Rec<AppOpenAdManager>().IsShowIngAd(), 1);
    CloseWith("Ad_Close");
    EXPECT_EQ(Rec<AppOpenAdManager>().IsShowIngAd(), 3);
    EXPECT_TRUE(HandedOver());
}

TEST_F(OpeningAd, AnAppOpenAdThatArrivesOnTheSixteenthBlinkIsStillShown) {
    // No app-open ad at start; one is loaded by hand to arrive on the frame of the 16th blink.
    Set({"AdmobController.android_OpenAds=", "second.interstitial.fill=never"});
    auto& l = Start();
    ASSERT_TRUE(RunUntil([&] { return l.Tcnt == 15; }, 10));
    Set({"main.appopen.delay=0.295"}); // the next blink comes 0.3 s (18 frames) after this one
    Rec<AppOpenAdManager>().LoadAd("app/open");
    ASSERT_TRUE(RunUntil([&] { return Rec<AppOpenAdManager>().IsAdAvailable(); }, 1));
    EXPECT_EQ(l.Tcnt, 16);
    EXPECT_EQ(l.Pa, "ad_02");
    EXPECT_FALSE(HandedOver());
}

struct InterstitialCase {
    const char* name;
    const char* setting;
    const char* control;
};
void PrintTo(const InterstitialCase& c, std::ostream* os) {
    *os << c.name;
}

class OpeningInterstitial : public OpeningAd, public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(OpeningInterstitial, IsShownOnceFromTheSixteenthBlinkAndItsEndClearsTheFlags) {
    // The rewarded unit never fills: the interstitial goes by its own unit's readiness.
    Set({"main.appopen.fill=never", "second.rewarded.fill=never", GetParam().setting});
    auto& l = Start();
    ASSERT_TRUE(RunUntil([&] { return l.Pa == "ad_03"; }, 10));
    EXPECT_EQ(l.Tcnt, 16);
    EXPECT_EQ(Rec<VideoAdsInfo>().Ads_Flow, "Video_ShowAds");
    Rec<AdmobInfo>().IsAdInterstitial_Close = "Closed"; // a stale result must not outlive the wait
    CloseWith(GetParam().control);
    EXPECT_TRUE(HandedOver());
    EXPECT_EQ(Pa(), "ad_04");
    EXPECT_EQ(Rec<VideoAdsInfo>().Ads_Flow, "");
    EXPECT_EQ(Rec<AdmobInfo>().IsAdInterstitial_Close, "");
    EXPECT_EQ(CountLogged("video Ad ShowStart"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, OpeningInterstitial,
    ::testing::Values(InterstitialCase{"Completed", "second.interstitial.show=ok", "Ad_Close"},
                      InterstitialCase{"Skipped", "second.interstitial.close_after=1", "Ad_Skip"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpeningAd, AnUnloadedInterstitialUnitIsNotShownEvenWithTheRewardedUnitReady) {
    Set({"main.appopen.fill=never", "second.interstitial.fill=never"});
    Start();
    EXPECT_EQ(HandOverAt(), 16);
    EXPECT_TRUE(Rec<AdsShared>().MyVideoAds->IsReadyShow());
    EXPECT_FALSE(Logged("Error showing Ad Unit video: NotReady - placement video is not ready"));
}

// An opening ad that never ends holds the screen until the 101st blink; one that cannot be shown
// lets the lobby open at once, whichever network it came from.
struct UnendingCase {
    const char* name;
    const char* setting;
    const char* waitingIn;
    bool hangs; // else it fails to show
};
void PrintTo(const UnendingCase& c, std::ostream* os) {
    *os << c.name;
}

class OpeningAdThatDoesNotClose : public OpeningAd, public ::testing::WithParamInterface<UnendingCase> {};

TEST_P(OpeningAdThatDoesNotClose, HandsOverAtTheBoundOrAtOnce) {
    const UnendingCase& c = GetParam();
    Set({c.setting});
    if (std::string(c.waitingIn) == "ad_03") Set({"main.appopen.fill=never"});
    auto& l = Start();
    ASSERT_TRUE(RunUntil([&] { return l.Pa == c.waitingIn; }, 10));
    const int32_t shownAt = l.Tcnt;
    if (c.hangs) {
        EXPECT_EQ(HandOverAt(), 101);
    } else {
        EXPECT_LE(HandOverAt(2), shownAt + 1);
        EXPECT_NE(Rec<VideoAdsInfo>().Ads_Flow, "Video_ShowAds_Failed"); // taken by the wait
    }
    EXPECT_EQ(IsActive("FullScreenAd"), c.hangs); // an ad that hangs never ends by itself
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OpeningAdThatDoesNotClose,
    ::testing::Values(UnendingCase{"AppOpenHangs", "main.appopen.show=hang", "ad_02", true},
                      UnendingCase{"InterstitialHangs", "second.interstitial.show=hang", "ad_03", true},
                      UnendingCase{"AppOpenFails", "main.appopen.show=fail", "ad_02", false},
                      UnendingCase{"InterstitialFails", "second.interstitial.show=fail", "ad_03", false}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace
