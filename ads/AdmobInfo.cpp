#include "ads/AdmobInfo.h"
#include "ads/VideoAdsInfo.h"
#include "platform/StateWriter.h"

void AdmobInfo::Reset() {
    IsAdInterstitial_Close.clear();
    IsAdInterstitial.clear();
    IsVideoLoaded.clear();
    IsVideoShowed.clear();
    BannerCmd.clear();
}

namespace {
const bool registered = [] {
    StateRegistry::Add([](StateWriter& w) {
        w.Begin("AdmobInfo");
        w.Str("IsAdInterstitial_Close", AdmobInfo::IsAdInterstitial_Close);
        w.Str("IsAdInterstitial", AdmobInfo::IsAdInterstitial);
        w.Str("IsVideoLoaded", AdmobInfo::IsVideoLoaded);
        w.Str("IsVideoShowed", AdmobInfo::IsVideoShowed);
        w.Str("BannerCmd", AdmobInfo::BannerCmd);
        w.Begin("VideoAdsInfo");
        w.Str("Ads_Flow", VideoAdsInfo::Ads_Flow);
    });
    return true;
}();
} // namespace
