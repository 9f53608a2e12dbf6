#pragma once
#include <memory>
#include <utility>

// The ad networks keep the handlers they are given (queued answers, a held ad's events) and may
// outlive whoever gave them, e.g. when an engine goes with an answer still on its way. A handler
// guarded by its owner's lifeline does nothing once the owner has cut it or gone.
class Lifeline {
  public:
    template <class Handler> auto Guard(Handler handler) const {
        return [alive = std::weak_ptr<const bool>(alive_), handler = std::move(handler)](auto&&... args) {
            if (!alive.expired()) handler(std::forward<decltype(args)>(args)...);
        };
    }
    void Cut() { alive_.reset(); }
    bool Alive() const { return alive_ != nullptr; }

  private:
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};
