#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

struct FrameClock;

// The engine's queue of platform events (OS notices, ad network answers). Everything queued is
// handed out on the frame thread at the start of a frame, never inside the call that queued it.
// It belongs to one engine: what is still queued when the engine goes, goes with it.
class EventQueue {
  public:
    explicit EventQueue(const FrameClock& clock);
    EventQueue(const EventQueue&) = delete;
    EventQueue& operator=(const EventQueue&) = delete;

    // At the start of the next frame, in the order posted.
    void Post(std::function<void()> fn);
    // At the start of the first frame that begins at least `delay` seconds of engine time from
    // now, and never in the frame that raised it. Events due together come out in the order
    // they were raised.
    void After(double delay, std::function<void()> fn);

    size_t TimedPending() const { return timed_.size(); }
    // Forgets every timed event not yet handed out.
    void DropTimed() { timed_.clear(); }

    // The engine's platform-event phase.
    void RunFrameStart();

  private:
    struct Timed {
        double due;
        int64_t notBeforeFrame;
        uint64_t order;
        std::function<void()> event;
    };
    // The timed events wait in a pump posted like any other event, so they keep their place
    // among the posted ones.
    void ArmPump();
    void Pump();

    const FrameClock& clock_;
    std::vector<std::function<void()>> posted_, postedWork_;
    std::vector<Timed> timed_;
    uint64_t nextOrder_ = 0;
    bool pumpArmed_ = false;
};
