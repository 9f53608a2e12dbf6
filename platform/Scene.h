#pragma once
#include "platform/GameObject.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The live object trees. Entering the scene wakes an object's components (Awake); they start
// at the beginning of the next frame. Destroy is deferred to the end of the frame.
class EngineContext;

class Scene {
  public:
    // A scene that is only drawn (no engine runs it) has no context.
    Scene() = default;
    explicit Scene(EngineContext& context) : context_(&context) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    GameObject& Add(std::unique_ptr<GameObject> root);
    GameObject& CreateRoot(std::string name);
    void Destroy(GameObject* object);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // Throws std::logic_error for a scene that has none (only drawn): never a null context.
    EngineContext& context() const;

    // Frame phases, called by the engine in its fixed order.
    void RunPendingStarts();
    // `keepTickPositions`: smooth movers (GameObject::smoothMotion) note where the tick found
    // and left them, for drawing between ticks.
    void RunFixedUpdate(bool keepTickPositions = false);
    // Fixed ticks run so far; the last one's number (-1 before the first).
    int64_t lastTick() const { return ticks_ - 1; }
    void RunUpdate();
    void FlushDestroys();
    void DestroyAll();

    // Every active object whose path ends with the given slash path of names, in which each
    // name is a descendant (not necessarily a child) of the one before.
    std::vector<GameObject*> FindActive(std::string_view path) const;
    std::vector<GameObject*> FindAll(std::string_view path) const;
    // Roots in drawing order: by layer, then by age. Valid until the next call.
    const std::vector<GameObject*>& RootsInDrawOrder() const;

    template <class F> void ForEachObject(F&& f) const {
        for (auto& r : roots_)
            Walk(*r, f);
    }

  private:
    friend class GameObject;
    template <class F> static void Walk(GameObject& o, F& f) {
        f(o);
        for (size_t i = 0; i < o.children().size(); ++i)
            Walk(*o.children()[i], f);
    }
    void Enter(GameObject& object);
    void AwakeTree(GameObject& object);
    void AwakeComponent(Component& c);
    void Remove(GameObject& object);
    EngineContext* context_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<GameObject*> destroyQueue_;
    mutable std::vector<GameObject*> drawOrder_; // kept, so a frame allocates nothing here
    bool pendingStarts_ = false;
    int64_t ticks_ = 0;

  public:
    // Set when an object becomes active, so its components start on the next frame.
    void MarkPendingStarts() { pendingStarts_ = true; }
};
