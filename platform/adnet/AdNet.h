#pragma once
// The stand-in ad networks as a whole.
namespace adnet {
// Back to play defaults with nothing initialised, loaded, queued or on screen (tests; call it
// between engines so no answer from one run reaches the next).
void ResetAll();
} // namespace adnet
