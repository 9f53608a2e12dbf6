/*
 * Turns the tallies of a run into one JSON object that holds derived figures next to raw sums,
 * then renders a text sheet from that object alone. ComputeExtras gathers the solved, enumerated
 * and double-up figures, ReportJson joins them with the run, and ReportText formats the result.
 * RunFromJson goes the other way: it rebuilds a run from the raw parts, so that ReportJson can
 * derive the figures afresh. Shares and RTPs stay fractions in the JSON and become percentages in
 * the text. Writers and readers are tied by key names, so a renamed key must change on both sides.
 */
#include "Report.h"
#include "Cache.h"
#include "engine/Outcome.h"
#include "platform/Engine.h"
#include "platform/HeadlessServices.h"
#include "platform/Random.h"
#include "state/V42_Data.h"
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>

using nlohmann::json;

namespace {
// Puts a comma wherever the number of digits still to come is a multiple of three: 1234567 gets
// one with 6 digits left and one with 3, giving 1,234,567. The test on i keeps 123456 from
// starting with a comma.
std::string Grouped(int64_t v) {
    std::string d = std::to_string(v < 0 ? -v : v), out;
    for (size_t i = 0; i < d.size(); ++i) {
        if (i && (d.size() - i) % 3 == 0) out += ',';
        out += d[i];
    }
    return (v < 0 ? "-" : "") + out;
}
// All three values are handed to snprintf whatever the format uses; surplus arguments are ignored,
// so a format may hold one to three conversions. They must be floating-point ones: counts are
// passed as doubles and printed with %.0f. Text beyond 159 characters is cut off.
std::string Format(const char* fmt, double a, double b = 0, double c = 0) {
    char buf[160];
    std::snprintf(buf, sizeof buf, fmt, a, b, c);
    return buf;
}

// Indexed like the lineHits and lineWin arrays, so an entry may only move together with the index
// it describes.
const char* kLineNames[14] = {"three 0s",           "three 1s",          "three 2s", "three 3s",
                              "three 4s",           "three 5s",          "three 6s", "three 7s",
                              "three red sevens",   "three blue sevens", "0 first",  "0 0 first",
                              "middle group mixed", "sevens mixed"};
// Index k is labelled type k + 1 in the breakdown, so "nine 0s" is type 1 here while "three 0s" is
// type 0 among the lines.
const char* kWholeNames[13] = {"nine 0s",
                               "nine 1s",
                               "nine 2s",
                               "nine 3s",
                               "nine 4s",
                               "nine 5s",
                               "nine 6s",
                               "nine 7s",
                               "nine red sevens",
                               "nine blue sevens",
                               "sevens, both colours",
                               "middle group mixed",
                               "low group mixed"};
const char* kSevenNames[kSevenTables] = {"mixed sevens (count of both)", "blue sevens", "red sevens"};
const char* kJackpotNames[kJackpotKinds] = {"main jackpot", "blue-seven jackpot", "red-seven jackpot"};

// The rates section, each a share of all spins, as the simulated and the exact figures give it.
struct Rates {
    // Both callers fill this by position, so the field order is part of the contract: two swapped
    // fields would still compile and would put the figures under each other's names.
    double nineWindows, eightWindows, losingWindows, forcedLines, freeSpins, firstFever, secondFever;
};
json RatesJson(const Rates& r) {
    return {{"nine_symbol_windows", r.nineWindows},
            {"eight_symbol_windows", r.eightWindows},
            {"losing_windows", r.losingWindows},
            {"forced_lines", r.forcedLines},
            {"free_spins", r.freeSpins},
            {"first_fever_bonuses", r.firstFever},
            {"second_fever_bonuses", r.secondFever}};
}

// The breakdown's rows, one a prize kind in the report's order, by group: `row(group, k)` gives
// the kind's rate per 1000 spins and its RTP.
enum PrizeGroup { kLineGroup, kWholeGroup, kSevenGroup, kJackpotGroup };
// Simulated and exact figures both come through here, which gives their rows the same labels and
// order and lets them be compared row by row. The rows of one group must stay together, because
// ReportText prints a heading each time the group name changes.
json Breakdown(const std::function<std::pair<double, double>(PrizeGroup, int)>& row) {
    json kinds = json::array();
    auto add = [&](PrizeGroup g, int k, const std::string& group, const std::string& name) {
        const auto [per1000, rtp] = row(g, k);
        kinds.push_back({{"group", group}, {"kind", name}, {"per_1000_spins", per1000}, {"rtp", rtp}});
    };
    for (int k = 0; k < 14; ++k)
        add(kLineGroup, k, "line", "type " + std::to_string(k) + ": " + kLineNames[k]);
    for (int k = 0; k < 13; ++k)
        add(kWholeGroup, k, "whole window", "type " + std::to_string(k + 1) + ": " + kWholeNames[k]);
    for (int k = 0; k < kSevenTables; ++k)
        add(kSevenGroup, k, "seven count", kSevenNames[k]);
    for (int k = 0; k < kJackpotKinds; ++k)
        add(kJackpotGroup, k, "jackpot", kJackpotNames[k]);
    return kinds;
}
} // namespace

