#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class EngineContext;

// The kinds of reward a video pays (AdsShared::Ads_mode).
namespace reward_kind {
inline constexpr const char* Coins = "Coins";     // the lobby's and the slot machine's
inline constexpr const char* Tickets = "Tickets"; // the bonus wheel's
} // namespace reward_kind

// Who a rewarded video pays. A screen that takes rewards opens a receiver for a kind of reward
// ("Coins", "Tickets") while it is open; asking for a video names the kind it pays, kept in
// AdsShared::Ads_mode as before. Each network's reward flag is taken once, by the first poll of
// the frame, and handed to the newest open receiver of the kind asked for. A flag stays set while
// no receiver of its kind is open, so a screen closed before its video pays loses nothing: the
// next receiver of that kind takes it. A flag still set when another kind is asked for is owed
// to the kind it was earned for, never paid to the new asker.
class RewardDispatcher {
  public:
    using Take = std::function<void()>;

    // `owner` takes rewards of `kind` until Close(owner) (its OnDestroy).
    void Open(const void* owner, std::string kind, Take take);
    void Close(const void* owner);

    // The next video shown pays `kind`.
    void Ask(EngineContext& context, const std::string& kind);

    // Once a frame (further calls in the same frame do nothing): one network's flag is taken,
    // then every reward owed to an open receiver is paid.
    void Poll(EngineContext& context);

    const std::vector<std::string>& owed() const { return owed_; }
    std::vector<std::string> receivers() const;

  private:
    struct Receiver {
        const void* owner;
        std::string kind;
        Take take;
    };
    const Receiver* Newest(const std::string& kind) const;
    bool TakeFlag(EngineContext& context); // one network's reward flag, if set, becomes owed
    std::vector<Receiver> receivers_;
    std::vector<std::string> owed_; // the kind each earned reward is for, oldest first
    int64_t polledFrame_ = -1;
};
