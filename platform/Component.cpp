/*
 * Finds the engine services a component uses by going from its game object to the scene and on to
 * that scene's context. Each accessor passes through Context(), so all of them throw until the
 * component hangs on an object in a scene.
 */
#include "platform/Component.h"
#include "platform/EngineContext.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

#include <stdexcept>

EngineContext& Component::Context() const {
    if (!gameObject || !gameObject->scene())
        throw std::logic_error("a component outside any scene has no engine");
    return gameObject->scene()->context();
}
GameSession& Component::Records() const {
    return Context().session;
}
double Component::Now() const {
    return Context().clock.time;
}
// Zero in the engine's first frame; frames starting at 2.00 and 2.02 give 0.02.
double Component::DeltaTime() const {
    return Context().clock.deltaTime;
}
int64_t Component::FrameCount() const {
    return Context().clock.frameCount;
}
RandomStream& Component::Outcome() const {
    return Context().outcome;
}
RandomStream& Component::Cosmetic() const {
    return Context().cosmetic;
}
Prefs& Component::Prefs() const {
    return Context().prefs;
}
AudioSystem& Component::Audio() const {
    return Context().audio;
}
DeviceSystem& Component::Device() const {
    return Context().device;
}
UtcClock& Component::Utc() const {
    return Context().utc;
}
EventQueue& Component::Events() const {
    return Context().events;
}
