#pragma once
#include "platform/Component.h"
#include "platform/adnet/AdService.h"
#include <string>

// The second ad network: initialises it, keeps its interstitial unit and its rewarded unit
// loaded, shows one on a screen's call, and reports the end of each show in
// VideoAdsInfo.Ads_Flow. Screens reach it through AdsShared.MyVideoAds (their session's).
//
// Neither show tests readiness; the caller does, and each show goes with its own unit's flag:
//   ShowAd()          (the interstitial unit) after IsReady()
//   ShowRewardedAd()  (the rewarded unit)     after IsReadyShow()
// AdChoice.h makes these choices for the screens.
class VideoAdsClient : public Component,
                       public adnet::service::IInitializationListener,
                       public adnet::service::ILoadListener,
                       public adnet::service::IShowListener {
  public:
    VideoAdsClient();
    // Answers still queued for it are dropped, also for one that never woke (so had no OnDestroy).
    ~VideoAdsClient() override;

    std::string gameId;
    std::string I_androidAdUnitId;
    std::string R_androidAdUnitId;
    std::string I_adUnitId;
    std::string R_adUnitId;
    bool _testMode;
    std::string _gameid;
    bool I_IsReady = false;
    bool R_IsReady = false;

    void LoadAd_I();
    void LoadAd_R();
    bool IsReady() const { return I_IsReady; }     // the interstitial unit has loaded
    bool IsReadyShow() const { return R_IsReady; } // the rewarded unit has loaded
    void ShowAd();
    void ShowRewardedAd();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    const char* StateName() const override { return "VideoAdsClient"; }
    void WriteState(StateWriter& w) const override;

    // The network's answers.
    void OnInitializationComplete() override;
    void OnInitializationFailed(adnet::service::InitializationError error,
                                const std::string& message) override;
    void OnAdLoaded(const std::string& placementId) override;
    void OnAdFailedToLoad(const std::string& placementId, adnet::service::LoadError error,
                          const std::string& message) override;
    void OnShowFailure(const std::string& placementId, adnet::service::ShowError error,
                       const std::string& message) override;
    void OnShowStart(const std::string& placementId) override;
    void OnShowClick(const std::string& placementId) override;
    void OnShowComplete(const std::string& placementId, adnet::service::ShowCompletionState state) override;

  private:
    void Reload(const std::string& placementId); // the unit of that id, if it is one of ours
};
