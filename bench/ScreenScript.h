#pragma once
// A real screen of the game for the benchmarks, brought up by a headless script.
#include "app/Options.h"
#include "app/ScriptDriver.h"
#include "platform/Engine.h"
#include "platform/ScriptCommands.h"
#include <sstream>
#include <string>

struct ScreenScript {
    const char* name;
    const char* script;
};

// Runs `script` on `engine` (stepped clock, no renderer) from the start-up scene, the ads kept
// away so the screen is the game's own; "" or why the script stopped.
inline std::string BringUpScreen(Engine& engine, const char* script) {
    Options options;
    options.headless = true;
    options.assetDir = SLOTGAME_ASSET_DIR;
    for (const char* setting :
         {"main.appopen.fill=never", "second.interstitial.fill=never", "main.interstitial.fill=never"})
        if (const auto* ads = ScriptCommands::Find("ads")) (*ads)(engine.context(), {setting});
    StartupScene::Build();
    std::istringstream in(script);
    std::ostringstream out, err;
    return ScriptDriver(engine, options, out, err).Run(in) == 0 ? "" : err.str();
}
