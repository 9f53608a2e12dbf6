/*
 * Simulates the second network by reading the configured behaviour, choosing an outcome and
 * queueing the answer to the listener. The calls build on each other: a successful Initialize
 * answer opens the way for Load, a successful Load answer marks the placement as loaded, and Show
 * needs that mark and uses it up. An accepted show goes to PresentFullScreen, with callbacks that
 * translate its events for the show listener. All of this state is in Nets().service, together
 * with the addresses of forgotten listeners, which stop queued answers from reaching objects that
 * are gone.
 */
#include "platform/adnet/AdService.h"
#include "platform/Log.h"
#include "platform/adnet/AdEvents.h"
#include "platform/adnet/AdNetConfig.h"
#include "platform/adnet/AdScreens.h"
#include "platform/adnet/Networks.h"
#include <algorithm>
#include <cctype>
#include <functional>
#include <set>

namespace adnet::service {
namespace {
ServiceState& S() {
    return Nets().service;
}

// Picks which behaviour settings apply: "Main_REWARDED" gives Rewarded, while "video" or an empty
// id gives Interstitial. The unsigned char parameter matters because tolower is undefined for
// negative values.
AdKind KindOf(const std::string& placementId) {
    std::string lower = placementId;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return lower.find("reward") != std::string::npos ? AdKind::Rewarded : AdKind::Interstitial;
}

// A listener is known by its whole object: one object often serves as all three listeners.
template <class Listener> const void* KeyOf(const Listener* listener) {
    // Casting to void gives the address of the complete object, so pointers to its different
    // listener bases all yield one key. This needs a live object with virtual functions.
    return dynamic_cast<const void*>(listener);
}
bool Gone(const void* key) {
    return S().forgotten.count(key) != 0;
}

// Queues a call to a listener, unless the listener has gone away by then.
template <class Listener, class Call> void Answer(Listener* listener, Call call, double delay = 0) {
    // With no listener nothing is queued, so a state change carried inside the call does not
    // happen either.
    if (!listener) return;
    const void* key = KeyOf(listener);
    // A new object can get the address of a forgotten one; without this its answers would be
    // dropped.
    S().forgotten.erase(key); // a listener handed in again is alive
    Deliver(
        [listener, key, call = std::move(call)] {
            if (!Gone(key)) call(*listener);
        },
        delay);
}
} // namespace

const char* ToString(InitializationError e) {
    switch (e) {
    case InitializationError::Unknown:
        return "Unknown";
    case InitializationError::InternalError:
        return "InternalError";
    case InitializationError::InvalidArgument:
        return "InvalidArgument";
    }
    return "?";
}
const char* ToString(LoadError e) {
    switch (e) {
    case LoadError::Unknown:
        return "Unknown";
    case LoadError::InitializeFailed:
        return "InitializeFailed";
    case LoadError::InternalError:
        return "InternalError";
    case LoadError::InvalidArgument:
        return "InvalidArgument";
    case LoadError::NoFill:
        return "NoFill";
    case LoadError::Timeout:
        return "Timeout";
    }
    return "?";
}
const char* ToString(ShowError e) {
    switch (e) {
    case ShowError::NotInitialized:
        return "NotInitialized";
    case ShowError::NotReady:
        return "NotReady";
    case ShowError::VideoPlayerError:
        return "VideoPlayerError";
    case ShowError::InvalidArgument:
        return "InvalidArgument";
    case ShowError::AlreadyShowing:
        return "AlreadyShowing";
    case ShowError::InternalError:
        return "InternalError";
    }
    return "?";
}
const char* ToString(ShowCompletionState s) {
    return s == ShowCompletionState::Skipped     ? "Skipped"
           : s == ShowCompletionState::Completed ? "Completed"
                                                 : "Unknown";
}

void Advertisement::Initialize(const std::string& gameId, bool testMode, IInitializationListener* listener) {
    const Behaviour& b = BehaviourOf(Network::Second, AdKind::Init);
    // Copied now, so a setting changed during the delay does not alter an answer already on its
    // way.
    const bool fails = b.initFails;
    Answer(
        listener,
        [gameId, testMode, fails](IInitializationListener& l) {
            if (gameId.empty())
                return l.OnInitializationFailed(InitializationError::InvalidArgument, "the game id is empty");
            if (fails)
                return l.OnInitializationFailed(InitializationError::InternalError,
                                                "could not reach the ad service (simulated)");
            // Set when the answer arrives, so a Load made during the delay still fails with
            // InitializeFailed. It comes before the callback so that the listener can start
            // loading from inside it.
            S().initialized = true;
            S().testMode = testMode;
            l.OnInitializationComplete();
        },
        b.delay);
}

bool Advertisement::isInitialized() {
    return S().initialized;
}

void Advertisement::Load(const std::string& placementId, ILoadListener* listener) {
    if (!S().initialized)
        return Answer(listener, [placementId](ILoadListener& l) {
            l.OnAdFailedToLoad(placementId, LoadError::InitializeFailed, "the ad service is not initialised");
        });
    const Behaviour& b = BehaviourOf(Network::Second, KindOf(placementId));
    // The first match wins: empty id, then forced load error, then fill. DrawFill is reached only
    // when the first two pass, so requests that fail anyway take nothing from the random stream.
    // The result is fixed here and only its delivery waits.
    const LoadError error = placementId.empty() ? LoadError::InvalidArgument
                            : b.loadFails       ? LoadError::InternalError
                            : !DrawFill(b)      ? LoadError::NoFill
                                                : LoadError::Unknown; // Unknown here: none
    Answer(
        listener,
        [placementId, error](ILoadListener& l) {
            if (error == LoadError::Unknown) {
                // Marked before the callback, so the listener may call Show straight from
                // OnAdLoaded.
                S().loaded.insert(placementId);
                return l.OnAdLoaded(placementId);
            }
            const char* message = error == LoadError::NoFill            ? "no ad to show"
                                  : error == LoadError::InvalidArgument ? "the placement id is empty"
                                                                        : "network error (simulated)";
            l.OnAdFailedToLoad(placementId, error, message);
        },
        b.delay);
}

void Advertisement::Show(const std::string& placementId, IShowListener* listener) {
    // Capturing by reference is fine here because fail runs only within this call; the queued
    // lambda inside it takes copies.
    auto fail = [&](ShowError error, const std::string& message) {
        Answer(listener, [placementId, error, message](IShowListener& l) {
            l.OnShowFailure(placementId, error, message);
        });
    };
    if (!S().initialized) return fail(ShowError::NotInitialized, "the ad service is not initialised");
    if (!S().loaded.count(placementId))
        return fail(ShowError::NotReady, "placement " + placementId + " is not ready");
    const AdKind kind = KindOf(placementId);
    const Behaviour& b = BehaviourOf(Network::Second, kind);
    // Returns before the loaded mark is removed, so after a simulated failure the placement can be
    // shown again without a new Load.
    if (b.show == ShowOutcome::Fail)
        return fail(ShowError::VideoPlayerError, "the video could not play (simulated)");

    FullScreenShow show;
    show.behaviour = b;
    show.skippable = true; // both units: an early end is a skip
    show.rewarded = kind == AdKind::Rewarded;
    show.testAd = S().testMode;
    const bool unknownEnd = b.show == ShowOutcome::Unknown;
    // The key is taken while the listener is certainly alive. Casting later, inside a callback,
    // could touch a destroyed object, so alive compares this stored address instead.
    const void* key = listener ? KeyOf(listener) : nullptr;
    auto alive = [listener, key] { return listener && !Gone(key); };
    show.opened = [listener, alive, placementId] {
        if (alive()) listener->OnShowStart(placementId);
    };
    show.clicked = [listener, alive, placementId] {
        if (alive()) listener->OnShowClick(placementId);
    };
    // This network has no separate reward callback; Completed is the only sign of a full view. A
    // run to the end gives Completed, while a skip or Back on a stalled ad gives Skipped. The
    // Unknown outcome replaces either result.
    show.closed = [listener, alive, placementId, unknownEnd](bool watched) {
        if (!alive()) return;
        listener->OnShowComplete(placementId, unknownEnd ? ShowCompletionState::Unknown
                                              : watched  ? ShowCompletionState::Completed
                                                         : ShowCompletionState::Skipped);
    };
    // The show callbacks do not pass through Answer, so the listener has to be marked alive here
    // too.
    if (key) S().forgotten.erase(key);
    std::string why;
    // A missing template is also reported as AlreadyShowing; the message tells the two refusals
    // apart. A refused placement stays loaded.
    if (!PresentFullScreen(std::move(show), &why)) return fail(ShowError::AlreadyShowing, why);
    S().loaded.erase(placementId); // a loaded ad shows once
}

// The address stays listed until a listener at the same address is handed in again or Reset clears
// the set.
void Advertisement::ForgetObject(const void* object) {
    S().forgotten.insert(object);
}

void Advertisement::Banner::Hide(bool destroy) {
    // Hiding only counts and logs; destroy changes nothing but the log text.
    ++S().bannerHides;
    Log::Info(std::string("ad service: banner hidden") + (destroy ? " and destroyed" : ""));
}
int Advertisement::Banner::hideCount() {
    return S().bannerHides;
}

void Reset() {
    S() = ServiceState{};
}

} // namespace adnet::service
