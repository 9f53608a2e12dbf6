/*
 * Draws a run as SVG text, two panels one above the other. Each panel function gets the box of its
 * plot area (left, top, width, height), appends shapes to a string and puts its title and labels
 * just outside that box. SVG's y grows downwards, so heights are subtracted from the bottom edge,
 * y0 + h. Nothing is kept between calls.
 */
#include "Chart.h"
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
std::string Num(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", v);
    return b;
}
// The text goes in as it is, so callers must escape markup themselves, as the "&lt;1" label does.
std::string Text(double x, double y, const std::string& s, const char* anchor = "middle", int size = 12) {
    return "<text x='" + Num(x) + "' y='" + Num(y) + "' font-size='" + std::to_string(size) +
           "' text-anchor='" + anchor + "'>" + s + "</text>\n";
}

std::string Distribution(const Tally& t, double x0, double y0, double w, double h) {
    std::string s = Text(x0 + w / 2, y0 - 10, "win / bet: share of spins (log scale)", "middle", 14);
    const double n = double(t.sums.spins);
    const double lo = -9; // 1e-9 at the bottom
    const double bw = w / kWinClasses;
    for (int k = 0; k < kWinClasses; ++k) {
        const double share = n > 0 ? double(t.winClass[k]) / n : 0;
        // Maps the exponents -9 to 0 onto heights 0 to 1: a share of 0.001 gives (-3 + 9) / 9, two
        // thirds of the box. A share of 0 skips the logarithm, and rarer than 1e-9 is clamped to
        // no height.
        const double top = share > 0 ? std::clamp((std::log10(share) - lo) / -lo, 0.0, 1.0) : 0;
        const double bh = top * h;
        // Inset by 2 on either side, which leaves 4 units between bars.
        s += "<rect x='" + Num(x0 + k * bw + 2) + "' y='" + Num(y0 + h - bh) + "' width='" + Num(bw - 4) +
             "' height='" + Num(bh) + "' fill='#c8962e'/>\n";
        std::string label = k == 0   ? "0"
                            : k == 1 ? "&lt;1"
                                     : std::to_string(kWinClassFloor[k]) + (k + 1 < kWinClasses ? "" : "+");
        s += Text(x0 + k * bw + bw / 2, y0 + h + 14, label, "middle", 10);
    }
    // Grid lines at 1, 1e-3, 1e-6 and 1e-9; the end of this loop has to follow lo.
    for (int e = 0; e >= -9; e -= 3) {
        const double y = y0 + h - (e - lo) / -lo * h;
        s += "<line x1='" + Num(x0) + "' x2='" + Num(x0 + w) + "' y1='" + Num(y) + "' y2='" + Num(y) +
             "' stroke='#ccc' stroke-dasharray='3,3'/>\n" +
             Text(x0 - 4, y + 4, "1e" + std::to_string(e), "end", 10);
    }
    return s;
}

std::string Convergence(const SpinRun& run, double x0, double y0, double w, double h) {
    std::string s = Text(x0 + w / 2, y0 - 10,
                         "RTP after each session of " + std::to_string(run.config.block) +
                             " spins, with its 95 % interval",
                         "middle", 14);
    struct Point {
        double spins, rtp, half;
    };
    std::vector<Point> points;
    // Only the sums are accumulated, so each point is the RTP of everything played up to that
    // block, not of the block alone.
    Tally sofar;
    for (const auto& [index, sums] : run.blocks) {
        sofar.sums.Add(sums);
        const Figures f = FiguresOf(sofar, run.config.bet);
        points.push_back({double(sofar.sums.spins), f.rtp, f.rtpCi95});
    }
    if (points.empty()) return s;
    // The range grows from the final RTP until it holds every interval, so the band stays inside
    // the box.
    double lo = points.back().rtp, hi = lo;
    for (const Point& p : points)
        lo = std::min(lo, p.rtp - p.half), hi = std::max(hi, p.rtp + p.half);
    // A flat range would make Y divide by zero.
    if (hi - lo < 1e-9) hi = lo + 1e-3;
    const double maxSpins = points.back().spins;
    auto X = [&](double v) { return x0 + v / maxSpins * w; };
    auto Y = [&](double v) { return y0 + h - (v - lo) / (hi - lo) * h; };
    // The outline runs along the upper ends from left to right and back along the lower ends, so
    // the polygon closes without crossing itself.
    std::string band = "<polygon fill='#9ecae1' fill-opacity='0.6' points='";
    for (const Point& p : points)
        band += Num(X(p.spins)) + "," + Num(Y(p.rtp + p.half)) + " ";
    for (auto p = points.rbegin(); p != points.rend(); ++p)
        band += Num(X(p->spins)) + "," + Num(Y(p->rtp - p->half)) + " ";
    s += band + "'/>\n<polyline fill='none' stroke='#08519c' stroke-width='1.5' points='";
    for (const Point& p : points)
        s += Num(X(p.spins)) + "," + Num(Y(p.rtp)) + " ";
    s += "'/>\n";
    const double last = points.back().rtp;
    s += "<line x1='" + Num(x0) + "' x2='" + Num(x0 + w) + "' y1='" + Num(Y(last)) + "' y2='" + Num(Y(last)) +
         "' stroke='#444' stroke-dasharray='4,4'/>\n";
    char b[64];
    for (double v : {lo, last, hi}) {
        std::snprintf(b, sizeof b, "%.3f %%", v * 100);
        s += Text(x0 - 4, Y(v) + 4, b, "end", 10);
    }
    // Three significant digits: 12000000 prints as 1.2e+07.
    std::snprintf(b, sizeof b, "%.3g spins", maxSpins);
    s += Text(x0 + w, y0 + h + 14, b, "end", 10);
    return s;
}
} // namespace

std::string ChartSvg(const SpinRun& run) {
    std::string s =
        "<svg xmlns='http://www.w3.org/2000/svg' width='900' height='760' font-family='sans-serif'>\n"
        "<rect width='100%' height='100%' fill='white'/>\n";
    // The 90 units on the left hold the axis labels. The first box ends at 310 and the second
    // starts at 420, which leaves room for the class labels and the second title.
    s += Distribution(run.tally, 90, 50, 780, 260);
    s += Convergence(run, 90, 420, 780, 280);
    return s + "</svg>\n";
}
