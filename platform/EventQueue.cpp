/*
 * Holds callbacks until a frame start: posted ones run in order, and timed ones wait in timed_
 * until a posted pump finds them due. The clock must already show the new frame when RunFrameStart
 * is called.
 */
#include "platform/EventQueue.h"
#include "platform/FrameClock.h"
#include <algorithm>

EventQueue::EventQueue(const FrameClock& clock) : clock_(clock) {
    posted_.reserve(64);
    postedWork_.reserve(64);
}

void EventQueue::Post(std::function<void()> fn) {
    posted_.push_back(std::move(fn));
}

void EventQueue::After(double delay, std::function<void()> fn) {
    // At time 10.0 in frame 7, a delay of 0.5 is due at 10.5, from frame 8 on.
    timed_.push_back(
        {clock_.time + std::max(0.0, delay), clock_.frameCount + 1, nextOrder_++, std::move(fn)});
    ArmPump();
}

void EventQueue::RunFrameStart() {
    if (posted_.empty()) return;
    // After the swap, a handler's Post fills the other vector and runs next frame.
    std::swap(posted_, postedWork_);
    for (auto& fn : postedWork_)
        fn();
    postedWork_.clear();
}

void EventQueue::ArmPump() {
    if (pumpArmed_) return;
    pumpArmed_ = true;
    Post([this] { Pump(); });
}

// Hands out what is due, keeps the rest for later frames.
void EventQueue::Pump() {
    // Cleared first, so that After called by a handler can arm the next pump.
    pumpArmed_ = false;
    const double now = clock_.time + 1e-9;
    std::vector<Timed> due;
    for (auto it = timed_.begin(); it != timed_.end();) {
        if (it->due <= now && it->notBeforeFrame <= clock_.frameCount) {
            due.push_back(std::move(*it));
            it = timed_.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const Timed& a, const Timed& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // Events raised by these handlers land in `timed_` and wait for a later frame.
    for (auto& t : due)
        t.event();
    if (!timed_.empty()) ArmPump();
}
