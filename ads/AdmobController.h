#pragma once
#include "ads/Lifeline.h"
#include "platform/Component.h"
#include "platform/adnet/MobileAds.h"
#include <memory>
#include <string>

// Drives the main ad network: a banner at the bottom of the screen, an interstitial and a
// rewarded video. Starts the network, keeps one loaded ad of each full-screen kind, and carries
// out the commands screens write into AdmobInfo, writing the results back. No screen calls it.
class AdmobController : public Component {
  public:
    AdmobController(); // takes its settings from AdSettings

    // Settings.
    bool IsTestMode;
    std::string androidInterstitial;
    std::string androidBanner;
    std::string androidRewardedVideo;
    std::string android_OpenAds;
    std::string testInterstitial, testBanner, testRewardedVideo;
    std::string keyword;

    // The ads held.
    std::shared_ptr<adnet::mobile::BannerView> bannerView;
    std::shared_ptr<adnet::mobile::InterstitialAd> interstitialAd;
    std::shared_ptr<adnet::mobile::RewardedAd> rewardedAd;

    void Start() override;
    void Update() override; // the per-frame poll of the commands

    void RequestBanner();
    void ShowBanner();
    void HideBanner();
    void RequestInterstitial();
    bool ShowInterstitial();
    void CheckInterstitialLoaded();
    void RequestRewardedAd();
    void ShowRewardBasedVideo();
    void CheckRewardBasedVideo();
    adnet::mobile::AdRequest CreateAdRequest() const;
    void HandleInitCompleteAction(const adnet::mobile::InitializationStatus& status);

    // The configured id without surrounding blanks, or the network's test id in test mode.
    std::string UnitId(const std::string& configured, const std::string& testId) const;

    const char* StateName() const override { return "AdmobController"; }
    void WriteState(StateWriter& w) const override;

    void OnDestroy() override;

  private:
    // The network keeps the handlers it is given (queued answers, a held ad's events) and may
    // outlive this controller, e.g. when its engine goes with an answer still on its way. Each
    // handler that reaches into the controller is wrapped: once the controller has gone it does
    // nothing.
    template <class Handler> auto WhileAlive(Handler handler) const {
        return lifeline_.Guard(std::move(handler));
    }
    Lifeline lifeline_; // cut on destroy

    // The answer to a full-screen load ("Interstitial", "Rewarded"): logged; a loaded ad is held
    // in `held` and subscribed.
    template <class Ad>
    auto Loaded(const std::string& kind, std::shared_ptr<Ad>& held, void (AdmobController::*subscribe)(Ad&));

    void SubscribeBanner(adnet::mobile::BannerView& banner);
    void SubscribeInterstitial(adnet::mobile::InterstitialAd& ad);
    void SubscribeRewarded(adnet::mobile::RewardedAd& ad);
};
