#pragma once
#include "Exact.h"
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
    bool solved = false; // the whole machine's exact figures below
    ExactFigures exact;
};
// The exact and side figures, from the cache when it holds them; progress on stderr if asked.
Extras ComputeExtras(const SimConfig& config, int workers, const FigureCache& cache, bool progress = false);
// The exact figures alone, as JSON (the "exact" object of a report) and as text.
nlohmann::json ExactJson(const ExactFigures& e);
std::string ExactText(const nlohmann::json& exact);

nlohmann::json ReportJson(const SpinRun& run, const Extras& extras);
std::string ReportText(const nlohmann::json& report);

nlohmann::json ConfigJson(const SimConfig& c);
SimConfig ConfigFromJson(const nlohmann::json& j);
// A run back from the JSON of one of its shards.
SpinRun RunFromJson(const nlohmann::json& report);

// The enumerated ordinary RTP against the simulated one: more than this many of the simulation's
// 95 % half-widths apart, the enumeration is not of the rules that were simulated (a stale figure,
// a changed rule) and the report says so and fails.
constexpr double kDisagreeHalfWidths = 5;
bool OrdinaryWindowsDisagree(double enumerated, const Figures& f);

// The losing-window chance a balance held fixed gives, from the engine's own rule.
int32_t WinLoseRateAt(int64_t balance, int32_t bet);
