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
    Log::Info("OnAppStateChanged :" + std::to_string(Session<AppOpenAdManager>().IsShowIngAd()));
    Log::Info(std::string("App State is ") + ToString(state));
    if (state != AppState::Foreground) return;
    if (Session<AdmobInfo>().BannerCmd == "Load")
        IsNeedHideBanner = true; // load first, then hide
    else
        Session<AdmobInfo>().BannerCmd = "Hide";
    IsNeedCkBanner = true;
    Session<AppOpenAdManager>().ShowAdIfAvailable();
}

void AdmobOpenAdController::Update() {
    if (Session<AdmobInfo>().BannerCmd == "Load") return; // the banner would never load
    if (IsNeedHideBanner) {
        Session<AdmobInfo>().BannerCmd = "Hide";
        IsNeedHideBanner = false;
    }
    // Any step above 2 ends the show: closed, failed to open, or no ad to show (99). Each
    // foreground return sets 1 or 99 first, so an old end value never counts.
    if (IsNeedCkBanner && Session<AppOpenAdManager>().IsShowIngAd() > AppOpenAdManager::Opened) {
        Session<AdmobInfo>().BannerCmd = "Show";
        IsNeedCkBanner = false;
    }
}

void AdmobOpenAdController::WriteState(StateWriter& w) const {
    w.Begin("AdmobOpenAdController");
    w.Bool("IsNeedCkBanner", IsNeedCkBanner);
    w.Bool("IsNeedHideBanner", IsNeedHideBanner);
}
