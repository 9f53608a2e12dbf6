#pragma once
#include <cstddef>
#include <functional>

// How the stand-in networks answer the game: every event is queued and handed out on the frame
// thread at the start of a frame (the engine's platform-event phase), never inside the call that
// caused it, just as a real SDK's callbacks arrive later from its own machinery.
namespace adnet {

// Hands `event` out at the start of the first frame that begins at least `delay` seconds of
// engine time from now, and never in the frame that raised it. Events due together come out in
// the order they were raised.
void Deliver(std::function<void()> event, double delay = 0);

size_t PendingEvents();
// Forgets every queued event (tests, between engines).
void DropPendingEvents();

} // namespace adnet
