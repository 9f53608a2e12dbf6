/*
 * Keeps two tables for the whole process, one from path to the factory of an object tree and one
 * from path to a list of picture names. Registration fills them, Load and LoadAll read them, and
 * Instantiate puts a loaded tree into the current engine's scene.
 */
#include "platform/Resources.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include <map>

namespace {
// Created on the first call, so a registration made during static initialisation finds the table
// ready.
std::map<std::string, Resources::ContextFactory>& Prefabs() {
    static std::map<std::string, Resources::ContextFactory> m;
    return m;
}
std::map<std::string, std::vector<std::string>>& SpriteSets() {
    static std::map<std::string, std::vector<std::string>> m;
    return m;
}
} // namespace

void Resources::RegisterPrefab(const std::string& path, Factory factory) {
    // Wrapped to ignore the context, so that one table serves both kinds of factory. Registering a
    // path again replaces its earlier factory.
    Prefabs()[path] = [factory = std::move(factory)](EngineContext&) { return factory(); };
}
void Resources::RegisterPrefab(const std::string& path, ContextFactory factory) {
    Prefabs()[path] = std::move(factory);
}
bool Resources::HasPrefab(const std::string& path) {
    return Prefabs().count(path) != 0;
}

std::unique_ptr<GameObject> Resources::Load(const std::string& path, EngineContext& context) {
    auto it = Prefabs().find(path);
    if (it == Prefabs().end()) {
        Log::Error("Resources: no object template at \"" + path + "\"");
        return nullptr;
    }
    return it->second(context);
}

void Resources::RegisterSpriteSet(const std::string& path, std::vector<std::string> pictureNames) {
    SpriteSets()[path] = std::move(pictureNames);
}

std::vector<Sprite> Resources::LoadAll(const std::string& path) {
    auto it = SpriteSets().find(path);
    if (it == SpriteSets().end()) {
        Log::Error("Resources: no picture set at \"" + path + "\"");
        return {};
    }
    std::vector<Sprite> sprites;
    for (auto& n : it->second)
        sprites.push_back(Sprite::Named(n));
    return sprites;
}

GameObject* Instantiate(const std::string& path) {
    Engine& engine = Engine::Current();
    auto tree = Resources::Load(path, engine.context());
    // An unknown path, already logged by Load, leaves the scene untouched.
    if (!tree) return nullptr;
    return &engine.scene().Add(std::move(tree));
}

void Destroy(GameObject* object) {
    Engine::Current().scene().Destroy(object);
}
