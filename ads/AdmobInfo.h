#pragma once
#include <string>

// Commands to and results from the main ad network's controller. Screens write a command,
// AdmobController polls every frame, acts, clears the command and writes results back. Every
// value is replaced whole; "" means no command and no result.
struct AdmobInfo {
    static inline std::string IsAdInterstitial_Close; // "Closed" it has closed, "Failed" it could not show
    static inline std::string IsAdInterstitial;       // "Yes" ready, "Show" the command
    static inline std::string IsVideoLoaded;          // "Yes" ready, "Show" the command
    static inline std::string IsVideoShowed;          // "Show_Ok": the reward was earned
    static inline std::string BannerCmd;              // "Load", "Show" or "Hide"

    static void Reset(); // start-of-run values (tests)
};
