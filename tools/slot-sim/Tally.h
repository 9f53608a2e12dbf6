#pragma once
#include "engine/Outcome.h"
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

using u128 = unsigned __int128;

// Win/bet classes of the distribution chart: 0, under 1, then [1, 2), [2, 5), ... 5000 and up.
inline constexpr int kWinClasses = 14;
inline constexpr int64_t kWinClassFloor[kWinClasses] = {0,  0,   1,   2,   5,    10,   20,
                                                        50, 100, 200, 500, 1000, 2000, 5000};

// Prize kinds the wins are split into.
enum SevenTable { kSevenMixed, kSevenBlue, kSevenRed, kSevenTables };
// The jackpots by kind: the engine's own (JackpotKind, engine/Outcome.h).

// What one session (block) adds to the convergence chart.
struct BlockSums {
    int64_t spins = 0, paidSpins = 0, won = 0, wonOnPaid = 0;
    u128 wonSquares = 0;
    void Add(const BlockSums& o);
};

// Integer sums only, so merging in any order gives the same figures to the last digit.
// Plain data: workers send it through a pipe as bytes.
struct Tally {
    BlockSums sums;
    int64_t freeSpins = 0, wonOnFree = 0;
    int64_t hits = 0, largestWin = 0;
    int64_t lineWin[14]{}, lineHits[14]{};   // by line type, per winning line
    int64_t wholeWin[13]{}, wholeHits[13]{}; // by whole-window type: the prize without jackpot
    int64_t sevenWin[kSevenTables]{}, sevenHits[kSevenTables]{};
    int64_t jackpotWin[kJackpotKinds]{}, jackpotHits[kJackpotKinds]{};
    int64_t frameKind[4]{}, forcedLines = 0; // by V42_Data::Frame_Kind
    int64_t feverGrants[2]{};
    int64_t ordinary = 0, ordinaryWon = 0; // ordinary windows without a forced line, no jackpot
    u128 ordinaryWonSquares = 0;
    int64_t winClass[kWinClasses]{};

    void Add(const Tally& o);
};

// 128-bit sums travel as decimal text (JSON numbers stop at 64 bits).
std::string U128Text(u128 v);
u128 U128FromText(const std::string& s);

nlohmann::json ToJson(const BlockSums& s);
nlohmann::json ToJson(const Tally& t);
BlockSums BlockSumsFromJson(const nlohmann::json& j);
Tally TallyFromJson(const nlohmann::json& j);
