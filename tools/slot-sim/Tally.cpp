/*
 * Adds up the integer figures of spins and carries them to and from JSON, so that shards played in
 * separate processes can be merged. The two Add methods combine field by field, and the ToJson
 * functions and their FromJson counterparts mirror each other through the same key names. A new
 * field therefore has to be entered in Add, ToJson and the reader together, or it is lost on the
 * way. Reading is strict: a missing key or an array of another length throws.
 */
#include "Tally.h"
#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace {
// N is deduced from both arrays, so adding arrays of different lengths does not compile.
template <size_t N> void AddArray(int64_t (&a)[N], const int64_t (&b)[N]) {
    for (size_t i = 0; i < N; ++i)
        a[i] += b[i];
}
template <size_t N> nlohmann::json Array(const int64_t (&a)[N]) {
    return std::vector<int64_t>(a, a + N);
}
template <size_t N> void ReadArray(const nlohmann::json& j, const char* name, int64_t (&a)[N]) {
    const auto v = j.at(name).get<std::vector<int64_t>>();
    // Checked before the copy, which would otherwise write past the end of a longer list's target
    // or leave the tail of a shorter one unset.
    if (v.size() != N) throw std::runtime_error(std::string(name) + ": wrong length");
    std::copy(v.begin(), v.end(), a);
}
} // namespace

std::string U128Text(u128 v) {
    // The loop below writes no digit for zero.
    if (v == 0) return "0";
    std::string s;
    // Digits come out lowest first, so each goes to the front: 305 grows as "5", "05", "305".
    for (; v; v /= 10)
        s.insert(s.begin(), char('0' + int(v % 10)));
    return s;
}
u128 U128FromText(const std::string& s) {
    u128 v = 0;
    for (char c : s) {
        // Signs, spaces, decimal points and exponents are refused, as U128Text writes digits only.
        if (c < '0' || c > '9') throw std::runtime_error("not a whole number: " + s);
        // "305" is read as 3, then 30, then 305.
        v = v * 10 + unsigned(c - '0');
    }
    return v;
}

void BlockSums::Add(const BlockSums& o) {
    spins += o.spins;
    paidSpins += o.paidSpins;
    won += o.won;
    wonOnPaid += o.wonOnPaid;
    // Squares are summed per spin, so parts add exactly: wins of 10 and 20 in one part (500) and
    // 30 in another (900) give 1400, as in a single run. A mean or a deviation could not be merged
    // this way.
    wonSquares += o.wonSquares;
}

void Tally::Add(const Tally& o) {
    sums.Add(o.sums);
    freeSpins += o.freeSpins;
    wonOnFree += o.wonOnFree;
    hits += o.hits;
    // The one figure that is not a sum: 250 and 900 merge to 900.
    largestWin = std::max(largestWin, o.largestWin);
    AddArray(lineWin, o.lineWin);
    AddArray(lineHits, o.lineHits);
    AddArray(wholeWin, o.wholeWin);
    AddArray(wholeHits, o.wholeHits);
    AddArray(sevenWin, o.sevenWin);
    AddArray(sevenHits, o.sevenHits);
    AddArray(jackpotWin, o.jackpotWin);
    AddArray(jackpotHits, o.jackpotHits);
    AddArray(frameKind, o.frameKind);
    forcedLines += o.forcedLines;
    AddArray(feverGrants, o.feverGrants);
    ordinary += o.ordinary;
    ordinaryWon += o.ordinaryWon;
    ordinaryWonSquares += o.ordinaryWonSquares;
    AddArray(winClass, o.winClass);
}

nlohmann::json ToJson(const BlockSums& s) {
    return {{"spins", s.spins},
            {"paid_spins", s.paidSpins},
            {"won", s.won},
            {"won_on_paid", s.wonOnPaid},
            {"won_squares", U128Text(s.wonSquares)}};
}

BlockSums BlockSumsFromJson(const nlohmann::json& j) {
    BlockSums s;
    s.spins = j.at("spins");
    s.paidSpins = j.at("paid_spins");
    s.won = j.at("won");
    s.wonOnPaid = j.at("won_on_paid");
    // The value must be a JSON string; a plain number here throws.
    s.wonSquares = U128FromText(j.at("won_squares"));
    return s;
}

// Both 128-bit sums, the one inside "sums" and "ordinary_won_squares", go out as text; the other
// figures are plain integers or lists of them.
nlohmann::json ToJson(const Tally& t) {
    return {{"sums", ToJson(t.sums)},
            {"free_spins", t.freeSpins},
            {"won_on_free", t.wonOnFree},
            {"hits", t.hits},
            {"largest_win", t.largestWin},
            {"line_win", Array(t.lineWin)},
            {"line_hits", Array(t.lineHits)},
            {"whole_win", Array(t.wholeWin)},
            {"whole_hits", Array(t.wholeHits)},
            {"seven_win", Array(t.sevenWin)},
            {"seven_hits", Array(t.sevenHits)},
            {"jackpot_win", Array(t.jackpotWin)},
            {"jackpot_hits", Array(t.jackpotHits)},
            {"frame_kind", Array(t.frameKind)},
            {"forced_lines", t.forcedLines},
            {"fever_grants", Array(t.feverGrants)},
            {"ordinary", t.ordinary},
            {"ordinary_won", t.ordinaryWon},
            {"ordinary_won_squares", U128Text(t.ordinaryWonSquares)},
            {"win_class", Array(t.winClass)}};
}

// Figures that follow from others, such as hits or the paid spins, are taken as stored and not
// worked out again. Keys that are not asked for are ignored.
Tally TallyFromJson(const nlohmann::json& j) {
    Tally t;
    t.sums = BlockSumsFromJson(j.at("sums"));
    t.freeSpins = j.at("free_spins");
    t.wonOnFree = j.at("won_on_free");
    t.hits = j.at("hits");
    t.largestWin = j.at("largest_win");
    ReadArray(j, "line_win", t.lineWin);
    ReadArray(j, "line_hits", t.lineHits);
    ReadArray(j, "whole_win", t.wholeWin);
    ReadArray(j, "whole_hits", t.wholeHits);
    ReadArray(j, "seven_win", t.sevenWin);
    ReadArray(j, "seven_hits", t.sevenHits);
    ReadArray(j, "jackpot_win", t.jackpotWin);
    ReadArray(j, "jackpot_hits", t.jackpotHits);
    ReadArray(j, "frame_kind", t.frameKind);
    t.forcedLines = j.at("forced_lines");
    ReadArray(j, "fever_grants", t.feverGrants);
    t.ordinary = j.at("ordinary");
    t.ordinaryWon = j.at("ordinary_won");
    t.ordinaryWonSquares = U128FromText(j.at("ordinary_won_squares"));
    ReadArray(j, "win_class", t.winClass);
    return t;
}
