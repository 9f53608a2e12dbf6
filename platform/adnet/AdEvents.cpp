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
    // Where the next pump waits: the engine, and the frame and clock it was posted at. A pump
    // that has not run by the next frame went with an engine that is gone; a new engine at the
    // same address shows by its clock (tests make one engine after another).
    const Engine* pumpEngine = nullptr;
    int64_t pumpFrame = 0;
    double pumpClock = 0;

    bool PumpWaitsIn(const Engine& engine) const {
        if (pumpEngine != &engine) return false;
        return Time::frameCount == pumpFrame + 1 || (Time::frameCount == pumpFrame && engine.clock() == pumpClock);
    }

    void Arm() {
        Engine& engine = Engine::Current();
        if (PumpWaitsIn(engine)) return;
        pumpEngine = &engine;
        pumpFrame = Time::frameCount;
        pumpClock = engine.clock();
        engine.Post([this] { Pump(); });
    }

    // Runs at the start of a frame: hands out what is due, keeps the rest for later frames.
    void Pump() {
        pumpEngine = nullptr;
        const double now = Engine::Current().clock() + 1e-9;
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
        for (auto& p : due) p.event();
        if (!pending.empty()) Arm();
    }
};
Queue& Q() {
    static Queue q;
    return q;
}
} // namespace

void Deliver(std::function<void()> event, double delay) {
    // With no engine running there is no frame to hand the event out on, and no game to hear it.
    if (!Engine::Running()) return;
    Queue& q = Q();
    // The engine's own clock: Time::time may still hold an earlier engine's last frame.
    const double now = Engine::Current().clock();
    q.pending.push_back({now + std::max(0.0, delay), Time::frameCount + 1, q.nextOrder++, std::move(event)});
    q.Arm();
}

size_t PendingEvents() {
    return Q().pending.size();
}

void DropPendingEvents() {
    Q().pending.clear();
    Q().pumpEngine = nullptr;
}

} // namespace adnet
