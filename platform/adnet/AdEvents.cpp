#include "platform/adnet/AdEvents.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include <algorithm>
#include <vector>

namespace adnet {
namespace {
struct Pending {
    double due;
    int64_t notBeforeFrame;
    uint64_t order;
    std::function<void()> event;
};

struct Queue {
    std::vector<Pending> pending;
    uint64_t nextOrder = 0;
    const Engine* pumpArmedIn = nullptr; // the engine that holds the next pump, if any

    void Arm() {
        Engine& engine = Engine::Current();
        if (pumpArmedIn == &engine) return;
        pumpArmedIn = &engine;
        engine.Post([this] { Pump(); });
    }

    // Runs at the start of a frame: hands out what is due, keeps the rest for later frames.
    void Pump() {
        pumpArmedIn = nullptr;
        const double now = Time::time + 1e-9;
        const int64_t frame = Time::frameCount;
        std::vector<Pending> due;
        for (auto it = pending.begin(); it != pending.end();) {
            if (it->due <= now && it->notBeforeFrame <= frame) {
                due.push_back(std::move(*it));
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
        std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        // Events raised by these handlers land in `pending` and wait for a later frame.
        for (auto& p : due)
            p.event();
        if (!pending.empty()) Arm();
    }
};
Queue& Q() {
    static Queue q;
    return q;
}
} // namespace

void Deliver(std::function<void()> event, double delay) {
    Queue& q = Q();
    q.pending.push_back(
        {Time::time + std::max(0.0, delay), Time::frameCount + 1, q.nextOrder++, std::move(event)});
    q.Arm();
}

size_t PendingEvents() {
    return Q().pending.size();
}

void DropPendingEvents() {
    Q().pending.clear();
    Q().pumpArmedIn = nullptr;
}

} // namespace adnet
