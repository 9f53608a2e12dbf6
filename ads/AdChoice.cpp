/*
 * Decides whether the main or the second ad network serves a request and starts the ad there. The
 * main network is reached only through strings in AdmobInfo: "Yes" means an ad can be shown, and
 * writing "Show" asks AdmobController to show it in its next Update. The second network is asked
 * and started directly through the MyVideoAds pointer. Callers pick a network first and pass it to
 * the matching show method, which does not test readiness again.
 */
#include "ads/AdChoice.h"
#include "ads/AdmobInfo.h"
#include "ads/Ads.h"
#include "ads/VideoAdsClient.h"
#include "ads/VideoAdsInfo.h"
#include "platform/GameSession.h"

namespace {
AdChoice::Network Alternate(int32_t& Ads_mode, bool secondReady, bool mainReady) {
    using N = AdChoice::Network;
    if (secondReady && mainReady) {
        const bool second = Ads_mode == 0;
        Ads_mode = second ? 1 : 0;
        return second ? N::Second : N::Main;
    }
    // With fewer than two networks ready, Ads_mode stays as it was, so the turn is kept for the
    // next time both are ready.
    return secondReady ? N::Second : mainReady ? N::Main : N::None;
}
} // namespace

bool AdChoice::MainRewardedReady(GameSession& session) {
    return session.Get<AdmobInfo>().IsVideoLoaded == "Yes";
}
bool AdChoice::SecondRewardedReady(GameSession& session) {
    // MyVideoAds can be null, so it is tested before the call; without a client the second network
    // counts as not ready.
    return session.Get<AdsShared>().MyVideoAds && session.Get<AdsShared>().MyVideoAds->IsReadyShow();
}
bool AdChoice::MainInterstitialReady(GameSession& session) {
    return session.Get<AdmobInfo>().IsAdInterstitial == "Yes";
}
bool AdChoice::SecondInterstitialReady(GameSession& session) {
    return session.Get<AdsShared>().MyVideoAds && session.Get<AdsShared>().MyVideoAds->IsReady();
}

AdChoice::Network AdChoice::Rewarded(GameSession& session, int32_t& Ads_mode) {
    return Alternate(Ads_mode, SecondRewardedReady(session), MainRewardedReady(session));
}

AdChoice::Network AdChoice::RewardedMainFirst(GameSession& session) {
    return MainRewardedReady(session)     ? Network::Main
           : SecondRewardedReady(session) ? Network::Second
                                          : Network::None;
}

AdChoice::Network AdChoice::Interstitial(GameSession& session, int32_t& Ads_mode) {
    return Alternate(Ads_mode, SecondInterstitialReady(session), MainInterstitialReady(session));
}

bool AdChoice::AnyRewardedReady(GameSession& session) {
    return MainRewardedReady(session) || SecondRewardedReady(session);
}

void AdChoice::ShowRewarded(GameSession& session, Network network) {
    // Writing "Show" over "Yes" also makes MainRewardedReady false at once, so another request
    // before the controller's Update is not offered the same video. Network::None falls through
    // and does nothing.
    if (network == Network::Main)
        session.Get<AdmobInfo>().IsVideoLoaded = "Show";
    else if (network == Network::Second && session.Get<AdsShared>().MyVideoAds)
        session.Get<AdsShared>().MyVideoAds->ShowRewardedAd();
}

void AdChoice::ShowInterstitial(GameSession& session, Network network) {
    // Returns before the clearing below, so a call with nothing to show leaves the earlier results
    // in place.
    if (network == Network::None) return;
    // The end of an earlier interstitial whose wait gave up may come late: it must not end the
    // wait for this one. A rewarded video's result ("ShowAds_OK") stays for its grant.
    session.Get<AdmobInfo>().IsAdInterstitial_Close = "";
    std::string& flow = session.Get<VideoAdsInfo>().Ads_Flow;
    if (flow == "Video_ShowAds_OK" || flow == "Video_ShowAds_Skipped" || flow == "Video_ShowAds_Failed")
        flow = "";
    if (network == Network::Main)
        session.Get<AdmobInfo>().IsAdInterstitial = "Show";
    else if (network == Network::Second && session.Get<AdsShared>().MyVideoAds)
        session.Get<AdsShared>().MyVideoAds->ShowAd();
}
