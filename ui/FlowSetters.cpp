/*
 * Maps screen names to function pointers and calls the first match, so of two entries with one
 * name the earlier wins. The names are also listed in the state output.
 */
#include "ui/FlowSetters.h"
#include "platform/Log.h"
#include "platform/StateWriter.h"
#include <utility>
#include <vector>

namespace {
// Filled once while the program starts, read only afterwards.
std::vector<std::pair<std::string, FlowSetters::Setter>>& Setters() {
    // Created on first use, so Add works from another file's static initialisation, whichever file
    // is initialised first.
    static std::vector<std::pair<std::string, FlowSetters::Setter>> setters;
    return setters;
}

const bool registered = [] {
    StateRegistry::Add([](EngineContext&, StateWriter& w) {
        std::string names = "[";
        // The size exceeds 1 once a name follows the bracket, so the first gets no comma.
        for (const auto& [name, set] : Setters())
            names += (names.size() > 1 ? "," : "") + StateWriter::Quote(name);
        w.Begin("FlowSetters");
        w.Raw("screens", names + "]");
    });
    return true;
}();
} // namespace

bool FlowSetters::Add(std::string_view screen, Setter set) {
    Setters().emplace_back(screen, set);
    return true;
}

void FlowSetters::ChangePlayFlow(EngineContext& context, std::string_view screen, const std::string& Go) {
    for (const auto& [name, set] : Setters())
        if (name == screen) return set(context, Go);
    Log::Error("no flow of " + std::string(screen) + " to set to " + Go);
}
