#include "platform/ScriptCommands.h"
#include "platform/Resources.h"
#include <algorithm>
#include <map>

namespace {
std::map<std::string, ScriptCommands::Handler>& Commands() {
    static std::map<std::string, ScriptCommands::Handler> m;
    return m;
}
std::vector<std::pair<int, std::string>>& Startup() {
    static std::vector<std::pair<int, std::string>> v;
    return v;
}
} // namespace

void ScriptCommands::Register(const std::string& name, Handler handler) { Commands()[name] = std::move(handler); }
const ScriptCommands::Handler* ScriptCommands::Find(const std::string& name) {
    auto it = Commands().find(name);
    return it == Commands().end() ? nullptr : &it->second;
}

void StartupScene::Register(int order, const std::string& prefabPath) { Startup().emplace_back(order, prefabPath); }
void StartupScene::Build() {
    auto list = Startup();
    std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [order, path] : list) Instantiate(path);
}