Extras ComputeExtras(const SimConfig& config, int workers, const FigureCache& cache, bool progress) {
    Extras e;
    // The solve is for a balance held fixed, which gives a single losing-window chance. When the
    // balance is followed, `solved` stays false and ReportJson leaves out the "exact" object.
    if (!config.followBalance) {
        e.exact = SolveExact(config, workers, workers, cache, progress);
        e.solved = true;
    }
    // std::size needs the array itself; through a pointer to the list this would not compile.
    e.ordinary = OrdinaryWindowExact(V42_Data::FinList_M1, std::size(V42_Data::FinList_M1), config.bet,
                                     workers, cache);
    // The number of deals is fixed here and does not follow config.spins. The run's seed is passed
    // on, so runs with different seeds simulate the double-up separately.
    e.doubleUp = DoubleUpCached(4000000, config.seed, workers, cache);
    e.wheel = BonusWheel();
    return e;
}

// Plays one spin on a throwaway game state and reads back the rate the engine has set, so the rule
// is not duplicated here. The bet is taken off first, as the rule sees the coins left after
// betting: a balance of 1000 at bet 8 is judged as 992.
int32_t WinLoseRateAt(int64_t balance, int32_t bet) {
    RandomStream rng(1); // the spin's draws do not matter here, only the rule it applies
    V42_Data v;
    v.TotalBet = bet;
    v.MyCoins = balance - bet;
    Get_RollFrame(v, rng); // any spin applies the rule
    return v.WinLose_Rate;
}

bool OrdinaryWindowsDisagree(double enumerated, const Figures& f) {
    return f.ordinaryCi95 > 0 && std::abs(enumerated - f.ordinaryRtp) > kDisagreeHalfWidths * f.ordinaryCi95;
}

json ExactJson(const ExactFigures& e) {
    // Both tables are indexed by PrizeGroup, so their order must match the enumerators: line,
    // whole window, seven count, jackpot.
    const double* hits[] = {e.lineHits, e.wholeHits, e.sevenHits, e.jackpotHits};
    const double* rtps[] = {e.lineRtp, e.wholeRtp, e.sevenRtp, e.jackpotRtp};
    // The exact hits are already chances per spin, so they need only the factor 1000; a chance of
    // 0.002 becomes 2 per 1000 spins.
    const json kinds = Breakdown([&](PrizeGroup g, int k) {
        return std::pair{1000 * hits[g][k], rtps[g][k]};
    });
    return {{"rtp", e.rtp},
            {"hit_rate", e.hitRate},
            {"free_games_per_paid_spin", e.freeGamesPerPaidSpin},
            {"bound", e.bound},
            {"states", e.states},
            {"sweeps", e.iterations},
            {"seconds", e.seconds},
            {"rates", RatesJson({e.nineWindows, e.eightWindows, e.losingWindows, e.forcedLines, e.freeSpins,
                                 e.firstFever, e.secondFever})},
            {"breakdown", kinds}};
}

