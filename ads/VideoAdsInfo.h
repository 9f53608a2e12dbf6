#pragma once
#include "platform/RecordFields.h"
#include <string>

// Where the second ad network's last show stands: "nothing" before any, "Video_ShowAds" /
// "ShowRewardAds" while one is under way, "Video_ShowAds_OK" / "Video_ShowAds_Skipped" /
// "ShowAds_OK" at its end, "Video_ShowAds_Failed" when the interstitial could not be shown;
// the screen that takes an end clears it to "".
struct VideoAdsInfo {
    std::string Ads_Flow = "nothing";

    // The fields in the order `state` shows them (platform/RecordFields.h).
    static constexpr auto Fields() { return std::tuple{Field("Ads_Flow", &VideoAdsInfo::Ads_Flow)}; }
};
