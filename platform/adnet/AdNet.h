#pragma once
// The stand-in ad networks as a whole.
namespace adnet {
// The running engine's networks back to play defaults with nothing initialised, loaded, queued
// or on screen (tests).
void ResetAll();
} // namespace adnet
