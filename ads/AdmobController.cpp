/*
 * Runs the main ad network by polling command strings in AdmobInfo and writing results back there.
 * Start initialises the network, and its answer sets off the first full-screen loads. From then on
 * Update turns "Show", "Load" and "Hide" into calls on the held ads and marks a full-screen ad
 * "Yes" once it can be shown. An interstitial or rewarded video that closes or fails to open
 * requests its successor, which keeps the cycle of load, show and reload going.
 */
#include "ads/AdmobController.h"
#include "ads/AdSettings.h"
#include "ads/AdmobInfo.h"
#include "ads/AppOpenAdManager.h"
#include "platform/Log.h"
#include "platform/StateWriter.h"

using namespace adnet::mobile;

namespace {
// Text made only of blanks gives "". Otherwise the length is last - first + 1: for " ab " the ends
// are 1 and 2, so two characters are kept.
std::string Trimmed(const std::string& s) {
    const char* blanks = " \t\r\n\f\v";
    const size_t first = s.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// A reward amount as the log shows it: "1", "2.5".
std::string Amount(double v) {
    // std::to_string writes six decimals, so 2.5 starts as "2.500000" and loses its zeros to
    // become "2.5". For 10 the text is "10.000000"; the point stops the stripping at "10.", and
    // then the point goes too, so the zero of 10 survives.
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
} // namespace

AdmobController::AdmobController() {
    const AdSettings& s = AdSettings::Current();
    IsTestMode = s.IsTestMode;
    androidInterstitial = s.androidInterstitial;
    androidBanner = s.androidBanner;
    androidRewardedVideo = s.androidRewardedVideo;
    android_OpenAds = s.android_OpenAds;
    testInterstitial = s.testInterstitial;
    testBanner = s.testBanner;
    testRewardedVideo = s.testRewardedVideo;
    keyword = s.keyword;
}

std::string AdmobController::UnitId(const std::string& configured, const std::string& testId) const {
    // Trimming happens at each request, not when the setting is copied, so WriteState still shows
    // the id exactly as it was configured.
    return IsTestMode ? testId : Trimmed(configured);
}

AdRequest AdmobController::CreateAdRequest() const {
    AdRequest request;
    request.AddKeyword(keyword);
    return request;
}

void AdmobController::Start() {
    MobileAds::SetiOSAppPauseOnBackground(true);
    // No ad is requested until this answer arrives; the first loads hang on it.
    MobileAds::Initialize(
        WhileAlive([this](const InitializationStatus& status) { HandleInitCompleteAction(status); }));
}

void AdmobController::OnDestroy() {
    lifeline_.Cut(); // what the network still holds for this controller now does nothing
}

// Hands the loads to the executor's update instead of making them inside the network's callback.
// The inner handler needs its own WhileAlive, since the controller may be destroyed between the
// answer and that update. No banner is loaded here; it waits for a BannerCmd.
void AdmobController::HandleInitCompleteAction(const InitializationStatus&) {
    // The status does not matter: a network that did not start answers every load with an error.
    MobileAdsEventExecutor::ExecuteInUpdate(WhileAlive([this] {
        Session<AppOpenAdManager>().LoadAd(android_OpenAds);
        RequestInterstitial();
        RequestRewardedAd();
    }));
}

void AdmobController::Update() {
    // The command is cleared so that it is carried out once. The old end result is cleared before
    // the show, not after it, so a result written while the show starts is not wiped.
    if (Session<AdmobInfo>().IsAdInterstitial == "Show") {
        Session<AdmobInfo>().IsAdInterstitial = "";
        Session<AdmobInfo>().IsAdInterstitial_Close = "";
        // With no ad to show, no ad event will ever report an end, so "Failed" is written here for
        // whoever is waiting.
        if (!ShowInterstitial()) Session<AdmobInfo>().IsAdInterstitial_Close = "Failed";
    } else {
        // Skipped in the frame that carries out a "Show", so "Yes" can return on the next Update
        // at the earliest.
        CheckInterstitialLoaded();
    }
    // Works like the interstitial, except that a video that cannot be shown leaves no failure
    // mark: IsVideoShowed just stays empty.
    if (Session<AdmobInfo>().IsVideoLoaded == "Show") {
        Session<AdmobInfo>().IsVideoLoaded = "";
        Session<AdmobInfo>().IsVideoShowed = "";
        ShowRewardBasedVideo();
    } else {
        CheckRewardBasedVideo();
    }
    // BannerCmd holds one command at a time, so a second one written before this poll replaces the
    // first. It is emptied after being carried out, so that the banner is not reloaded every
    // frame.
    if (Session<AdmobInfo>().BannerCmd == "Load") {
        RequestBanner();
        Session<AdmobInfo>().BannerCmd = "";
    }
    if (Session<AdmobInfo>().BannerCmd == "Show") {
        ShowBanner();
        Session<AdmobInfo>().BannerCmd = "";
    }
    if (Session<AdmobInfo>().BannerCmd == "Hide") {
        HideBanner();
        Session<AdmobInfo>().BannerCmd = "";
    }
}

template <class Ad>
auto AdmobController::Loaded(const std::string& kind, std::shared_ptr<Ad>& held,
                             void (AdmobController::*subscribe)(Ad&)) {
    // `held` refers to a member of this controller, so capturing it by reference relies on the
    // WhileAlive guard. `kind` is copied because the answer can come after the caller's string has
    // gone.
    return WhileAlive([this, kind, &held, subscribe](std::shared_ptr<Ad> ad, const LoadAdError* error) {
        if (error) return Log::Info(kind + " ad failed to load with error: " + error->GetMessage());
        if (!ad) return Log::Info(kind + " ad failed to load.");
        Log::Info(kind + " ad loaded.");
        // Reached only by a loaded ad; after an error or a null ad, `held` keeps what it had.
        held = ad;
        (this->*subscribe)(*ad);
    });
}

// Banner ---------------------------------------------------------------------------------------

void AdmobController::RequestBanner() {
    const std::string adUnitId = UnitId(androidBanner, testBanner);
    // The old banner is removed before its replacement is made, so two never share the bottom of
    // the screen.
    if (bannerView) bannerView->Destroy();
    const AdSize size = AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth);
    bannerView = std::make_shared<BannerView>(adUnitId, size, AdPosition::Bottom);
    // The handlers are attached before LoadAd, so an answer that comes quickly is not missed.
    SubscribeBanner(*bannerView);
    bannerView->LoadAd(CreateAdRequest());
}

void AdmobController::SubscribeBanner(BannerView& banner) {
    // The banner handlers only log and capture nothing, so they need no WhileAlive.
    banner.OnBannerAdLoaded = [] { Log::Info("HandleAdLoaded event received."); };
    banner.OnBannerAdLoadFailed = [](const LoadAdError&) {
        Log::Info("HandleFailedToReceiveAd event received ");
    };
    banner.OnAdFullScreenContentOpened = [] { Log::Info("HandleAdOpened event received"); };
    banner.OnAdFullScreenContentClosed = [] { Log::Info("HandleAdClosed event received"); };
}

void AdmobController::ShowBanner() {
    // A "Show" that comes before any banner was made requests one instead.
    if (bannerView)
        bannerView->Show();
    else
        RequestBanner();
}

void AdmobController::HideBanner() {
    if (!bannerView) return;
    bannerView->Hide();
    Log::Info("HideBanner()");
}

// Interstitial ---------------------------------------------------------------------------------

void AdmobController::RequestInterstitial() {
    const std::string adUnitId = UnitId(androidInterstitial, testInterstitial);
    // The held interstitial is dropped before the new load. Until the answer arrives the pointer
    // is null, so CheckInterstitialLoaded cannot announce the old ad again.
    if (interstitialAd) {
        interstitialAd->Destroy();
        interstitialAd.reset();
    }
    InterstitialAd::Load(adUnitId, CreateAdRequest(),
                         Loaded("Interstitial", interstitialAd, &AdmobController::SubscribeInterstitial));
}

void AdmobController::SubscribeInterstitial(InterstitialAd& ad) {
    ad.OnAdFullScreenContentFailed = WhileAlive([this](const AdError& e) {
        Log::Error("Interstitial ad failed to open full screen content with error : " + e.ToString());
        Session<AdmobInfo>().IsAdInterstitial_Close = "Failed"; // whoever waits for its end stops waiting
        RequestInterstitial();
    });
    ad.OnAdFullScreenContentOpened = [] { Log::Info("HandleInterstitialOpened event received"); };
    // Reports the end to the waiting screen first and then requests the next interstitial.
    ad.OnAdFullScreenContentClosed = WhileAlive([this] {
        Session<AdmobInfo>().IsAdInterstitial_Close = "Closed";
        Log::Info("HandleInterstitialClosed event received");
        RequestInterstitial();
    });
}

// True means the show was started, not that the ad was seen. A failure to open after that is
// reported by OnAdFullScreenContentFailed.
bool AdmobController::ShowInterstitial() {
    if (interstitialAd && interstitialAd->CanShowAd()) {
        Log::Info("Showing interstitial ad.");
        interstitialAd->Show();
        return true;
    }
    Log::Error("Interstitial ad is not ready yet.");
    return false;
}

void AdmobController::CheckInterstitialLoaded() {
    // The comparison with "Yes" keeps the flag and the log line to once per announcement, not once
    // per frame. A pending "Show" is not overwritten, because Update calls this only when there is
    // none.
    if (interstitialAd && interstitialAd->CanShowAd() && Session<AdmobInfo>().IsAdInterstitial != "Yes") {
        Session<AdmobInfo>().IsAdInterstitial = "Yes";
        Log::Info("HandleInterstitialLoaded event received.");
    }
}

// Rewarded video -------------------------------------------------------------------------------

void AdmobController::RequestRewardedAd() {
    // Unlike RequestInterstitial, this keeps the held ad until a new one replaces it; the
    // CanShowAd tests decide whether it still counts as ready.
    const std::string adUnitId = UnitId(androidRewardedVideo, testRewardedVideo);
    RewardedAd::Load(adUnitId, CreateAdRequest(),
                     Loaded("Rewarded", rewardedAd, &AdmobController::SubscribeRewarded));
}

void AdmobController::SubscribeRewarded(RewardedAd& ad) {
    ad.OnAdPaid = [](const AdValue& v) {
        Log::Info("Rewarded ad paid " + std::to_string(v.Value) + " " + v.CurrencyCode + ".");
    };
    ad.OnAdImpressionRecorded = [] { Log::Info("Rewarded ad recorded an impression."); };
    ad.OnAdClicked = [] { Log::Info("Rewarded ad was clicked."); };
    ad.OnAdFullScreenContentOpened = [] { Log::Info("Rewarded ad full screen content opened."); };
    // Closing grants nothing. The reward comes solely from the handler passed to Show, so a video
    // closed without earning it leaves IsVideoShowed empty.
    ad.OnAdFullScreenContentClosed = WhileAlive([this] {
        Log::Info("Rewarded ad full screen content closed.");
        RequestRewardedAd();
    });
    ad.OnAdFullScreenContentFailed = WhileAlive([this](const AdError& e) {
        Log::Error("Rewarded ad failed to open full screen content with error : " + e.ToString());
        RequestRewardedAd();
    });
}

void AdmobController::ShowRewardBasedVideo() {
    if (!rewardedAd || !rewardedAd->CanShowAd()) return;
    // The record is looked up when the show starts, and the handler writes into that one when the
    // reward comes.
    rewardedAd->Show(WhileAlive([&info = Session<AdmobInfo>()](const Reward& reward) {
        Log::Info("Rewarded ad rewarded the user. Type: " + reward.Type +
                  ", amount: " + Amount(reward.Amount) + ".");
        // Stays set until a reader clears it, as AdTestPanel does, or until the next "Show"
        // command empties it.
        info.IsVideoShowed = "Show_Ok";
    }));
}

void AdmobController::CheckRewardBasedVideo() {
    if (rewardedAd && rewardedAd->CanShowAd() && Session<AdmobInfo>().IsVideoLoaded != "Yes")
        Session<AdmobInfo>().IsVideoLoaded = "Yes";
}

void AdmobController::WriteState(StateWriter& w) const {
    w.Begin("AdmobController");
    w.Bool("IsTestMode", IsTestMode);
    w.Str("androidInterstitial", androidInterstitial);
    w.Str("androidBanner", androidBanner);
    w.Str("androidRewardedVideo", androidRewardedVideo);
    w.Str("android_OpenAds", android_OpenAds);
    w.Str("testInterstitial", testInterstitial);
    w.Str("testBanner", testBanner);
    w.Str("testRewardedVideo", testRewardedVideo);
    w.Str("keyword", keyword);
    // True once a banner object exists, loaded or not, whereas the two full-screen entries below
    // are true only while their ad can be shown.
    w.Bool("bannerView", bannerView != nullptr);
    w.Bool("bannerOnScreen", bannerView && bannerView->IsOnScreen());
    w.Bool("interstitialAd", interstitialAd && interstitialAd->CanShowAd());
    w.Bool("rewardedAd", rewardedAd && rewardedAd->CanShowAd());
    w.Bool("alive_", lifeline_.Alive());
}
