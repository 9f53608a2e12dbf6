// Which network serves a screen's request: the alternation when both are ready, and that each
// second-network show is gated on its own unit.
#include "ads/AdChoice.h"
#include "AdsFixture.h"
#include "ads/VideoAdsClient.h"
#include "tests/unit/Records.h"

namespace {
using N = AdChoice::Network;

class Choice : public AdsFixture {
  protected:
    // Readiness set by hand: second network's units and the main network's "Yes" flags.
    void Ready(bool secondInterstitial, bool secondRewarded, bool mainInterstitial, bool mainRewarded) {
        client.I_IsReady = secondInterstitial;
        client.R_IsReady = secondRewarded;
        Rec<AdsShared>().MyVideoAds = &client;
        Rec<AdmobInfo>().IsAdInterstitial = mainInterstitial ? "Yes" : "";
        Rec<AdmobInfo>().IsVideoLoaded = mainRewarded ? "Yes" : "";
    }
    VideoAdsClient client;
};

struct AlternationCase {
    int32_t startMode;
    std::vector<N> picks;
};
void PrintTo(const AlternationCase& c, std::ostream* os) {
    *os << "Ads_mode " << c.startMode;
}

class ChoiceAlternation : public Choice, public ::testing::WithParamInterface<AlternationCase> {};

TEST_P(ChoiceAlternation, SwitchesNetworksWhenBothAreReady) {
    Ready(true, true, true, true);
    for (auto pick : {&AdChoice::Rewarded, &AdChoice::Interstitial}) {
        int32_t mode = GetParam().startMode;
        std::vector<N> got;
        for (size_t i = 0; i < GetParam().picks.size(); ++i)
            got.push_back(pick(RunningContext().session, mode));
        EXPECT_EQ(got, GetParam().picks);
        EXPECT_EQ(mode, got.back() == N::Second ? 1 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(StartModes, ChoiceAlternation,
                         ::testing::Values(AlternationCase{0, {N::Second, N::Main, N::Second, N::Main}},
                                           AlternationCase{1, {N::Main, N::Second, N::Main}},
                                           AlternationCase{7, {N::Main, N::Second}}));

struct SingleCase {
    bool secondInterstitial, secondRewarded, mainInterstitial, mainRewarded;
    N rewarded, interstitial, mainFirst;
};
void PrintTo(const SingleCase& c, std::ostream* os) {
    *os << "ready " << c.secondInterstitial << c.secondRewarded << c.mainInterstitial << c.mainRewarded;
}

class ChoiceOneReady : public Choice, public ::testing::WithParamInterface<SingleCase> {};

TEST_P(ChoiceOneReady, TakesWhatIsReadyAndLeavesTheModeAlone) {
    const SingleCase& c = GetParam();
    Ready(c.secondInterstitial, c.secondRewarded, c.mainInterstitial, c.mainRewarded);
    int32_t mode = 0;
    EXPECT_EQ(AdChoice::Rewarded(RunningContext().session, mode), c.rewarded);
    EXPECT_EQ(AdChoice::Interstitial(RunningContext().session, mode), c.interstitial);
    EXPECT_EQ(AdChoice::RewardedMainFirst(RunningContext().session), c.mainFirst);
    EXPECT_EQ(mode, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Readiness, ChoiceOneReady,
    ::testing::Values(
        // The second network's interstitial unit alone serves interstitials, never rewarded videos.
        SingleCase{true, false, false, false, N::None, N::Second, N::None},
        // Its rewarded unit alone serves rewarded videos, never interstitials.
        SingleCase{false, true, false, false, N::Second, N::None, N::Second},
        SingleCase{false, false, true, false, N::None, N::Main, N::None},
        SingleCase{false, false, false, true, N::Main, N::None, N::Main},
        SingleCase{false, false, false, false, N::None, N::None, N::None}));

TEST_F(Choice, WatchAdsPrefersTheMainNetworkWithoutAlternating) {
    Ready(true, true, true, true);
    EXPECT_EQ(AdChoice::RewardedMainFirst(RunningContext().session), N::Main);
    EXPECT_EQ(AdChoice::RewardedMainFirst(RunningContext().session), N::Main);
}

// Through the network: with the rewarded unit unfilled but the interstitial unit loaded, no
// rewarded show is sent to the second network (it could only fail and leave the screen waiting).
TEST_F(Choice, ARewardedVideoIsNeverAskedOfAnUnloadedRewardedUnit) {
    Set({"second.rewarded.fill=never", "main.rewarded.fill=never"});
    StartAds();
    ASSERT_TRUE(
        RunUntil([] { return Rec<AdsShared>().MyVideoAds && Rec<AdsShared>().MyVideoAds->IsReady(); }, 5));
    Seconds(2);
    int32_t mode = 0;
    EXPECT_EQ(AdChoice::Rewarded(RunningContext().session, mode), N::None);
    // What asking anyway does: the network refuses and the under-way value never ends.
    Rec<AdsShared>().MyVideoAds->ShowRewardedAd();
    Seconds(12);
    EXPECT_EQ(Rec<VideoAdsInfo>().Ads_Flow, "ShowRewardAds");
    EXPECT_TRUE(
        Logged("Error showing Ad Unit rewardedVideo: NotReady - placement rewardedVideo is not ready"));
}

TEST_F(Choice, StartsTheChosenNetwork) {
    StartAds();
    ASSERT_TRUE(RunUntil(
        [] {
            return AdChoice::SecondRewardedReady(RunningContext().session) &&
                   AdChoice::MainRewardedReady(RunningContext().session);
        },
        5));
    AdChoice::ShowRewarded(RunningContext().session, N::Main);
    EXPECT_EQ(Rec<AdmobInfo>().IsVideoLoaded, "Show");
    AdChoice::ShowInterstitial(RunningContext().session, N::Main);
    EXPECT_EQ(Rec<AdmobInfo>().IsAdInterstitial, "Show");
    AdChoice::ShowRewarded(RunningContext().session, N::Second);
    EXPECT_EQ(Rec<VideoAdsInfo>().Ads_Flow, "ShowRewardAds");
    AdChoice::ShowInterstitial(RunningContext().session, N::None);
    EXPECT_EQ(Rec<VideoAdsInfo>().Ads_Flow, "ShowRewardAds");
}
} // namespace
