#pragma once
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Object templates (layouts) and picture sets by resource path.
struct Resources {
    using Factory = std::function<std::unique_ptr<GameObject>()>;
    static void RegisterPrefab(const std::string& path, Factory factory);
    static bool HasPrefab(const std::string& path);
    // Builds the template; an unknown path logs an error naming it and returns nullptr.
    static std::unique_ptr<GameObject> Load(const std::string& path);
    static void RegisterSpriteSet(const std::string& path, std::vector<std::string> pictureNames);
    // The set's pictures in order; an unknown path logs an error and returns none.
    static std::vector<Sprite> LoadAll(const std::string& path);
};

// Builds the template at `path` into the current scene (as a root) and wakes it.
GameObject* Instantiate(const std::string& path);
// Removes the object and its children at the end of this frame.
void Destroy(GameObject* object);