// Takes the JSON form, not ExactFigures, so it works equally on a freshly solved result and on the
// "exact" object of a stored report. The state and sweep counts are read as doubles because Format
// takes nothing else.
std::string ExactText(const json& x) {
    std::string s;
    const double pct = 100;
    s += Format("exact RTP                %12.9f %%  +- %.1e %% (bound)\n", x["rtp"].get<double>() * pct,
                x["bound"].get<double>() * pct);
    s += Format("  hit frequency          %12.9f %%, free games per paid spin %.9f\n",
                x["hit_rate"].get<double>() * pct, x["free_games_per_paid_spin"].get<double>());
    s += Format("  solved: %.0f states, %.0f sweeps, %.2f s\n", x["states"].get<double>(),
                x["sweeps"].get<double>(), x["seconds"].get<double>());
    return s;
}

// A setting added here must be added to ConfigFromJson too, or it is lost when a run is read back.
json ConfigJson(const SimConfig& c) {
    return {{"spins", c.spins},
            {"bet", c.bet},
            {"balance", c.balance},
            {"follow_balance", c.followBalance},
            {"jackpot_growth", c.jackpotGrowth},
            {"stop_step", c.stopStep},
            {"fever", c.fever},
            {"seed", c.seed},
            {"block", c.block},
            {"warmup", c.warmup},
            {"roll_frames", c.rollFrames},
            {"gap_frames", c.gapFrames}};
}

// Each key is required: at() throws when one is missing, so an incomplete configuration is refused
// instead of being filled up with defaults.
SimConfig ConfigFromJson(const json& j) {
    SimConfig c;
    c.spins = j.at("spins");
    c.bet = j.at("bet");
    c.balance = j.at("balance");
    c.followBalance = j.at("follow_balance");
    c.jackpotGrowth = j.at("jackpot_growth");
    c.stopStep = j.at("stop_step");
    c.fever = j.at("fever");
    c.seed = j.at("seed");
    c.block = j.at("block");
    c.warmup = j.at("warmup");
    c.rollFrames = j.at("roll_frames");
    c.gapFrames = j.at("gap_frames");
    return c;
}

// Reads the raw parts only. Figures such as "rtp" or "breakdown" are ignored, since ReportJson
// computes them again from the tally, which is what makes them right after a merge.
SpinRun RunFromJson(const json& report) {
    SpinRun run;
    run.config = ConfigFromJson(report.at("config"));
    run.shard.index = report.at("shard").at("index");
    run.shard.count = report.at("shard").at("count");
    run.tally = TallyFromJson(report.at("tally"));
    // Each block is an [index, sums] pair, the shape ReportJson writes.
    for (const auto& b : report.at("blocks"))
        run.blocks[b.at(0).get<int64_t>()] = BlockSumsFromJson(b.at(1));
    run.seconds = report.at("timing").at("seconds");
    // A report without "run_seconds" takes the spinning time instead of failing.
    run.runSeconds = report.at("timing").value("run_seconds", run.seconds);
    run.workers = report.at("timing").at("workers");
    return run;
}

