#pragma once
#include <string>
#include <string_view>

// The ad settings: unit ids, game id, test switches, test unit ids and the request keyword.
// They are configuration, not code: the defaults below are replaced by the ad settings file and
// by `--ads KEY=VALUE`, whose keys are "Component.field" (as the `state` command shows them):
//   AdmobController.IsTestMode, .androidInterstitial, .androidBanner, .androidRewardedVideo,
//   .android_OpenAds, .testInterstitial, .testBanner, .testRewardedVideo, .keyword
//   AppOpenAdManager.AD_UNIT_ID (the app-open test unit, used until the first load)
//   VideoAdsClient.gameId, .I_androidAdUnitId, .R_androidAdUnitId, ._testMode
// The components copy them when they are built, so change them before the ads start.
struct AdSettings {
    // The main network.
    bool IsTestMode = false;
    std::string androidInterstitial = "app-5150/interstitial";
    std::string androidBanner = "app-5150/banner";
    std::string androidRewardedVideo = "app-5150/rewarded";
    std::string android_OpenAds = "app-5150/appopen";
    std::string testInterstitial, testBanner, testRewardedVideo, testAppOpen; // the network's own
    std::string keyword = "casino";

    // The second network.
    std::string gameId = "5150042";
    std::string I_androidAdUnitId = "video";
    std::string R_androidAdUnitId = "rewardedVideo";
    bool _testMode = false;

    AdSettings();
    static AdSettings& Current();
    static void Reset(); // the defaults (tests)

    // One "KEY=VALUE": a game setting above, or a network behaviour setting ("main...",
    // "second..."). Returns "" or what is wrong; a wrong setting changes nothing.
    static std::string Apply(std::string_view setting);
    // KEY=VALUE lines; blank lines and lines starting with '#' are skipped. Stops at the first
    // wrong line and names it.
    static std::string ApplyFile(const std::string& path);
};
