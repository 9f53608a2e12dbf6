#pragma once
#include "platform/RecordFields.h"
#include <string>

// One per game session: commands to and results from the main ad network's controller. Screens write a
// command, AdmobController polls every frame, acts, clears the command and writes results back. Every value
// is replaced whole; "" means no command and no result.
struct AdmobInfo {
    std::string IsAdInterstitial_Close; // "Closed" it has closed, "Failed" it could not show
    std::string IsAdInterstitial;       // "Yes" ready, "Show" the command
    std::string IsVideoLoaded;          // "Yes" ready, "Show" the command
    std::string IsVideoShowed;          // "Show_Ok": the reward was earned
    std::string BannerCmd;              // "Load", "Show" or "Hide"

    // The fields in the order `state` shows them (platform/RecordFields.h).
    static constexpr auto Fields() {
        return std::tuple{Field("IsAdInterstitial_Close", &AdmobInfo::IsAdInterstitial_Close),
                          Field("IsAdInterstitial", &AdmobInfo::IsAdInterstitial),
                          Field("IsVideoLoaded", &AdmobInfo::IsVideoLoaded),
                          Field("IsVideoShowed", &AdmobInfo::IsVideoShowed),
                          Field("BannerCmd", &AdmobInfo::BannerCmd)};
    }
};
