// The game's entry: picks the backend, builds the start-up scene and runs it in a window or
// headless under a script.
#include "app/Options.h"
#include "app/Recorder.h"
#include "app/ScriptDriver.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/ScriptCommands.h"
#include "platform/Store.h"
#include "platform/WallClock.h"
#include "platform/sdl/SdlBackend.h"
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <unistd.h>

namespace {
std::string FindAssets(const Options& o, const char* argv0) {
    namespace fs = std::filesystem;
    if (!o.assetDir.empty()) return o.assetDir;
    if (const char* env = std::getenv("SLOTGAME_ASSETS")) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    const fs::path beside = exe.parent_path().parent_path() / "assets";
    if (fs::exists(beside / "png", ec)) return beside.string();
#ifdef SLOTGAME_ASSET_DIR
    return SLOTGAME_ASSET_DIR;
#else
    return beside.string();
#endif
}

std::unique_ptr<ISettingsStore> OpenStore(const Options& o) {
    std::string path = o.store.empty() ? DefaultStorePath() : o.store;
    if (path.empty()) {
        Log::Error("settings store: no data folder on this device; values last only for this run");
        return std::make_unique<MemoryStore>();
    }
    return std::make_unique<SqliteStore>(path);
}
} // namespace

int main(int argc, char** argv) {
    int exitCode = -1;
    Options options = ParseOptions(argc, argv, exitCode);
    if (exitCode >= 0) return exitCode;
    options.assetDir = FindAssets(options, argv[0]);
    Log::SetEcho(!options.quiet);

    // A recorded session must replay with the same draws, so it always has a seed to write.
    if (!options.record.empty() && !options.seedGiven) {
        options.seed = std::random_device{}();
        options.seedGiven = true;
    }
    // Headless runs are replays: a fixed seed unless one is given, a stepped wall clock.
    uint64_t seed = options.seedGiven ? options.seed : 1;
    if (!options.headless && !options.seedGiven)
        seed = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    Random::SeedAll(seed);
    if (options.headless) WallClock::UseStepped(1798761600);  // 2027-01-01 00:00 UTC

    std::string locale = options.lang.empty() ? SystemLocale() : options.lang;
    Device::SetSystemLanguage(locale.empty() ? SystemLanguage::English : Device::LanguageFromLocale(locale));

    auto store = OpenStore(options);
    PlayerPrefs::Use(store.get());
    if (!options.adsSettingsFile.empty())
        options.ads.insert(options.ads.begin(), "settings-file=" + options.adsSettingsFile);
    for (const auto& setting : options.ads)
        if (const auto* ads = ScriptCommands::Find("ads"))
            if (auto e = (*ads)({setting}); !e.empty()) {
                std::cerr << "slotgame: --ads " << setting << ": " << e << "\n";
                return 2;
            }

    Engine engine;
    int rc = 0;
    if (options.headless) {
        SilentAudio silent;
        Audio::Use(&silent);
        StartupScene::Build();
        ScriptDriver driver(engine, options, std::cout, std::cerr);
        if (options.monkeyFrames > 0) {
            const std::string failures = driver.RunMonkey(options.monkeyFrames, options.seed);
            rc = failures.empty() ? 0 : 1;
        } else if (options.script == "-") {
            rc = driver.Run(std::cin);
        } else {
            std::ifstream file(options.script);
            if (!file) {
                std::cerr << "slotgame: cannot read script " << options.script << "\n";
                return 2;
            }
            rc = driver.Run(file);
        }
        engine.scene().DestroyAll();
    } else {
        WindowOptions w;
        w.assetDir = options.assetDir;
        w.langFromSystem = options.lang.empty();
        std::unique_ptr<Recorder> recorder;
        if (!options.record.empty()) {
            recorder = std::make_unique<Recorder>(engine, options.record, SessionBeginning(options.seed, locale, options.ads),
                                                  /*appEvents=*/true);
            w.steppedClock = true;  // frame n at n/60 s, as the replay runs it
            if (!recorder->ok()) {
                std::cerr << "slotgame: cannot write " << options.record << "\n";
                return 2;
            }
        }
        rc = RunWindowed(engine, w);
    }
    PlayerPrefs::Use(nullptr);
    return rc;
}
