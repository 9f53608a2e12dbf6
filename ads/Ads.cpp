#include "ads/Ads.h"
#include "ads/VideoAdsClient.h"
#include "platform/GameObject.h"
#include "platform/StateWriter.h"

void Ads::Start() {
    MyVideoAds = &gameObject->AddComponent<VideoAdsClient>();
}

void Ads::OnDestroy() {
    if (MyVideoAds && MyVideoAds->gameObject == gameObject) MyVideoAds = nullptr;
}

void Ads::Reset() {
    MyVideoAds = nullptr;
    Ads_mode.clear();
}

namespace {
const bool registered = [] {
    StateRegistry::Add([](StateWriter& w) {
        w.Begin("Ads");
        w.Str("Ads_mode", Ads::Ads_mode);
        w.Bool("MyVideoAds", Ads::MyVideoAds != nullptr);
    });
    return true;
}();
} // namespace
