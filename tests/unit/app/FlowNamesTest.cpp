// Every flow state named anywhere (the screens' own code, the message box answers, the monkey's
// checks, the unit tests, the scenario scripts) is a state of its screen's table: a name the
// table lacks would leave the screen waiting there for ever, or a test waiting for a state that
// never comes.
#include "bonus/Cs_LuckyBonusGame.h"
#include "compare/Cs_Compare.h"
#include "shell/Cs_Loading.h"
#include "slot/Cs_PlayV42.h"
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
struct ScreenFlow {
    const char* screen;
    std::vector<std::string> markers; // what precedes the state's name on a line that names one
    const char* header;               // the screen's list of its state names, or none
    std::function<bool(const std::string&)> knows;
};

std::vector<fs::path> SourcesNamingStates() {
    std::vector<fs::path> files;
    const char* folders[] = {"slot", "bonus", "compare",    "shell",          "ui",
                             "ads",  "app",   "tests/unit", "tests/scenario", "tests/record"};
    for (const char* folder : folders)
        for (const auto& e : fs::recursive_directory_iterator(fs::path(SLOTGAME_SOURCE_DIR) / folder)) {
            const std::string ext = e.path().extension().string();
            if (e.is_regular_file() && (ext == ".cpp" || ext == ".h" || ext == ".script"))
                if (e.path().filename() != "FlowNamesTest.cpp") files.push_back(e.path());
        }
    return files;
}

// The quoted names after `marker` on each line that holds it.
std::set<std::string> NamesAfter(const fs::path& file, const std::string& marker) {
    static const std::regex name("\"([A-Za-z]+_[A-Za-z0-9_]*)\"");
    std::set<std::string> names;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find(marker);
        if (at == std::string::npos) continue;
        const std::string rest = line.substr(at + marker.size());
        for (std::sregex_iterator m(rest.begin(), rest.end(), name), end; m != end; ++m)
            names.insert((*m)[1]);
    }
    return names;
}
} // namespace

TEST(FlowNames, EveryStateNamedAnywhereIsInItsScreensTable) {
    const ScreenFlow flows[] = {
        {"Cs_PlayV42",
         {"Cs_PlayV42.Play_PA", "Cs_PlayV42::ClassState>().Play_PA", "Shared().Play_PA", "ChangePlayFlow(",
          "shared.Play_PA"},
         "slot/PlayV42Flow.h",
         [](const std::string& n) { return Cs_PlayV42::Flow().Knows(n); }},
        {"Cs_LuckyBonusGame",
         {"Cs_LuckyBonusGame.Play_PA", "Cs_LuckyBonusGame::ClassState>().Play_PA", "FramesWhile("},
         "bonus/LuckyBonusFlow.h",
         [](const std::string& n) { return Cs_LuckyBonusGame::Flow().Knows(n); }},
        {"Cs_Compare",
         {"Cs_Compare.Play_PA", "Cs_CompareUI->Play_PA", "compare->Play_PA", "cmp->Play_PA"},
         "compare/CompareFlow.h",
         [](const std::string& n) { return Cs_Compare::Flow().Knows(n); }},
        {"Cs_Loading",
         {"Cs_Loading.Pa", "Pa = ", "Pa == ", "Pa, ", "Pa(), ", "Pa{", "waitingIn"},
         nullptr,
         [](const std::string& n) { return Cs_Loading::Flow().Knows(n); }},
    };
    const std::vector<fs::path> files = SourcesNamingStates();
    ASSERT_GT(files.size(), 50u);
    for (const ScreenFlow& flow : flows) {
        std::map<std::string, std::string> named; // name -> a file naming it
        if (flow.header)
            for (const std::string& n : NamesAfter(fs::path(SLOTGAME_SOURCE_DIR) / flow.header, " = "))
                named.emplace(n, flow.header);
        for (const fs::path& file : files)
            for (const std::string& marker : flow.markers)
                for (const std::string& n : NamesAfter(file, marker))
                    named.emplace(n, fs::relative(file, SLOTGAME_SOURCE_DIR).string());
        EXPECT_GE(named.size(), 4u) << flow.screen; // the scan found the names it looks for
        for (const auto& [n, where] : named)
            EXPECT_TRUE(flow.knows(n))
                << flow.screen << " has no state \"" << n << "\" (named in " << where << ")";
    }
}
