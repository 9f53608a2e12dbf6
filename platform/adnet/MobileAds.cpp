/*
 * Simulates the main network: start-up, loading and showing of full-screen ads, and app-state
 * events. A load is decided and recorded at once by sim::Answer, and FullScreenLoader delivers the
 * ad object or the error after the configured delay. ShowAs then uses up the ad and passes a
 * FullScreenShow to PresentFullScreen, whose callbacks lead back to the ad's event fields. The
 * start-up flag, request log, response counter and handler table are shared through Nets().main,
 * and requests fail until Initialize has been answered with success.
 */
#include "platform/adnet/MobileAds.h"
#include "platform/Engine.h"
#include "platform/adnet/AdEvents.h"
#include "platform/adnet/AdScreens.h"
#include "platform/adnet/MobileAdsSim.h"
#include "platform/adnet/Networks.h"
#include <cstdio>
#include <map>

namespace adnet::mobile {
namespace {
NetState& N() {
    return Nets().main;
}

// Catches spaces, tabs, line breaks and other control characters. As unsigned char, bytes above
// 127 count as large values, not negative ones, so UTF-8 letters are not taken for blanks.
bool HasBlank(const std::string& s) {
    for (unsigned char c : s)
        if (c <= ' ') return true;
    return false;
}

// What a paid event reports per kind, in micros of a dollar.
int64_t PaidMicros(AdKind kind) {
    // 12500 micros is 0.0125 dollars. Kinds not named here, such as AppOpen, get the last value.
    return kind == AdKind::Rewarded ? 12500 : kind == AdKind::Interstitial ? 4200 : 2600;
}
} // namespace

std::string AdError::ToString() const {
    return "AdError{code=" + std::to_string(code) + ", message=\"" + message + "\"}";
}

std::string ResponseInfo::ToString() const {
    return "{ResponseId: " + responseId + ", AdUnitId: " + adUnitId + ", Adapter: HouseAds}";
}

AdSize AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
    // Adaptive banners are about a seventh of the width high in portrait, 50 to 110 pixels.
    const int w = width == FullWidth || width <= 0 || width > 720 ? 720 : width;
    // Integer division rounds down: 720 gives 110, 360 gives 55, and 300 gives 45, which is raised
    // to 50. FullWidth, zero, negative and larger widths have already become 720.
    return {w, std::min(110, std::max(50, w * 110 / 720))};
}

void MobileAds::SetiOSAppPauseOnBackground(bool pause) {
    N().pauseOnBackground = pause;
}
bool MobileAds::iOSAppPauseOnBackground() {
    return N().pauseOnBackground;
}
bool MobileAds::IsInitialized() {
    return N().initialized;
}

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    const Behaviour& b = BehaviourOf(Network::Main, AdKind::Init);
    Deliver(
        [onComplete = std::move(onComplete), fails = b.initFails] {
            // Changes only when the answer is delivered, and before onComplete, so that callback
            // can already request ads. Each call answers anew, and a failing one turns a started
            // network off again.
            N().initialized = !fails;
            if (onComplete)
                onComplete({!fails, fails ? "The ad network could not start (simulated)." : "Ready."});
        },
        b.delay);
}

void MobileAdsEventExecutor::ExecuteInUpdate(std::function<void()> action) {
    RunningContext().events.Post(std::move(action));
}

namespace sim {
// Returns nothing when the request fills, otherwise the error to report. The checks run from
// start-up to id to forced error, so the random draw happens only for a request that could
// succeed.
std::optional<LoadAdError> Answer(AdKind kind, const std::string& adUnitId, const AdRequest& request) {
    // Recorded before any check, so refused requests appear in Requests() too.
    N().requests.push_back({KindName(kind), adUnitId, request.Keywords});
    const Behaviour& b = BehaviourOf(Network::Main, kind);
    if (!N().initialized) return LoadAdError{AdError::Internal, "The ad network is not initialised."};
    if (adUnitId.empty() || HasBlank(adUnitId))
        return LoadAdError{AdError::InvalidRequest, "Invalid ad unit id \"" + adUnitId + "\"."};
    if (b.loadFails) return LoadAdError{AdError::Network, "Network error (simulated)."};
    if (!DrawFill(b)) return LoadAdError{AdError::NoFill, "No fill."};
    return std::nullopt;
}

ResponseInfo NewResponse(const std::string& adUnitId) {
    char id[32];
    // Pads to six digits, so 7 becomes "sim-000007". Even a 20-digit number fits the 32 bytes.
    std::snprintf(id, sizeof id, "sim-%06llu", static_cast<unsigned long long>(N().nextResponse++));
    return {id, adUnitId};
}

bool IsTestUnit(const std::string& adUnitId) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    return adUnitId.rfind("sim-test/", 0) == 0;
}
} // namespace sim

// Full-screen ads --------------------------------------------------------------------------

struct FullScreenLoader {
    // One loader serves all three ad classes; as a friend of FullScreenAd it can fill in the
    // private fields of a new ad.
    template <class Ad>
    static void Load(AdKind kind, const std::string& adUnitId, const AdRequest& request,
                     std::function<void(std::shared_ptr<Ad>, const LoadAdError*)> done) {
        auto error = sim::Answer(kind, adUnitId, request);
        Deliver(
            [done = std::move(done), error, adUnitId] {
                // The error pointer refers to the copy held by this queued call, so a callback
                // that wants to keep the error must copy it. Exactly one of the two arguments is
                // non-null.
                if (error) return done(nullptr, &*error);
                auto ad = std::make_shared<Ad>();
                // Numbered at delivery, so ids follow the order in which ads arrive, and failed
                // requests use none.
                ad->response_ = sim::NewResponse(adUnitId);
                ad->testAd_ = sim::IsTestUnit(adUnitId);
                done(ad, nullptr);
            },
            BehaviourOf(Network::Main, kind).delay);
    }
};

