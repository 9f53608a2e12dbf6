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
    AdmobInfo::BannerCmd = "Hide";
    IsNeedCkBanner = true;
    AppOpenAdManager::Instance().ShowAdIfAvailable();
}

void AdmobOpenAdController::Update() {
    if (IsNeedCkBanner && AppOpenAdManager::Instance().IsShowIngAd() == 3) {
        AdmobInfo::BannerCmd = "Show";
        IsNeedCkBanner = false;
    }
}

void AdmobOpenAdController::WriteState(StateWriter& w) const {
    w.Begin("AdmobOpenAdController");
    w.Bool("IsNeedCkBanner", IsNeedCkBanner);
}
