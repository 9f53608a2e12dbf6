#pragma once
#include "Extras.h"
#include "Run.h"
#include <nlohmann/json.hpp>
#include <string>

// The PAR sheet of a run as one JSON object (what --json prints; a shard's is merged back
// through its "config", "shard", "tally" and "blocks"), and as a table for people.
struct Extras {
    OrdinaryExact ordinary;
    DoubleUpFigures doubleUp;
    WheelFigures wheel;
};
// The exact and side figures, from the cache when it holds them.
Extras ComputeExtras(const SimConfig& config, int workers, const FigureCache& cache);

nlohmann::json ReportJson(const SpinRun& run, const Extras& extras);
std::string ReportText(const nlohmann::json& report);

nlohmann::json ConfigJson(const SimConfig& c);
SimConfig ConfigFromJson(const nlohmann::json& j);
// A run back from the JSON of one of its shards.
SpinRun RunFromJson(const nlohmann::json& report);

// The losing-window chance a balance held fixed gives, from the engine's own rule.
int32_t WinLoseRateAt(int64_t balance, int32_t bet);
