/*
 * Holds two process-wide registries: commands looked up by name, and prefab paths that Build
 * instantiates from the lowest order up.
 */
#include "platform/ScriptCommands.h"
#include "platform/Resources.h"
#include <algorithm>
#include <map>

namespace {
struct Registered {
    ScriptCommands::Handler handler;
    std::string usage;
};
// Created on first call, so even another file's static initializer can register.
std::map<std::string, Registered>& Commands() {
    static std::map<std::string, Registered> m;
    return m;
}
std::vector<std::pair<int, std::string>>& Startup() {
    static std::vector<std::pair<int, std::string>> v;
    return v;
}
} // namespace

void ScriptCommands::Register(const std::string& name, Handler handler, const std::string& usage) {
    Commands()[name] = {std::move(handler), usage};
}
// The pointer survives later registrations, since map nodes never move; re-registering a name
// replaces the handler behind it.
const ScriptCommands::Handler* ScriptCommands::Find(const std::string& name) {
    auto it = Commands().find(name);
    return it == Commands().end() ? nullptr : &it->second.handler;
}
void ScriptCommands::ForEach(
    const std::function<void(const std::string& name, const std::string& usage)>& visit) {
    for (const auto& [name, c] : Commands())
        visit(name, c.usage);
}

void StartupScene::Register(int order, const std::string& prefabPath) {
    Startup().emplace_back(order, prefabPath);
}
void StartupScene::Build() {
    // Works on a copy, so registering during Instantiate cannot disturb the loop.
    auto list = Startup();
    // Equal orders keep registration order: (2, a), (1, b), (2, c) builds b, a, c.
    std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [order, path] : list)
        Instantiate(path);
}
