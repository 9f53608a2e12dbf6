#include "ads/AdChoice.h"
#include "ads/AdmobInfo.h"
#include "ads/Ads.h"
#include "ads/VideoAdsClient.h"
#include "ads/VideoAdsInfo.h"

namespace {
AdChoice::Network Alternate(int32_t& Ads_mode, bool secondReady, bool mainReady) {
    using N = AdChoice::Network;
    if (secondReady && mainReady) {
        const bool second = Ads_mode == 0;
        Ads_mode = second ? 1 : 0;
        return second ? N::Second : N::Main;
    }
    return secondReady ? N::Second : mainReady ? N::Main : N::None;
}
} // namespace

bool AdChoice::MainRewardedReady() {
    return AdmobInfo::IsVideoLoaded == "Yes";
}
bool AdChoice::SecondRewardedReady() {
    return Ads::MyVideoAds && Ads::MyVideoAds->IsReadyShow();
}
bool AdChoice::MainInterstitialReady() {
    return AdmobInfo::IsAdInterstitial == "Yes";
}
bool AdChoice::SecondInterstitialReady() {
    return Ads::MyVideoAds && Ads::MyVideoAds->IsReady();
}

AdChoice::Network AdChoice::Rewarded(int32_t& Ads_mode) {
    return Alternate(Ads_mode, SecondRewardedReady(), MainRewardedReady());
}

AdChoice::Network AdChoice::RewardedMainFirst() {
    return MainRewardedReady() ? Network::Main : SecondRewardedReady() ? Network::Second : Network::None;
}

AdChoice::Network AdChoice::Interstitial(int32_t& Ads_mode) {
    return Alternate(Ads_mode, SecondInterstitialReady(), MainInterstitialReady());
}

bool AdChoice::AnyRewardedReady() {
    return MainRewardedReady() || SecondRewardedReady();
}

void AdChoice::ShowRewarded(Network network) {
    if (network == Network::Main)
        AdmobInfo::IsVideoLoaded = "Show";
    else if (network == Network::Second && Ads::MyVideoAds)
        Ads::MyVideoAds->ShowRewardedAd();
}

void AdChoice::ShowInterstitial(Network network) {
    if (network == Network::None) return;
    // The end of an earlier interstitial whose wait gave up may come late: it must not end the
    // wait for this one. A rewarded video's result ("ShowAds_OK") stays for its grant.
    AdmobInfo::IsAdInterstitial_Close = "";
    const std::string& flow = VideoAdsInfo::Ads_Flow;
    if (flow == "Video_ShowAds_OK" || flow == "Video_ShowAds_Skipped" || flow == "Video_ShowAds_Failed")
        VideoAdsInfo::Ads_Flow = "";
    if (network == Network::Main)
        AdmobInfo::IsAdInterstitial = "Show";
    else if (network == Network::Second && Ads::MyVideoAds)
        Ads::MyVideoAds->ShowAd();
}
