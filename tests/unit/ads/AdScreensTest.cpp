// The full-screen ad overlay: when its controls appear, how it ends, and that it takes all input.
#include "platform/adnet/AdScreens.h"
#include "AdsFixture.h"
#include "ads/VideoAdsClient.h"
#include "platform/Layout.h"
#include "tests/unit/Records.h"

namespace {
using namespace adnet;

// Presents ads straight through PresentFullScreen, with no network involved, and gathers the
// callbacks in `events` in the order they fire.
class Overlay : public AdsFixture {
  protected:
    // Shows an ad of `length` s whose controls appear after `closeAfter` s; records its events.
    void Show(bool skippable, double length, double closeAfter, ShowOutcome outcome = ShowOutcome::Ok) {
        FullScreenShow s;
        s.behaviour.length = length;
        s.behaviour.closeAfter = closeAfter;
        s.behaviour.show = outcome;
        // One flag sets both, so a skippable ad in these tests is also a rewarded one and shows
        // the reward line.
        s.skippable = s.rewarded = skippable;
        s.opened = [this] { events.push_back("opened"); };
        s.clicked = [this] { events.push_back("clicked"); };
        s.watchedToEnd = [this] { events.push_back("end"); };
        s.closed = [this](bool watched) { events.push_back(watched ? "closed watched" : "closed early"); };
        std::string why;
        ASSERT_TRUE(PresentFullScreen(s, &why)) << why;
        Frame();
        ASSERT_TRUE(IsActive("FullScreenAd"));
    }
    // Gives "<hidden>" for an object that isn't active, so a failed comparison shows a readable
    // text instead of following a null pointer. The named object must carry a text component;
    // `::Text` is qualified because this method hides the type's name.
    std::string Text(const char* name) {
        GameObject* o = Active(name);
        return o ? o->GetComponent<::Text>()->text() : "<hidden>";
    }
    std::vector<std::string> events;
};

struct ControlCase {
    bool skippable;
    double at; // seconds after the ad opened
    bool close, skip;
};
// GoogleTest finds this by argument-dependent lookup and prints the case in words rather than as
// raw bytes.
void PrintTo(const ControlCase& c, std::ostream* os) {
    *os << (c.skippable ? "skippable" : "closable") << " at " << c.at << " s";
}

class OverlayControls : public Overlay, public ::testing::WithParamInterface<ControlCase> {};

// The ad lasts 10 s with controls after 4 s. A closable ad gets Close at 4 s; a skippable one gets
// Skip from 4 s and swaps it for Close at 10 s. The cases sit just before and just after each
// change.
TEST_P(OverlayControls, AppearAfterCloseAfterAndTurnToCloseAtTheEnd) {
    Show(GetParam().skippable, 10, 4);
    Seconds(GetParam().at);
    EXPECT_EQ(IsActive("Ad_Close"), GetParam().close);
    EXPECT_EQ(IsActive("Ad_Skip"), GetParam().skip);
}

INSTANTIATE_TEST_SUITE_P(
    Times, OverlayControls,
    ::testing::Values(ControlCase{false, 3.9, false, false}, ControlCase{false, 4.05, true, false},
                      ControlCase{true, 3.9, false, false}, ControlCase{true, 4.05, false, true},
                      ControlCase{true, 9.9, false, true}, ControlCase{true, 10.05, true, false}));

TEST_F(Overlay, SkippingEndsEarlyAndClosingAfterTheEndCountsTheFullView) {
    Show(true, 6, 2);
    Seconds(2.1);
    Press("Ad_Skip");
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed early"}));
    EXPECT_FALSE(IsActive("FullScreenAd"));
    events.clear();
    Show(true, 6, 2);
    // On a skippable ad Close appears only when the ad has run out, so closing this way must
    // report "end" first.
    CloseWith("Ad_Close");
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "end", "closed watched"}));
}

