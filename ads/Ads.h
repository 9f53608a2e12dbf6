#pragma once
#include "platform/Component.h"
#include "platform/RecordFields.h"
#include <string>

class VideoAdsClient;

// What the screens share of the second network, one per game session: its controller and who
// asked for the last rewarded video.
struct AdsShared {
    VideoAdsClient* MyVideoAds = nullptr; // set once, before the first frame
    std::string Ads_mode;                 // "Coins" (lobby) or "Tickets" (bonus wheel): who asked last

    // The fields in the order `state` shows them (platform/RecordFields.h); the controller as
    // whether it is there.
    static constexpr auto Fields() {
        return std::tuple{Field("Ads_mode", &AdsShared::Ads_mode),
                          Field("MyVideoAds", &AdsShared::MyVideoAds)};
    }
};

// Sits in the start-up scene for the whole run: adds the second network's controller to its
// object and publishes it for the screens (AdsShared).
class Ads : public Component {
  public:
    void Start() override;
    void OnDestroy() override;
};
