#include "platform/adnet/AdEvents.h"
#include "platform/Engine.h"

namespace adnet {

// The running engine's queue: what is still queued when that engine goes, goes with it.
void Deliver(std::function<void()> event, double delay) {
    // With no engine running there is no frame to hand the event out on, and no game to hear it.
    if (Engine* engine = Engine::Running()) engine->context().events.After(delay, std::move(event));
}

size_t PendingEvents() {
    Engine* engine = Engine::Running();
    return engine ? engine->context().events.TimedPending() : 0;
}

void DropPendingEvents() {
    if (Engine* engine = Engine::Running()) engine->context().events.DropTimed();
}

} // namespace adnet
