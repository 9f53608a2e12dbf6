#pragma once
#include "platform/Component.h"
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Vec2 {
    float x = 0, y = 0;
    bool operator==(const Vec2&) const = default;
};

// Position of the object's centre relative to its parent's centre (a root object: relative to
// the top-left corner of the 720 x 1280 design canvas), y down; rotation in degrees about the
// axis out of the screen, positive counter-clockwise as the engine convention has it (a wheel
// at z = -60 has turned 60 degrees clockwise); size is the object's rectangle before scale.
struct Transform {
    Vec2 localPosition;
    Vec2 size{0, 0};
    float localRotation = 0;
    Vec2 localScale{1, 1};
    bool operator==(const Transform&) const = default;
};

// `from` moved `t` of the way (0..1) to `to`; t = 1 gives `to` exactly.
Transform Between(const Transform& from, const Transform& to, float t);

class Scene;

class GameObject {
  public:
    explicit GameObject(std::string name) : name(std::move(name)) {}
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    Transform transform;

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    // Roots with a higher layer draw above and take input first (ads overlay, dialogs).
    int layer = 0;
    // A modal object takes all input while it is active: nothing drawn below it can be pressed
    // or answer a key (a root over the roots below, a panel over its screen).
    bool modal = false;
    // Moved on the fixed tick (set by what moves it). Where the engine draws between ticks (a
    // window whose frames come faster than the ticks), it is drawn between its last two tick
    // positions, at the part of a tick the frame has reached; game code, input and `state`
    // always see where it really is.
    bool smoothMotion = false;
    // The move this tick made is a jump (a strip wrapping round): drawn where it lands.
    void Jump() { tickStart_ = transform; }
    // Where a frame `alpha` (0..1) of a tick past tick number `tick` draws the object: between
    // its positions before and after that tick, if it was moved on it and not since; else where
    // it is.
    Transform DrawnTransform(float alpha, int64_t tick) const;

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject& AddChild(std::string childName);
    GameObject& AddChild(std::unique_ptr<GameObject> child);
    // A direct child by name, or a slash path of direct children ("Panel/Btn_OK").
    GameObject* Find(std::string_view path) const;
    // The first descendant with this name, depth first.
    GameObject* FindDeep(std::string_view childName) const;
    std::string Path() const;

    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    Scene* scene() const { return scene_; }
    bool destroyPending() const { return destroyPending_; }

  private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> c);
    void SetScene(Scene* scene);

    bool active_ = true;
    bool destroyPending_ = false;
    Transform tickStart_, tickEnd_; // a smooth mover's transform before and after tick `tickSeen_`
    int64_t tickSeen_ = -1;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};
