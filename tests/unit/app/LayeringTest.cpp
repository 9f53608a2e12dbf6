// The house rules that keep the layers apart, checked on the sources themselves.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {
// Returns the path of each .cpp or .h file directly in these folders whose text matches the
// pattern, once per file. The tests compare the result with an empty list, so a failure prints the
// offending paths.
std::vector<std::string> Offenders(const std::vector<std::string>& folders, const std::regex& pattern) {
    std::vector<std::string> found;
    for (const auto& folder : folders) {
        const fs::path dir = fs::path(SLOTGAME_SOURCE_DIR) / folder;
        // A folder that does not exist adds nothing, so renaming one means changing these lists
        // too, or its sources go unchecked.
        if (!fs::exists(dir)) continue;
        for (const auto& entry : fs::directory_iterator(dir)) { // not recursive: platform/sdl is apart
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            // The whole text is searched, comments and strings included, so even mentioning a
            // forbidden call in a comment counts.
            if (std::regex_search(text.str(), pattern)) found.push_back(entry.path().string());
        }
    }
    return found;
}
const std::vector<std::string> kGame = {"state", "engine", "slot", "compare", "bonus", "shell", "ads"};
} // namespace

TEST(Layering, OnlyTheBackendTalksToSdl) {
    const std::regex sdl(R"(#include\s*[<"]SDL)");
    auto folders = kGame;
    folders.push_back("platform");
    EXPECT_EQ(Offenders(folders, sdl), std::vector<std::string>{});
}

// Checks kGame alone: platform, app and ui may use clocks and random numbers as far as this rule
// goes.
TEST(Layering, GameCodeReadsNeitherWallTimeNorTheLibraryRandom) {
    const std::regex forbidden(
        R"(std::rand\b|\bsrand\b|#include\s*<random>|#include\s*<chrono>|\btime\(nullptr\))");
    EXPECT_EQ(Offenders(kGame, forbidden), std::vector<std::string>{});
}

TEST(Layering, GameCodeReachesItsEngineThroughItsContext) {
    const std::regex running(R"(RunningContext\(\))");
    auto folders = kGame;
    folders.insert(folders.end(), {"app", "ui"});
    EXPECT_EQ(Offenders(folders, running), std::vector<std::string>{});
}
