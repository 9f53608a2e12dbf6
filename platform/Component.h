#pragma once

#include "platform/GameSession.h"
#include <cstdint>

class AudioSystem;
class DeviceSystem;
class EngineContext;
class EventQueue;
class GameObject;
class Prefs;
class RandomStream;
class StateWriter;
class UtcClock;

// A behaviour attached to a scene object. The engine calls Awake when the object enters the
// scene, Start once before the first Update, Update every frame, FixedUpdate every fixed tick and
// OnDestroy when the object is removed. Nothing is called while the object is inactive.
class Component {
  public:
    virtual ~Component() = default;
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnDestroy() {}

    // The name the script driver's `state` shows this component's fields under ("" = none).
    virtual const char* StateName() const { return ""; }
    virtual void WriteState(StateWriter&) const {}

    GameObject* gameObject = nullptr;
    bool enabled = true;

    // The engine this component runs in, through its scene object, and its services.
    EngineContext& Context() const;
    double Now() const; // the engine clock at the start of this frame
    double DeltaTime() const;
    int64_t FrameCount() const;
    RandomStream& Outcome() const;  // the draws that decide what the player wins
    RandomStream& Cosmetic() const; // the draws that only look
    ::Prefs& Prefs() const;
    AudioSystem& Audio() const;
    DeviceSystem& Device() const;
    UtcClock& Utc() const;
    EventQueue& Events() const;
    // This engine's instance of one of the game's records.
    template <class T> T& Session() const { return Records().Get<T>(); }
    GameSession& Records() const;

  private:
    friend class GameObject;
    friend class Scene;
    bool awoken_ = false;
    bool started_ = false;
};
