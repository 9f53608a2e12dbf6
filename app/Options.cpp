/*
 * Turns argv into one Options value and tells the caller through exitCode how to go on: -1 to run,
 * 0 after help was printed, 2 after a usage error. CLI11 handles the syntax and the fps range; the
 * checks after it cover folders given as files, options that need one another and numbers out of
 * range. Those later checks do not stop at the first fault, so one start can print several
 * messages.
 */
#include "app/Options.h"
#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <filesystem>

namespace {
// A seed is a whole decimal number that fits in 64 bits, never clamped into one.
bool ParseSeed(const std::string& text, uint64_t& seed) {
    const char* end = text.data() + text.size();
    // For an unsigned type from_chars takes no sign and skips no blanks, so "-1" and " 5" fail;
    // "12x" stops at the x, short of end, and 18446744073709551616 comes back as out of range.
    auto [at, ec] = std::from_chars(text.data(), end, seed);
    return !text.empty() && ec == std::errc() && at == end;
}

bool IsFolder(const std::string& path) {
    std::error_code ec;
    // The error_code overload makes a missing path answer false instead of throwing.
    return !path.empty() && std::filesystem::is_directory(path, ec);
}
} // namespace

Options ParseOptions(int argc, char** argv, int& exitCode) {
    Options o;
    exitCode = -1;
    // Read as text so that ParseSeed, not CLI11's number conversion, decides what is accepted.
    std::string seedText;
    CLI::App app{"A slot machine game. Without --headless it opens a window."};
    app.add_flag("--headless", o.headless, "run with no window, on a stepped clock");
    app.add_option("--script", o.script,
                   "headless script to run (- reads standard input; lines up to 64 KiB)");
    auto* store = app.add_option("--store", o.store, "settings store file (default: the user's data folder)");
    auto* seed = app.add_option("--seed", seedText, "seed of the random streams (0 to 18446744073709551615)");
    app.add_option("--lang", o.lang, "locale standing in for the system language (zh-TW, en-US, ...)");
    app.add_option("--fps", o.fps, "headless frames per engine second")->check(CLI::Range(1, 1000));
    app.add_option("--assets", o.assetDir, "folder of the baked pictures, sounds and font");
    app.add_option("--ads", o.ads, "ad network settings KEY=VALUE,...")->delimiter(',');
    app.add_option("--ads-settings", o.adsSettingsFile, "ad settings file (KEY=VALUE lines)");
    app.add_option("--screenshot-every", o.screenshotEvery, "headless: write every Nth frame ...");
    app.add_option("--screenshot-dir", o.screenshotDir, "... as numbered PNGs into this folder");
    app.add_flag("--quiet", o.quiet, "do not echo the engine log to stderr");
    app.add_option("--record", o.record, "write the session as a script that --script replays");
    app.add_option("--monkey", o.monkeyFrames,
                   "headless: N frames of random play, checked after every frame");
    app.add_option("--shrink-seconds", o.shrinkSeconds, "time to shrink a monkey failure's script");
    app.add_flag("--progress", o.progress, "a progress bar on stderr during --monkey");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 prints the help, or the error with a pointer to --help; every refusal is a usage
        // error to the caller, whatever CLI11's own code for its kind.
        exitCode = app.exit(e) == 0 ? 0 : 2;
        return o;
    }
    // The count tells a given seed of 0 from the default 0.
    o.seedGiven = seed->count() > 0;
    // Prints and sets the code but does not return, so the caller must look at exitCode before it
    // uses the options.
    auto fail = [&](const std::string& why) {
        std::fprintf(stderr, "slotgame: %s\n", why.c_str());
        exitCode = 2;
    };
    if (o.seedGiven && !ParseSeed(seedText, o.seed))
        fail("--seed " + seedText + " is not a whole number from 0 to 18446744073709551615");
    if (store->count() > 0 && o.store.empty()) fail("--store needs a file name");
    if (IsFolder(o.script)) fail("--script " + o.script + " is a folder, not a script file");
    if (IsFolder(o.adsSettingsFile))
        fail("--ads-settings " + o.adsSettingsFile + " is a folder, not a settings file");
    // Zero monkey frames count as no monkey, so --headless --monkey 0 without a script is refused
    // here.
    if (o.headless && o.script.empty() && o.monkeyFrames == 0)
        fail("--headless needs --script FILE (or - for standard input)");
    if (o.monkeyFrames < 0) fail("--monkey needs a number of frames, 0 or more");
    // NaN compares false with 0, so the sign test alone would let it through.
    if (!std::isfinite(o.shrinkSeconds) || o.shrinkSeconds < 0)
        fail("--shrink-seconds needs a number of seconds, 0 or more");
    if (o.screenshotEvery < 0) fail("--screenshot-every needs a number of frames, 0 or more");
    if (o.screenshotEvery > 0 && o.screenshotDir.empty())
        fail("--screenshot-every needs --screenshot-dir DIR");
    return o;
}
