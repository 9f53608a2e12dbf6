#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Command-line flags shared by windowed and headless runs.
struct Options {
    bool headless = false;
    std::string script; // FILE, or "-" for standard input
    std::string store;  // settings store file; "" = the user's data folder
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string lang; // a locale standing in for the system language
    int fps = 60;
    std::string assetDir;
    std::vector<std::string> ads; // KEY=VALUE settings of the ad networks
    std::string adsSettingsFile;
    int screenshotEvery = 0;
    std::string screenshotDir;
    bool quiet = false;
    // The session recorder and the monkey.
    std::string record;    // --record FILE
    long monkeyFrames = 0; // --monkey N: N frames of the seeded monkey instead of a script
    double shrinkSeconds = 60;
    bool progress = false;
};

// Parses argv; on --help or an error prints to stdout/stderr and sets exitCode (>= 0).
Options ParseOptions(int argc, char** argv, int& exitCode);
