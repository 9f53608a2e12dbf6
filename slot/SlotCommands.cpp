// The script command `show-slot`: opens the slot machine screen the way the lobby does (the
// template of the current language), taking over from the loading screen, so the machine can
// be played and photographed headless on its own.
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/EngineContext.h"
#include "platform/Resources.h"
#include "platform/ScriptCommands.h"
#include "state/GsData.h"

namespace {
std::string ShowSlot(EngineContext& context, const std::vector<std::string>& args) {
    if (!args.empty()) return "usage: show-slot";
    for (auto& r : Engine::Current().scene().roots())
        if ((r->name == "Loading" || r->name == "GameLobby" || r->name == "PlayV42") && !r->destroyPending())
            Destroy(r.get());
    context.session.Get<GsData>().LanguageMode =
        GsData::LanguageModeFor(int(context.device.systemLanguage()));
    const char* path =
        context.session.Get<GsData>().English() ? "vorn42/Prefabs/PlayV42_En" : "vorn42/Prefabs/PlayV42";
    return Instantiate(path) ? "" : std::string("no template ") + path;
}

const bool registered = [] {
    ScriptCommands::Register("show-slot", ShowSlot, "show-slot");
    return true;
}();
} // namespace