TEST_F(Overlay, CountsDownAndShowsTheRewardLine) {
    Show(true, 10, 5);
    EXPECT_EQ(Text("Txt_Countdown"), "10");
    EXPECT_EQ(Text("Txt_Note"), "Reward in 10 s");
    Seconds(3.5);
    // The countdown rounds up: after 3.5 s about 6.5 s are left, shown as 7.
    EXPECT_EQ(Text("Txt_Countdown"), "7");
    // Brings the total to 10.5 s, past the ad's 10 s, so the promise turns into the granted line.
    Seconds(7);
    EXPECT_EQ(Text("Txt_Note"), "Reward granted");
}

TEST_F(Overlay, EscapeAndBackCloseItOnlyOnceTheCloseButtonShows) {
    for (Key key : {Key::Escape, Key::Back}) {
        events.clear();
        // closeAfter equals the length, so once the button shows the ad has also been watched, and
        // the key must report "closed watched".
        Show(false, 3, 3);
        engine.PressKey(key);
        Frames(2);
        EXPECT_TRUE(IsActive("FullScreenAd"));
        Seconds(3.1);
        engine.PressKey(key);
        Frames(2);
        EXPECT_FALSE(IsActive("FullScreenAd"));
        // Stops the test before back() is called on an empty vector, which is undefined.
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back(), "closed watched");
    }
}

TEST_F(Overlay, TakesAllInputWhileShown) {
    int presses = 0;
    GameObject& screen = engine.scene().CreateRoot("Screen");
    // Centred at (360, 640) and 720 by 1280 in size, the button covers x from 0 to 720 and y from
    // 0 to 1280, and it also answers Escape. Any pointer or key event that leaked through the ad
    // would count as a press.
    GameObject& button = layout::Node(screen, "Btn", 360, 640, 720, 1280);
    layout::AddButton(
        button, [&] { ++presses; }, Key::Escape);
    Show(false, 5, 1);
    engine.PointerDown({360, 640});
    engine.PointerUp({360, 640});
    engine.PressKey(Key::Escape); // the ad's close does not show yet: nothing below gets it either
    Frames(2);
    EXPECT_EQ(presses, 0);
    // (10, 1270) lies in a corner of the button's area, so a null hit shows that the backdrop
    // covers the edges too.
    EXPECT_EQ(engine.HitTest({10, 1270}), nullptr); // the ad's backdrop, not the button below
}

// The click is reported but does not close the ad: no "closed" entry follows.
TEST_F(Overlay, APressOnTheAdvertIsAClick) {
    Show(false, 5, 5);
    Press("Ad_Card");
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "clicked"}));
}

TEST_F(Overlay, AHungShowClosesOnlyOnBackAfterFiveSecondsAsLeftEarly) {
    Show(true, 10, 2, ShowOutcome::Hang);
    // The 0.1 s margin has to cover the frames stepped around the key press, or the press would
    // fall within the allowed time.
    Seconds(kHungAdBackAfter - 0.1);
    engine.PressKey(Key::Back); // too soon: the ad may still recover
    Frames(2);
    EXPECT_TRUE(IsActive("FullScreenAd"));
    // A minute is far beyond the 10 s length, yet no button comes and the countdown still reads
    // 10: a hung ad's time does not run, so waiting never ends it.
    Seconds(60);
    EXPECT_TRUE(IsActive("FullScreenAd"));
    EXPECT_FALSE(IsActive("Ad_Close"));
    EXPECT_FALSE(IsActive("Ad_Skip"));
    EXPECT_EQ(Text("Txt_Countdown"), "10");
    engine.PressKey(Key::Back);
    Frames(2);
    EXPECT_FALSE(IsActive("FullScreenAd"));
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed early"}));
}

TEST_F(Overlay, OnlyOneAtATime) {
    Show(false, 5, 5);
    std::string why;
    EXPECT_FALSE(PresentFullScreen({}, &why));
    EXPECT_EQ(why, "another full-screen ad is on screen");
    CloseWith("Ad_Close");
    // An ad without callbacks is accepted once the first has closed, so the refusal above came
    // from the ad on screen and not from the empty request.
    EXPECT_TRUE(PresentFullScreen({}, &why));
}