void FullScreenAd::ShowAs(AdKind kind, std::function<void(const Reward&)> onReward) {
    // The ad must be owned by a shared_ptr, or this throws. The callbacks below hold self, so the
    // ad outlives the show even if the game drops its own pointer.
    std::shared_ptr<FullScreenAd> self = shared_from_this();
    auto live = [self] { return self->state_ != State::Destroyed; };
    // The state is checked again at delivery, so destroying the ad after a failed Show silences
    // the event.
    auto fail = [self, live](const AdError& e) {
        Deliver([self, live, e] {
            if (live() && self->OnAdFullScreenContentFailed) self->OnAdFullScreenContentFailed(e);
        });
    };
    // A destroyed ad also takes this branch, but the live check then drops its event, so showing
    // it does nothing.
    if (state_ != State::Loaded) {
        fail({state_ == State::Shown ? AdError::AlreadyUsed : AdError::NotReady,
              state_ == State::Shown ? "The ad has already been shown." : "The ad is not ready."});
        return;
    }
    // Set before the outcome is known, so a show that fails or is refused still uses up the ad,
    // and a second Show reports AlreadyUsed.
    state_ = State::Shown;
    const Behaviour& b = BehaviourOf(Network::Main, kind);
    if (b.show == ShowOutcome::Fail) return fail({AdError::Internal, "The ad failed to show (simulated)."});

    FullScreenShow show;
    show.behaviour = b;
    // Only rewarded ads offer skip and the reward line; the other kinds get a close control after
    // closeAfter seconds.
    show.skippable = show.rewarded = kind == AdKind::Rewarded;
    show.testAd = testAd_;
    show.opened = [self, live, micros = PaidMicros(kind)] {
        // Tested before each event because a handler may destroy the ad, and the events after it
        // must then stay silent.
        if (live() && self->OnAdFullScreenContentOpened) self->OnAdFullScreenContentOpened();
        if (live() && self->OnAdImpressionRecorded) self->OnAdImpressionRecorded();
        if (live() && self->OnAdPaid) self->OnAdPaid({micros, "USD"});
    };
    show.clicked = [self, live] {
        if (live() && self->OnAdClicked) self->OnAdClicked();
    };
    if (onReward)
        show.watchedToEnd = [live, onReward = std::move(onReward)] {
            if (live()) onReward({"coins", 1});
        };
    // The watched flag is ignored because closing is reported the same way either way; the reward
    // has its own path through watchedToEnd.
    show.closed = [self, live](bool) {
        if (live() && self->OnAdFullScreenContentClosed) self->OnAdFullScreenContentClosed();
    };
    std::string why;
    if (!PresentFullScreen(std::move(show), &why))
        fail({AdError::Internal, "The ad could not be shown: " + why + "."});
}

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest& request,
                          std::function<void(std::shared_ptr<InterstitialAd>, const LoadAdError*)> done) {
    FullScreenLoader::Load<InterstitialAd>(AdKind::Interstitial, adUnitId, request, std::move(done));
}
void InterstitialAd::Show() {
    ShowAs(AdKind::Interstitial, nullptr);
}

void RewardedAd::Load(const std::string& adUnitId, const AdRequest& request,
                      std::function<void(std::shared_ptr<RewardedAd>, const LoadAdError*)> done) {
    FullScreenLoader::Load<RewardedAd>(AdKind::Rewarded, adUnitId, request, std::move(done));
}
void RewardedAd::Show(std::function<void(const Reward&)> onUserEarnedReward) {
    ShowAs(AdKind::Rewarded, std::move(onUserEarnedReward));
}

void AppOpenAd::Load(const std::string& adUnitId, ScreenOrientation, const AdRequest& request,
                     std::function<void(std::shared_ptr<AppOpenAd>, const LoadAdError*)> done) {
    FullScreenLoader::Load<AppOpenAd>(AdKind::AppOpen, adUnitId, request, std::move(done));
}
void AppOpenAd::Show() {
    ShowAs(AdKind::AppOpen, nullptr);
}

// App state ---------------------------------------------------------------------------------

const char* ToString(AppState state) {
    return state == AppState::Background ? "Background" : "Foreground";
}

// Each handler hears the running engine's device, so it goes deaf with that engine.
int AppStateEventNotifier::AddAppStateChanged(std::function<void(AppState)> handler) {
    const int id = N().nextHandler++;
    N().appStateHandlers[id] = std::move(handler);
    // The device listener holds only the id and looks the handler up at delivery, so an event
    // already queued cannot reach a removed handler.
    RunningContext().device.AddAppStateListener([id](bool foreground) {
        Deliver([id, foreground] {
            auto it = N().appStateHandlers.find(id); // gone once removed
            if (it == N().appStateHandlers.end()) return;
            auto h = it->second; // a handler may remove itself
            h(foreground ? AppState::Foreground : AppState::Background);
        });
    });
    return id;
}

// Erases only the table entry. The device listener stays attached and finds nothing under its id;
// an unknown id is ignored.
void AppStateEventNotifier::RemoveAppStateChanged(int id) {
    N().appStateHandlers.erase(id);
}

// Refers to the live list: a later request can move its elements and Reset empties it, so copy
// whatever must last.
const std::vector<RequestRecord>& Requests() {
    return N().requests;
}

void Reset() {
    // Device listeners added earlier may still be attached with their old ids. If numbering
    // restarted, one of them would also call the new handler that got the same id.
    const int nextHandler = N().nextHandler; // ids stay unique, so a stale Remove removes nothing
    N() = NetState{};
    N().nextHandler = nextHandler;
}

} // namespace adnet::mobile
