#pragma once
#include <string>

// The second ad network's SDK, as the game sees it: initialise, load and show of placements
// (an interstitial unit and a rewarded unit) with their listeners, and hiding its banner. This
// build's implementation is a simulated network (behaviour in AdNetConfig.h); every listener
// call arrives on the frame thread at the start of a frame (AdEvents.h).
//
// The network serves a placement as a rewarded video when its id contains "reward" (any case),
// otherwise as an interstitial video, as placements are set up on its dashboard.
namespace adnet::service {

enum class InitializationError { Unknown, InternalError, InvalidArgument };
enum class LoadError { Unknown, InitializeFailed, InternalError, InvalidArgument, NoFill, Timeout };
enum class ShowError {
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    AlreadyShowing,
    InternalError
};
enum class ShowCompletionState { Skipped, Completed, Unknown };

const char* ToString(InitializationError error);
const char* ToString(LoadError error);
const char* ToString(ShowError error);
const char* ToString(ShowCompletionState state);

class IInitializationListener {
  public:
    virtual ~IInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(InitializationError error, const std::string& message) = 0;
};

class ILoadListener {
  public:
    virtual ~ILoadListener() = default;
    virtual void OnAdLoaded(const std::string& placementId) = 0;
    virtual void OnAdFailedToLoad(const std::string& placementId, LoadError error,
                                  const std::string& message) = 0;
};

class IShowListener {
  public:
    virtual ~IShowListener() = default;
    virtual void OnShowFailure(const std::string& placementId, ShowError error,
                               const std::string& message) = 0;
    virtual void OnShowStart(const std::string& placementId) = 0;
    virtual void OnShowClick(const std::string& placementId) = 0;
    virtual void OnShowComplete(const std::string& placementId, ShowCompletionState state) = 0;
};

struct Advertisement {
    static void Initialize(const std::string& gameId, bool testMode, IInitializationListener* listener);
    static bool isInitialized();
    static void Load(const std::string& placementId, ILoadListener* listener);
    static void Show(const std::string& placementId, IShowListener* listener);
    // A listener that goes away calls this: answers still queued for it are dropped.
    template <class Listener> static void Forget(const Listener* listener) {
        ForgetObject(dynamic_cast<const void*>(listener));
    }

    struct Banner {
        static void Hide(bool destroy);
        static int hideCount(); // how often the game hid it (tests)
    };

  private:
    static void ForgetObject(const void* object);
};

// Back to a network that has not been initialised, with nothing loaded (tests).
void Reset();

} // namespace adnet::service
