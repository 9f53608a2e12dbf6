#pragma once
#include <functional>
#include <string>
#include <vector>

class EngineContext;

// Extra commands of the headless script driver, registered by the parts that own them (the ad
// networks' `ads`, `app`, `clock-utc`). A handler gets the words after the command name and
// returns "" on success or the error to report; it acts on the engine whose driver runs it.
struct ScriptCommands {
    using Handler = std::function<std::string(EngineContext& context, const std::vector<std::string>& args)>;
    // `usage` is the line the driver's `help` shows for it.
    static void Register(const std::string& name, Handler handler, const std::string& usage = "");
    static const Handler* Find(const std::string& name);
    static void ForEach(const std::function<void(const std::string& name, const std::string& usage)>& visit);
};

// Objects the start-up scene holds, built in order of `order` (lower first) from templates.
struct StartupScene {
    static void Register(int order, const std::string& prefabPath);
    static void Build();
};
