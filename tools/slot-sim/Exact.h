#pragma once
#include "Config.h"
#include "Tally.h"
#include <cstdint>

class FigureCache;

// The whole machine solved as the finite Markov chain its counters make: the nine-symbol and
// eight-symbol counters, the spins without a win, and, beside them, the fever counters and (without
// jackpot growth) the main jackpot's level. The draws depend on the first three only; the fever
// counters and the jackpot level ride along, each solved with the three it depends on (two
// chains, exact: neither changes a draw). Free games owed need no state: the draws ignore them,
// and every game granted is played.
// With jackpot growth each jackpot is a renewal process: in the long run it pays what the bets
// add, plus the reset values put in at each win, less the odd units lost when it is halved; the
// odd units are the bound.
struct ExactFigures {
    double rtp = 0, hitRate = 0, freeGamesPerPaidSpin = 0;
    double bound = 0;   // |rtp - the true long-run RTP| is at most this
    int64_t states = 0; // of the chains solved
    int iterations = 0; // sweeps of the largest chain
    double seconds = 0;
    // Shares of the RTP and hits per spin, as the simulation reports them.
    double lineRtp[14]{}, wholeRtp[13]{}, sevenRtp[kSevenTables]{}, jackpotRtp[kJackpotKinds]{};
    double lineHits[14]{}, wholeHits[13]{}, sevenHits[kSevenTables]{}, jackpotHits[kJackpotKinds]{};
    double nineWindows = 0, eightWindows = 0, losingWindows = 0, forcedLines = 0; // per spin
    double freeSpins = 0, firstFever = 0, secondFever = 0;                        // per spin
};

// For the options of a simulation with the balance held fixed; threads: the solve's, workers:
// the enumeration's processes. Progress goes to stderr when asked. A solve is kept in the cache
// under the options that change it (and the build); `seconds` is then the first solve's time.
ExactFigures SolveExact(const SimConfig& config, int threads, int workers, const FigureCache& cache,
                        bool progress);
