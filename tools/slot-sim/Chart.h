#pragma once
#include "Run.h"
#include <string>

// An SVG picture of a run: the distribution of win / bet (share of spins per class, log scale)
// and the RTP converging, block by block, inside its 95 % interval.
std::string ChartSvg(const SpinRun& run);
