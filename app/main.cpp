// The game's entry: picks the backend, builds the start-up scene and runs it in a window or
// headless under a script.
#include "app/Options.h"
#include "app/Recorder.h"
#include "app/ScriptDriver.h"
#include "app/Seeds.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ScriptCommands.h"
#include "platform/SqliteStore.h"
#include "platform/StoreLock.h"
#include "platform/WallClock.h"
#include "platform/adnet/Networks.h"
#include "platform/sdl/SdlBackend.h"
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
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

// The store, or null (with why in `fault`) when it cannot be used without risking the
// player's values. `lock` keeps a second copy of the game off it while this one runs.
std::unique_ptr<ISettingsStore> OpenStore(const Options& o, std::unique_ptr<StoreLock>& lock,
                                          std::string& fault) {
    std::string path = o.store.empty() ? DefaultStorePath() : o.store;
    if (path.empty()) {
        Log::Error("settings store: no data folder on this device; values last only for this run");
        return std::make_unique<MemoryStore>();
    }
    if (SqliteStore::NotAFile(path).empty()) { // nothing is made beside a folder or a device
        lock = std::make_unique<StoreLock>(path);
        if (lock->state() == StoreLock::State::TakenElsewhere) {
            fault = "the game is already running on " + path + " (close it first)";
            return nullptr;
        }
    }
    auto store = std::make_unique<SqliteStore>(path);
    fault = store->Fault();
    if (!fault.empty()) return nullptr;
    return store;
}

// Editors may save a script with a UTF-8 byte-order mark; it is no part of the first line.
void SkipByteOrderMark(std::istream& in) {
    for (const int byte : {0xEF, 0xBB, 0xBF}) {
        if (in.peek() != byte) return;
        in.get();
    }
}
} // namespace

int main(int argc, char** argv) {
    int exitCode = -1;
    Options options = ParseOptions(argc, argv, exitCode);
    if (exitCode >= 0) return exitCode;
    options.assetDir = FindAssets(options, argv[0]);
    Log::SetEcho(!options.quiet);

    std::string storeFault;
    std::unique_ptr<StoreLock> storeLock;
    auto store = OpenStore(options, storeLock, storeFault);
    if (!store) {
        std::cerr << "slotgame: cannot use the settings store: " << storeFault << "\n";
        if (!options.headless) ShowErrorBox(WindowOptions{}.title, "The game cannot start: " + storeFault);
        return 2;
    }
    const std::string locale = options.lang.empty() ? SystemLocale() : options.lang;
    SilentAudio silent;      // a window brings its own mixer
    HeadlessDevice noWindow; // a window becomes the device when it opens
    adnet::Networks adNetworks;
    EngineServices services;
    services.store = store.get();
    services.audio = &silent;
    services.device = &noWindow;
    services.adNetworks = &adNetworks;
    services.language = locale.empty() ? SystemLanguage::English : DeviceSystem::LanguageFromLocale(locale);
    // Headless runs are replays: a fixed seed unless one is given, a stepped wall clock.
    if (options.headless) services.steppedUtcStart = 1798761600; // 2027-01-01 00:00 UTC
    Engine engine(services);
    SeedRandomStreams(engine.context(), options); // a recording writes the seeds the streams were given

    // The ad settings go to the engine's networks, before its first frame.
    if (!options.adsSettingsFile.empty())
        options.ads.insert(options.ads.begin(), "settings-file=" + options.adsSettingsFile);
    for (const auto& setting : options.ads)
        if (const auto* ads = ScriptCommands::Find("ads"))
            if (auto e = (*ads)(engine.context(), {setting}); !e.empty()) {
                std::cerr << "slotgame: --ads " << setting << ": " << e << "\n";
                return 2;
            }

    int rc = 0;
    if (options.headless) {
        StartupScene::Build();
        ScriptDriver driver(engine, options, std::cout, std::cerr);
        if (options.monkeyFrames > 0) {
            const std::string failures = driver.RunMonkey(options.monkeyFrames, options.seed);
            rc = failures.empty() ? 0 : 1;
        } else if (options.script == "-") {
            SkipByteOrderMark(std::cin);
            rc = driver.Run(std::cin);
        } else {
            std::ifstream file(options.script);
            if (!file) {
                std::cerr << "slotgame: cannot read script " << options.script << "\n";
                return 2;
            }
            SkipByteOrderMark(file);
            rc = driver.Run(file);
        }
        if (const std::string unsaved = engine.SaveBeforeLeaving(); !unsaved.empty())
            std::cerr << "slotgame: your latest progress could not be saved: " << unsaved << "\n";
        engine.scene().DestroyAll();
    } else {
        WindowOptions w;
        w.assetDir = options.assetDir;
        w.langFromSystem = options.lang.empty();
        std::unique_ptr<Recorder> recorder;
        if (!options.record.empty()) {
            recorder = std::make_unique<Recorder>(engine, options.record,
                                                  SessionBeginning(engine.context(), locale, options.ads),
                                                  /*appEvents=*/true);
            w.steppedClock = true; // frame n at n/60 s, as the replay runs it
            if (!recorder->ok()) {
                std::cerr << "slotgame: cannot write " << options.record << "\n";
                return 2;
            }
        }
        rc = RunWindowed(engine, w);
    }
    return rc;
}
