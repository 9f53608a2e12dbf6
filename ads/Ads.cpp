/*
 * Creates the second network's controller at start-up and publishes it in the session's AdsShared.
 */
#include "ads/Ads.h"
#include "ads/VideoAdsClient.h"
#include "platform/EngineContext.h"
#include "platform/GameObject.h"
#include "platform/StateWriter.h"

void Ads::Start() {
    Session<AdsShared>().MyVideoAds = &gameObject->AddComponent<VideoAdsClient>();
}

void Ads::OnDestroy() {
    VideoAdsClient*& published = Session<AdsShared>().MyVideoAds;
    // Cleared only if it sits on this object, so another object's controller stays published.
    if (published && published->gameObject == gameObject) published = nullptr;
}

namespace {
const bool registered = RegisterRecordState<AdsShared>("Ads");
} // namespace