// Rates are divided by all spins, RTPs by the amount wagered on paid spins, so the run needs at
// least one paid spin and a bet above zero.
json ReportJson(const SpinRun& run, const Extras& extras) {
    const SimConfig& c = run.config;
    const Tally& t = run.tally;
    const Figures f = FiguresOf(t, c.bet);
    const double n = double(t.sums.spins);
    json r;
    r["spins"] = t.sums.spins;
    r["bet"] = c.bet;
    r["balance"] = c.balance;
    r["balance_mode"] = c.followBalance ? "follow" : "fixed";
    // Only a fixed balance has one rate for the whole run. ReportText reads this key in "fixed"
    // mode alone.
    if (!c.followBalance) r["win_lose_rate"] = WinLoseRateAt(c.balance, c.bet);
    r["rtp"] = f.rtp;
    r["rtp_ci95"] = f.rtpCi95;
    r["hit_rate"] = f.hitRate;
    r["sd_win_per_bet"] = f.sdWinPerBet;
    // 1.645 is the two-sided 90 % point of the normal distribution: a standard deviation of 10
    // bets gives an index of 16.45.
    r["volatility_index_90"] = 1.645 * f.sdWinPerBet;
    r["largest_win"] = t.largestWin;
    r["largest_win_x_bet"] = double(t.largestWin) / c.bet;
    // Filled by position, in the field order of Rates.
    r["rates"] = RatesJson(
        {double(t.frameKind[V42_Data::Frame_All9]) / n, double(t.frameKind[V42_Data::Frame_All8]) / n,
         double(t.frameKind[V42_Data::Frame_NoWin]) / n, double(t.forcedLines) / n, double(t.freeSpins) / n,
         double(t.feverGrants[0]) / n, double(t.feverGrants[1]) / n});
    // The same PrizeGroup order as in ExactJson, here with counts and credits instead of rates.
    const int64_t* hits[] = {t.lineHits, t.wholeHits, t.sevenHits, t.jackpotHits};
    const int64_t* wins[] = {t.lineWin, t.wholeWin, t.sevenWin, t.jackpotWin};
    // Free spins cost nothing and are left out of the stake, though their hits and wins do count.
    // With 1000 spins, 900 of them paid at bet 8, the stake is 7200; a kind with 5 hits that won
    // 720 shows 5 per 1000 spins and an RTP of 0.1.
    const double wagered = double(t.sums.paidSpins) * c.bet;
    const json kinds = Breakdown([&](PrizeGroup g, int k) {
        return std::pair{1000.0 * double(hits[g][k]) / n, double(wins[g][k]) / wagered};
    });
    r["breakdown"] = kinds;
    // A part of the total RTP, not an addition to it: the divisor is the same stake.
    r["rtp_of_free_games"] = double(t.wonOnFree) / (double(t.sums.paidSpins) * c.bet);
    if (extras.solved) {
        json exact = ExactJson(extras.exact);
        // Within the interval: the simulation's 95 % half-width and the exact figure's bound.
        exact["simulated_agrees"] = std::abs(f.rtp - extras.exact.rtp) <= f.rtpCi95 + extras.exact.bound;
        // Signed, and positive when the simulation lies above the exact figure: 0.951 against
        // 0.950 with a half-width of 0.002 gives 0.5. The bound is not included here, so a value
        // slightly beyond 1 can still count as agreeing.
        exact["simulated_minus_exact_in_half_widths"] =
            f.rtpCi95 > 0 ? (f.rtp - extras.exact.rtp) / f.rtpCi95 : 0.0;
        r["exact"] = exact;
    }
    r["ordinary_window_rtp_exact"] = extras.ordinary.Rtp(c.bet);
    // The sums are written as text because they can outgrow a 64-bit JSON integer: a list of 256
    // entries already has a total weight of 256^9 = 2^72.
    r["ordinary_window_exact"] = {{"weighted_win", U128Text(extras.ordinary.weightedWin)},
                                  {"weight", U128Text(extras.ordinary.totalWeight)},
                                  {"distinct_symbols", extras.ordinary.distinctSymbols}};
    r["ordinary_window_rtp_sim"] = f.ordinaryRtp;
    r["ordinary_window_rtp_sim_ci95"] = f.ordinaryCi95;
    // A total weight of zero means that nothing was enumerated, which is not reported as a
    // disagreement.
    r["ordinary_window_agrees"] =
        extras.ordinary.totalWeight == 0 || !OrdinaryWindowsDisagree(extras.ordinary.Rtp(c.bet), f);
    // Level 0 is the win taken at once.
    auto levels = [&](Guess g) {
        const DoubleUpFigures& d = extras.doubleUp;
        json up = json::array();
        // Levels 0 to 5 fill the six places of each array in DoubleUpFigures.
        for (int k = 0; k <= 5; ++k)
            up.push_back({{"taken_after_level", k},
                          {"fair_deck", d.fair[g][k]},
                          {"first_game_exact", d.firstExact[g][k]},
                          {"first_game", d.firstGame[g][k]},
                          {"later_games", d.laterGames[g][k]},
                          {"ci95", d.ci95[g][k]}});
        return up;
    };
    r["double_up"] = {{"deals", extras.doubleUp.deals},
                      {"expected_multiplier", levels(kBig)},
                      {"always_small", levels(kSmall)}};
    r["bonus_wheel_expected_prize"] = extras.wheel.Expected();
    // Averaged over two games, 5000 is 2500 a game; at bet 8 that is 312.5 bets.
    r["ad_count_bonus_x_bet_per_game"] = 2500.0 / c.bet; // 5000 every second game, not in the RTP
    r["config"] = ConfigJson(c);
    r["shard"] = {{"index", run.shard.index}, {"count", run.shard.count}};
    r["tally"] = ToJson(t);
    // Created as an array so that a run without blocks writes [] and not null. The index is kept
    // beside the sums because a shard's blocks need not be numbered without gaps.
    json blocks = json::array();
    for (const auto& [index, sums] : run.blocks)
        blocks.push_back({index, ToJson(sums)});
    r["blocks"] = blocks;
    r["timing"] = {{"seconds", run.seconds},
                   {"workers", run.workers},
                   {"spins_per_second", run.seconds > 0 ? n / run.seconds : 0.0},
                   {"run_seconds", run.runSeconds},
                   {"run_spins_per_second", run.runSeconds > 0 ? n / run.runSeconds : 0.0}};
    return r;
}

