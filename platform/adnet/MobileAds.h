#pragma once
#include "platform/adnet/AdNetConfig.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameObject;

// The main ad network's SDK, as the game sees it: initialisation, ad requests, a banner view,
// interstitial, rewarded and app-open ads with their full-screen events, and the app-state
// notifier. This build's implementation is a simulated network (behaviour in AdNetConfig.h);
// every callback and event arrives on the frame thread at the start of a frame (AdEvents.h).
namespace adnet::mobile {

// The network's published test unit ids: requests for them fill with test ads.
namespace TestUnitIds {
inline constexpr const char* Banner = "sim-test/banner";
inline constexpr const char* Interstitial = "sim-test/interstitial";
inline constexpr const char* Rewarded = "sim-test/rewarded";
inline constexpr const char* AppOpen = "sim-test/appopen";
} // namespace TestUnitIds

struct AdError {
    enum Code { Internal = 0, InvalidRequest = 1, Network = 2, NoFill = 3, AlreadyUsed = 4, NotReady = 5 };
    int code = Internal;
    std::string message;
    std::string GetMessage() const { return message; }
    std::string ToString() const;
};
using LoadAdError = AdError;

struct AdValue {
    int64_t Value = 0; // micros of the currency
    std::string CurrencyCode;
};

struct Reward {
    std::string Type;
    double Amount = 0;
};

struct ResponseInfo {
    std::string responseId, adUnitId;
    std::string ToString() const;
};

struct InitializationStatus {
    bool ready = false;
    std::string description;
};

struct AdRequest {
    std::vector<std::string> Keywords;
    AdRequest& AddKeyword(std::string keyword) {
        Keywords.push_back(std::move(keyword));
        return *this;
    }
};

struct AdSize {
    static constexpr int FullWidth = -1;
    int width = 0, height = 0;
    // The anchored adaptive banner size for the current (portrait) orientation at `width`
    // design pixels, or the full screen width.
    static AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width);
};

enum class AdPosition { Top, Bottom };
enum class ScreenOrientation { Portrait, Landscape };

struct MobileAds {
    // Whether the app pauses while in the background (an iOS option; recorded here).
    static void SetiOSAppPauseOnBackground(bool pause);
    static bool iOSAppPauseOnBackground();
    // Starts the SDK; `onComplete` comes once, with the status. Ads load only after a ready one.
    static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    static bool IsInitialized();
};

// Runs actions on the frame thread at the start of the next frame.
struct MobileAdsEventExecutor {
    static void ExecuteInUpdate(std::function<void()> action);
};

// What the three full-screen kinds share. An ad can be shown once, after it has loaded and
// before it has been shown or destroyed. A destroyed ad raises no more events.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
  public:
    virtual ~FullScreenAd() = default;
    bool CanShowAd() const { return state_ == State::Loaded; }
    void Destroy() { state_ = State::Destroyed; }
    ResponseInfo GetResponseInfo() const { return response_; }

    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdError&)> OnAdFullScreenContentFailed;
    std::function<void(const AdValue&)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;

  protected:
    void ShowAs(AdKind kind, std::function<void(const Reward&)> onReward);

  private:
    friend struct FullScreenLoader;
    enum class State { Loaded, Shown, Destroyed };
    State state_ = State::Loaded;
    ResponseInfo response_;
    bool testAd_ = false;
};

class InterstitialAd : public FullScreenAd {
  public:
    static void Load(const std::string& adUnitId, const AdRequest& request,
                     std::function<void(std::shared_ptr<InterstitialAd>, const LoadAdError*)> done);
    void Show();
};

class RewardedAd : public FullScreenAd {
  public:
    static void Load(const std::string& adUnitId, const AdRequest& request,
                     std::function<void(std::shared_ptr<RewardedAd>, const LoadAdError*)> done);
    // `onUserEarnedReward` comes when the video has run to its end, before it closes.
    void Show(std::function<void(const Reward&)> onUserEarnedReward);
};

class AppOpenAd : public FullScreenAd {
  public:
    static void Load(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                     std::function<void(std::shared_ptr<AppOpenAd>, const LoadAdError*)> done);
    void Show();
};

// A banner strip: once loaded it is on screen at its position until hidden or destroyed. Hold
// it in a shared_ptr: its load answers find it through a weak reference.
class BannerView : public std::enable_shared_from_this<BannerView> {
  public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    // Loaded, not hidden and not destroyed: the strip is on screen.
    bool IsOnScreen() const;

    std::function<void()> OnBannerAdLoaded;
    std::function<void(const LoadAdError&)> OnBannerAdLoadFailed;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;

  private:
    friend class BannerStripView;
    void Place();
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    bool hidden_ = false, destroyed_ = false, loaded_ = false, testAd_ = false;
    uint64_t loadSerial_ = 0; // a newer load supersedes the answer of an older one
    GameObject* strip_ = nullptr;
};

enum class AppState { Background, Foreground };
const char* ToString(AppState state);

// The app moving to the background and back (from the device's notifications).
struct AppStateEventNotifier {
    static int AddAppStateChanged(std::function<void(AppState)> handler);
    static void RemoveAppStateChanged(int id);
};

// What the network was asked for, oldest first (tests and the `state` command).
struct RequestRecord {
    std::string kind; // "banner", "interstitial", "rewarded", "appopen"
    std::string adUnitId;
    std::vector<std::string> keywords;
};
const std::vector<RequestRecord>& Requests();

// Back to a network that has not been initialised, with no requests and no handlers (tests).
void Reset();

} // namespace adnet::mobile
