#pragma once
#include <cstdint>

class GameSession;

// Which ad network serves a screen's request, and starting the ad there, so every screen pairs
// each second-network show with the readiness of its own unit: a rewarded video with the
// rewarded unit (IsReadyShow), an interstitial with the interstitial unit (IsReady).
// Each reads and writes the ad flags of one game session.
struct AdChoice {
    enum class Network { None, Main, Second };

    // A rewarded video for the lobby and the bonus wheel. With both networks ready the screen's
    // own Ads_mode alternates them: 0 takes the second network and sets 1, anything else takes
    // the main network and sets 0. Otherwise whichever is ready.
    static Network Rewarded(GameSession& session, int32_t& Ads_mode);
    // A rewarded video for the slot machine's watch-ads button: the main network first.
    static Network RewardedMainFirst(GameSession& session);
    // An interstitial for the slot machine, alternating as Rewarded does.
    static Network Interstitial(GameSession& session, int32_t& Ads_mode);
    static bool AnyRewardedReady(GameSession& session);

    static void ShowRewarded(GameSession& session, Network network);
    // Clears the end flags of earlier interstitials first, so only this show's end ends a wait.
    static void ShowInterstitial(GameSession& session, Network network);

    static bool MainRewardedReady(GameSession& session);
    static bool SecondRewardedReady(GameSession& session);
    static bool MainInterstitialReady(GameSession& session);
    static bool SecondInterstitialReady(GameSession& session);
};
