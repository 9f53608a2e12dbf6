/*
 * Drives the second ad network through its listener callbacks and reports each show's outcome to
 * the session as a string in Ads_Flow. Awake settles the ids, Start initialises the network with
 * them, and the completion callback loads both units. A finished load raises that unit's ready
 * flag; a show that completes or is skipped goes through Reload, which lowers the flag and loads
 * again. RewardDispatcher picks up the rewarded result from Ads_Flow, so the exact strings matter.
 */
#include "ads/VideoAdsClient.h"
#include "ads/AdSettings.h"
#include "ads/VideoAdsInfo.h"
#include "platform/Log.h"
#include "platform/StateWriter.h"

using namespace adnet::service;

VideoAdsClient::VideoAdsClient()
    : gameId(AdSettings::Current().gameId), I_androidAdUnitId(AdSettings::Current().I_androidAdUnitId),
      R_androidAdUnitId(AdSettings::Current().R_androidAdUnitId), _testMode(AdSettings::Current()._testMode) {
}

// Must run before Start, which hands _gameid to the network; the loads and the callbacks compare
// against the two unit ids set here.
void VideoAdsClient::Awake() {
    I_adUnitId = I_androidAdUnitId;
    R_adUnitId = R_androidAdUnitId;
    _gameid = gameId;
}

void VideoAdsClient::Start() {
    Advertisement::Initialize(_gameid, _testMode, this);
}

void VideoAdsClient::OnDestroy() {
    Advertisement::Forget(this);
}

VideoAdsClient::~VideoAdsClient() {
    Advertisement::Forget(this);
}

void VideoAdsClient::LoadAd_I() {
    // Lowered before the request, so IsReady() stays false until OnAdLoaded answers for this unit.
    I_IsReady = false;
    Advertisement::Load(I_adUnitId, this);
}

void VideoAdsClient::LoadAd_R() {
    R_IsReady = false;
    Advertisement::Load(R_adUnitId, this);
}

void VideoAdsClient::ShowAd() {
    Advertisement::Show(I_adUnitId, this);
    Session<VideoAdsInfo>().Ads_Flow = "Video_ShowAds";
}

void VideoAdsClient::ShowRewardedAd() {
    Advertisement::Show(R_adUnitId, this);
    // Replaces whatever Ads_Flow held, including a "ShowAds_OK" not yet taken; calling
    // RewardDispatcher::Ask first moves such a reward to the owed queue.
    Session<VideoAdsInfo>().Ads_Flow = "ShowRewardAds";
}

void VideoAdsClient::OnInitializationComplete() {
    Log::Info("Video ads initialization complete.");
    LoadAd_I();
    LoadAd_R();
}

void VideoAdsClient::OnInitializationFailed(InitializationError error, const std::string& message) {
    Log::Info(std::string("Video ads initialization failed: ") + ToString(error) + " - " + message);
}

void VideoAdsClient::OnAdLoaded(const std::string& placementId) {
    Log::Info("loading Ad Unit:" + placementId);
    if (placementId == R_adUnitId) R_IsReady = true;
    if (placementId == I_adUnitId) I_IsReady = true;
}

// Only logs: LoadAd_I or LoadAd_R has already lowered the unit's ready flag.
void VideoAdsClient::OnAdFailedToLoad(const std::string& placementId, LoadError error,
                                      const std::string& message) {
    Log::Info("Error loading Ad Unit: " + placementId + " - " + ToString(error) + " - " + message);
}

void VideoAdsClient::OnShowFailure(const std::string& placementId, ShowError error,
                                   const std::string& message) {
    Log::Info("Error showing Ad Unit " + placementId + ": " + ToString(error) + " - " + message);
    // The network holds no ad for the unit, whatever its flag said: load one.
    if (error == ShowError::NotReady) Reload(placementId);
    // An interstitial under way that cannot show ends its wait as a failure.
    if (placementId == I_adUnitId && Session<VideoAdsInfo>().Ads_Flow == "Video_ShowAds")
        Session<VideoAdsInfo>().Ads_Flow = "Video_ShowAds_Failed";
}

void VideoAdsClient::OnShowStart(const std::string& placementId) {
    Log::Info(placementId + " Ad ShowStart");
}

void VideoAdsClient::OnShowClick(const std::string& placementId) {
    Log::Info(placementId + " Ad Click");
}

// Called for skipped shows as well as completed ones. A rewarded video that was skipped leaves
// Ads_Flow at "ShowRewardAds", which RewardDispatcher does not count as a reward; a completed one
// sets "ShowAds_OK", which it pays once. An interstitial reports both endings, each with its own
// string.
void VideoAdsClient::OnShowComplete(const std::string& placementId, ShowCompletionState state) {
    Log::Info(placementId + " Ad Completed");
    if (placementId == R_adUnitId && state == ShowCompletionState::Completed) {
        Log::Info("Rewarded video ad completed.");
        Session<VideoAdsInfo>().Ads_Flow = "ShowAds_OK";
    }
    if (placementId == I_adUnitId && state == ShowCompletionState::Completed) {
        Log::Info("Interstitial video ad completed.");
        Session<VideoAdsInfo>().Ads_Flow = "Video_ShowAds_OK";
    }
    if (placementId == I_adUnitId && state == ShowCompletionState::Skipped) {
        Log::Info("Interstitial video ad skipped.");
        Session<VideoAdsInfo>().Ads_Flow = "Video_ShowAds_Skipped";
    }
    // However it ended, the network has used the ad: a unit left "ready" would fail every
    // later show.
    Reload(placementId);
}

// An id that matches neither unit loads nothing.
void VideoAdsClient::Reload(const std::string& placementId) {
    if (placementId == R_adUnitId) LoadAd_R();
    if (placementId == I_adUnitId) LoadAd_I();
}

void VideoAdsClient::WriteState(StateWriter& w) const {
    w.Begin("VideoAdsClient");
    w.Str("gameId", gameId);
    w.Str("I_androidAdUnitId", I_androidAdUnitId);
    w.Str("R_androidAdUnitId", R_androidAdUnitId);
    w.Str("I_adUnitId", I_adUnitId);
    w.Str("R_adUnitId", R_adUnitId);
    w.Bool("_testMode", _testMode);
    w.Str("_gameid", _gameid);
    w.Bool("I_IsReady", I_IsReady);
    w.Bool("R_IsReady", R_IsReady);
}
