#include "ads/AdmobOpenAdController.h"
#include "ads/AdmobInfo.h"
#include "ads/AppOpenAdManager.h"
#include "platform/Log.h"
#include "platform/StateWriter.h"

using namespace adnet::mobile;

void AdmobOpenAdController::Awake() {
    listener_ =
        AppStateEventNotifier::AddAppStateChanged([this](AppState state) { OnAppStateChanged(state); });
}

void AdmobOpenAdController::OnDestroy() {
    AppStateEventNotifier::RemoveAppStateChanged(listener_);
}

void AdmobOpenAdController::OnAppStateChanged(AppState state) {
    Log::Info("OnAppStateChanged :" + std::to_string(AppOpenAdManager::Instance().IsShowIngAd()));
    Log::Info(std::string("App State is ") + ToString(state));
    if (state != AppState::Foreground) return;
    if (AdmobInfo::BannerCmd == "Load")
        IsNeedHideBanner = true; // load first, then hide
    else
        AdmobInfo::BannerCmd = "Hide";
    IsNeedCkBanner = true;
    AppOpenAdManager::Instance().ShowAdIfAvailable();
}

void AdmobOpenAdController::Update() {
    if (AdmobInfo::BannerCmd == "Load") return; // the banner would never load
    if (IsNeedHideBanner) {
        AdmobInfo::BannerCmd = "Hide";
        IsNeedHideBanner = false;
    }
    // Any step above 2 ends the show: closed, failed to open, or no ad to show (99). Each
    // foreground return sets 1 or 99 first, so an old end value never counts.
    if (IsNeedCkBanner && AppOpenAdManager::Instance().IsShowIngAd() > 2) {
        AdmobInfo::BannerCmd = "Show";
        IsNeedCkBanner = false;
    }
}

void AdmobOpenAdController::WriteState(StateWriter& w) const {
    w.Begin("AdmobOpenAdController");
    w.Bool("IsNeedCkBanner", IsNeedCkBanner);
    w.Bool("IsNeedHideBanner", IsNeedHideBanner);
}
