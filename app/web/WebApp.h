#pragma once
#include "platform/Engine.h"
#include "platform/RecordStore.h"
#include "platform/adnet/Networks.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebRenderer.h"
#include "platform/web/WebStorage.h"
#include <cstdint>
#include <memory>
#include <string>

// The frame time the browser test reads per screen (web_frame_stats in a test build).
struct FrameStats {
    long long frames = 0, allocations = 0;
    double totalMs = 0, maxMs = 0;
};

// The browser build's game: the web backends, the engine given them, and what the page's
// exported calls reach. One lives as long as the page, from the moment the page holds the game's
// lock (the record is read then, never before).
struct WebApp {
    LocalStorageRecord storage;
    RecordStore store{storage};
    WebAudio audio;
    WebPage page{audio};
    adnet::Networks adNetworks;
    std::unique_ptr<Engine> engine; // given the services above
    WebRenderer renderer;
    double lastFrame = -1;
    FrameStats stats;
    // Heap allocations so far, where a test build counts them (null: not counted).
    long (*allocationCount)() = nullptr;
    // The seeds the two random streams were given (WebApp.OutcomeSeed / .CosmeticSeed).
    uint64_t outcomeSeed = 0, cosmeticSeed = 0;
    // False once another tab took the game over: this page writes nothing more (WebApp.Playing).
    bool playing = true;
    std::string reply; // the last answer a test hook handed to the page
};

// The page's one game (null until main() has built it).
WebApp* TheWebApp();

// The test build's hooks (the script driver, object rectangles, frame figures): installed by
// WebTestHooks.cpp there, nothing in the shipped build (WebShippedHooks.cpp).
void InstallTestHooks(WebApp& app);