// The report is const, and [] on a const object requires the key to exist. The two keys that may
// be absent are therefore asked for differently: "exact" with contains() and
// "ordinary_window_agrees" with value().
std::string ReportText(const json& r) {
    std::string s;
    const json& c = r["config"];
    const double pct = 100;
    s += "slot-sim: " + Grouped(r["spins"]) + " spins at bet " + Grouped(r["bet"]) + ", balance " +
         Grouped(r["balance"]) +
         (r["balance_mode"] == "fixed"
              ? " held fixed (losing-window chance " + std::to_string(r["win_lose_rate"].get<int>()) + " %)"
              : " followed from the start") +
         "\n";
    s += std::string("          jackpot growth ") + (c["jackpot_growth"].get<bool>() ? "on" : "off") +
         ", stop step " + (c["stop_step"].get<bool>() ? "on" : "off") + ", fever free games " +
         (c["fever"].get<bool>() ? "on" : "off") + ", seed " + std::to_string(c["seed"].get<uint64_t>()) +
         "\n";
    const json& tm = r["timing"];
    s += Format("          %.0f workers: spinning %.2f s (%.1f M spins/s)", tm["workers"].get<double>(),
                tm["seconds"].get<double>(), tm["spins_per_second"].get<double>() / 1e6);
    s += Format(", the whole run %.2f s (%.1f M spins/s)\n\n", tm["run_seconds"].get<double>(),
                tm["run_spins_per_second"].get<double>() / 1e6);
    s += Format("RTP                      %9.3f %%  +- %.3f %% (95 %%)\n", r["rtp"].get<double>() * pct,
                r["rtp_ci95"].get<double>() * pct);
    if (r.contains("exact")) {
        const json& x = r["exact"];
        s += Format("  exact                  %12.6f %%  +- %.1e; the simulation is %.2f half-widths off: ",
                    x["rtp"].get<double>() * pct, x["bound"].get<double>() * pct,
                    x["simulated_minus_exact_in_half_widths"].get<double>());
        s += x["simulated_agrees"].get<bool>() ? "agrees within its interval\n"
                                               : "OUTSIDE its 95 % interval\n";
        s += Format("  exact hit frequency    %9.3f %%, free games per paid spin %.6f",
                    x["hit_rate"].get<double>() * pct, x["free_games_per_paid_spin"].get<double>());
        s += Format(" (%.0f states, %.2f s)\n", x["states"].get<double>(), x["seconds"].get<double>());
    }
    s += Format("  of it in free games    %9.3f %%\n", r["rtp_of_free_games"].get<double>() * pct);
    s += Format("hit frequency            %9.3f %%\n", r["hit_rate"].get<double>() * pct);
    s += Format("sd of win / bet          %9.3f      volatility index (90 %%) %.2f\n",
                r["sd_win_per_bet"].get<double>(), r["volatility_index_90"].get<double>());
    s += "largest win              " + Grouped(r["largest_win"]) +
         Format(" (%.0f x bet)\n", r["largest_win_x_bet"].get<double>());
    const json& rates = r["rates"];
    s += Format("windows: nine-symbol %.4f %%, eight-symbol %.4f %%, losing %.3f %%\n",
                rates["nine_symbol_windows"].get<double>() * pct,
                rates["eight_symbol_windows"].get<double>() * pct,
                rates["losing_windows"].get<double>() * pct);
    s += Format("forced lines %.4f %%, free spins %.3f %% of all spins",
                rates["forced_lines"].get<double>() * pct, rates["free_spins"].get<double>() * pct);
    s += Format(", fever bonuses per 1000 spins: %.3f first, %.3f second\n\n",
                rates["first_fever_bonuses"].get<double>() * 1000,
                rates["second_fever_bonuses"].get<double>() * 1000);

    s += "prize kind                                      per 1000 spins      RTP\n";
    std::string group;
    for (const json& k : r["breakdown"]) {
        // The comma joins the assignment and the heading into one statement, so both depend on the
        // if. `group` starts empty, which makes the first row print its heading.
        if (k["group"] != group) group = k["group"], s += "  " + group + "\n";
        char line[160];
        // Uses its own buffer because Format takes no strings. The name is padded to 42 characters
        // to keep the numbers under the column titles.
        std::snprintf(line, sizeof line, "    %-42s %12.4f %10.4f %%\n", k["kind"].get<std::string>().c_str(),
                      k["per_1000_spins"].get<double>(), k["rtp"].get<double>() * pct);
        s += line;
    }
    s += Format("\nordinary window (no jackpot): enumerated %.6f %%, simulated %.4f %% +- %.4f %%\n",
                r["ordinary_window_rtp_exact"].get<double>() * pct,
                r["ordinary_window_rtp_sim"].get<double>() * pct,
                r["ordinary_window_rtp_sim_ci95"].get<double>() * pct);
    // A report without this key counts as agreeing and prints no warning.
    if (!r.value("ordinary_window_agrees", true))
        s += "\n*** THE ENUMERATION AND THE SIMULATION DISAGREE: more than 5 half-widths apart. ***\n"
             "*** The enumerated figure is not of this game's rules; do not sign this sheet.     ***\n\n";
    // Prints the fraction behind the enumerated RTP, so it can be recomputed by hand: weighted win
    // divided by weight times bet.
    s += "  (" + std::to_string(r["ordinary_window_exact"]["distinct_symbols"].get<int>()) +
         "^9 weighted windows: " + r["ordinary_window_exact"]["weighted_win"].get<std::string>() + " / (" +
         r["ordinary_window_exact"]["weight"].get<std::string>() + " x bet))\n\n";
    // The figures for guessing big are stored under "expected_multiplier", a key that does not
    // name the guess, so each key is paired with its word here.
    for (const auto& [field, guess] :
         {std::pair{"expected_multiplier", "big"}, std::pair{"always_small", "small"}}) {
        s += std::string("double-up, always guessing ") + guess +
             ", win taken after level k (0: at once): expected multiplier\n";
        s += "   k   fair deck   first game of a screen: exact  simulated   later games   (+- 95 %)\n";
        for (const json& u : r["double_up"][field]) {
            char line[200];
            std::snprintf(line, sizeof line, "   %d   %9.4f   %29.6f  %9.4f   %11.4f   %.4f\n",
                          u["taken_after_level"].get<int>(), u["fair_deck"].get<double>(),
                          u["first_game_exact"].get<double>(), u["first_game"].get<double>(),
                          u["later_games"].get<double>(), u["ci95"].get<double>());
            s += line;
        }
    }
    s += Format("   (%.0f deals each)\n\n", r["double_up"]["deals"].get<double>());
    s += Format("bonus wheel: one ticket pays %.4f credits on average (exact)\n",
                r["bonus_wheel_expected_prize"].get<double>());
    s += Format("not counted: the ad-count bonus of 5000 every second game (%.2f x bet a game)\n",
                r["ad_count_bonus_x_bet_per_game"].get<double>());
    return s;
}
