#include "ads/AdmobInfo.h"
#include "ads/VideoAdsInfo.h"
#include "platform/EngineContext.h"
#include "platform/StateWriter.h"

namespace {
const bool registered = [] {
    StateRegistry::Add([](EngineContext& context, StateWriter& w) {
        const AdmobInfo& a = context.session.Get<AdmobInfo>();
        w.Begin("AdmobInfo");
        w.Str("IsAdInterstitial_Close", a.IsAdInterstitial_Close);
        w.Str("IsAdInterstitial", a.IsAdInterstitial);
        w.Str("IsVideoLoaded", a.IsVideoLoaded);
        w.Str("IsVideoShowed", a.IsVideoShowed);
        w.Str("BannerCmd", a.BannerCmd);
        w.Begin("VideoAdsInfo");
        w.Str("Ads_Flow", context.session.Get<VideoAdsInfo>().Ads_Flow);
    });
    return true;
}();
} // namespace
