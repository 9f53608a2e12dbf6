// A developer stage for the double-up panel: the script command `show-compare STAKE` opens the
// panel with that win at stake, the way the slot machine screen opens it, so the game can be
// played and photographed headless on its own.
#include "compare/Compare_layout.h"
#include "compare/Cs_Compare.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/EngineContext.h"
#include "platform/Layout.h"
#include "platform/Resources.h"
#include "platform/ScriptCommands.h"
#include "state/GsData.h"
#include "state/V42_Data.h"
#include <charconv>

namespace {
std::unique_ptr<GameObject> BuildHarness(EngineContext& context) {
    auto root = layout::Screen("CompareHarness");
    layout::AddImage(*root, "ui/bg_slot");
    BuildPlayCompareUI(*root, nullptr, context.session.Get<GsData>());
    return root;
}

GameObject* FindRoot(const char* name) {
    for (auto& r : Engine::Current().scene().roots())
        if (r->name == name && !r->destroyPending()) return r.get();
    return nullptr;
}

std::string ShowCompare(EngineContext& context, const std::vector<std::string>& args) {
    int64_t stake = 0;
    const std::string& text = args.empty() ? std::string() : args[0];
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), stake);
    if (args.size() != 1 || ec != std::errc() || end != text.data() + text.size() || stake < 0)
        return "usage: show-compare STAKE (a whole number, 0 or more)";

    GameObject* stage = FindRoot("CompareHarness");
    if (!stage) {
        // The stage takes over from the loading screen, as the lobby would, and speaks the
        // language the loading screen would have chosen.
        if (GameObject* loading = FindRoot("Loading")) Destroy(loading);
        context.session.Get<GsData>().LanguageMode =
            GsData::LanguageModeFor(int(context.device.systemLanguage()));
        stage = Instantiate("Dev/CompareHarness");
    }
    GameObject* panel = stage->Find("PlayCompareUI");
    context.session.Get<V42_Data>().WinScoreNum = stake;
    panel->SetActive(true);
    panel->GetComponent<Cs_Compare>()->Play_PA = "PA_Init";
    return "";
}

const bool registered = [] {
    Resources::RegisterPrefab("Dev/CompareHarness", Resources::ContextFactory(BuildHarness));
    ScriptCommands::Register("show-compare", ShowCompare, "show-compare STAKE (a whole number, 0 or more)");
    return true;
}();
} // namespace
