#pragma once
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

class EngineContext;

// Object templates (layouts) and picture sets by resource path.
// A template that reads the game's records while it is built (its language, a switch's state)
// gets the context of the engine it is built for.
struct Resources {
    using Factory = std::function<std::unique_ptr<GameObject>()>;
    using ContextFactory = std::function<std::unique_ptr<GameObject>(EngineContext&)>;
    static void RegisterPrefab(const std::string& path, Factory factory);
    static void RegisterPrefab(const std::string& path, ContextFactory factory);
    static bool HasPrefab(const std::string& path);
    // Builds the template for that engine; an unknown path logs an error naming it and returns nullptr.
    static std::unique_ptr<GameObject> Load(const std::string& path, EngineContext& context);
    static void RegisterSpriteSet(const std::string& path, std::vector<std::string> pictureNames);
    // The set's pictures in order; an unknown path logs an error and returns none.
    static std::vector<Sprite> LoadAll(const std::string& path);
};

// Builds the template at `path` into the current scene (as a root) and wakes it.
GameObject* Instantiate(const std::string& path);
// Removes the object and its children at the end of this frame.
void Destroy(GameObject* object);
