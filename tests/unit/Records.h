#pragma once
#include "platform/Engine.h"
#include "platform/EngineContext.h"

// The running engine's instance of one of the game's records: a test drives one engine at a
// time, made fresh by its fixture, so every record starts from its initial values.
template <class T> T& Rec() {
    return RunningContext().session.Get<T>();
}
