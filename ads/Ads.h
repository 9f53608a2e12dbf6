#pragma once
#include "platform/Component.h"
#include <string>

class VideoAdsClient;

// Sits in the start-up scene for the whole run: adds the second network's controller to its
// object and publishes it for the screens.
class Ads : public Component {
  public:
    static inline VideoAdsClient* MyVideoAds = nullptr; // set once, before the first frame
    static inline std::string Ads_mode; // "Coins" (lobby) or "Tickets" (bonus wheel): who asked last

    void Start() override;
    void OnDestroy() override;

    static void Reset(); // start-of-run values (tests)
};