// A stalled ad left with Back reaches each network as an ad the user left: its close result,
// no reward, and the next ad loads.
struct HungCase {
    // Becomes part of the generated test name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    const char* setting;
    // Polled twice: before the show, and after the dismissal to see the next ad load.
    std::function<bool()> ready;
    std::function<void()> show;
    std::function<bool()> leftWithoutReward;
};
void PrintTo(const HungCase& c, std::ostream* os) {
    *os << c.name;
}

class HungAdLeftWithBack : public AdsFixture, public ::testing::WithParamInterface<HungCase> {};

// The setting goes in before the ads start and stays in force. It stalls shows but not loads,
// which is why `ready` can come true again at the end.
TEST_P(HungAdLeftWithBack, IsADismissalAndTheNextAdLoads) {
    const HungCase& k = GetParam();
    Set({k.setting});
    StartAds();
    ASSERT_TRUE(RunUntil(k.ready, 5));
    k.show();
    // Allows a second because some cases only set a flag to "Show", which is acted on in a later
    // frame.
    ASSERT_TRUE(RunUntil([&] { return IsActive("FullScreenAd"); }, 1));
    Seconds(kHungAdBackAfter + 0.1);
    engine.PressKey(Key::Back);
    Frames(2);
    EXPECT_FALSE(IsActive("FullScreenAd"));
    EXPECT_TRUE(k.leftWithoutReward());
    EXPECT_TRUE(RunUntil(k.ready, 3));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HungAdLeftWithBack,
    ::testing::Values(
        HungCase{"MainRewarded", "main.rewarded.show=hang",
                 [] { return Rec<AdmobInfo>().IsVideoLoaded == "Yes"; },
                 [] { Rec<AdmobInfo>().IsVideoLoaded = "Show"; },
                 [] { return Rec<AdmobInfo>().IsVideoShowed.empty(); }},
        HungCase{"MainInterstitial", "main.interstitial.show=hang",
                 [] { return Rec<AdmobInfo>().IsAdInterstitial == "Yes"; },
                 [] { Rec<AdmobInfo>().IsAdInterstitial = "Show"; },
                 [] { return Rec<AdmobInfo>().IsAdInterstitial_Close == "Closed"; }},
        HungCase{"MainAppOpen", "main.appopen.show=hang",
                 [] {
                     // Checks that the manager exists before asking it anything, as this is polled
                     // from the moment the ads start.
                     return (RunningContext().session.Find<AppOpenAdManager>() != nullptr) &&
                            Rec<AppOpenAdManager>().IsAdAvailable();
                 },
                 [] { Rec<AppOpenAdManager>().ShowAdIfAvailable(); },
                 [] { return Rec<AppOpenAdManager>().IsShowIngAd() == 3; }},
        HungCase{"SecondRewarded", "second.rewarded.show=hang",
                 [] { return Rec<AdsShared>().MyVideoAds && Rec<AdsShared>().MyVideoAds->IsReadyShow(); },
                 [] { Rec<AdsShared>().MyVideoAds->ShowRewardedAd(); },
                 [] {
                     // The flow value is the one the request itself set, so it alone would also
                     // hold while the ad is up. The unit no longer being ready shows that the ad
                     // was used.
                     return Rec<VideoAdsInfo>().Ads_Flow == "ShowRewardAds" &&
                            !Rec<AdsShared>().MyVideoAds->IsReadyShow();
                 }},
        HungCase{"SecondInterstitial", "second.interstitial.show=hang",
                 [] { return Rec<AdsShared>().MyVideoAds && Rec<AdsShared>().MyVideoAds->IsReady(); },
                 [] { Rec<AdsShared>().MyVideoAds->ShowAd(); },
                 [] { return Rec<VideoAdsInfo>().Ads_Flow == "Video_ShowAds_Skipped"; }}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace
