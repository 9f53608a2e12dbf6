#pragma once

class GameObject;
class StateWriter;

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

private:
    friend class GameObject;
    friend class Scene;
    bool awoken_ = false;
    bool started_ = false;
};
