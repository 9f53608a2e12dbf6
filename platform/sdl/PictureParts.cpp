#include "platform/sdl/PictureParts.h"
#include <algorithm>

namespace {
constexpr int kBand = 16;      // rows per band of parts
constexpr int kGap = 16;       // empty columns that split a band
constexpr int kMinOpaque = 16; // narrower opaque stretches stay with the blended part
// Relative costs a pixel on SDL's software renderer, and a draw's own cost in pixels.
constexpr double kBlendCost = 1.0, kCopyCost = 0.25, kDrawCost = 300;

struct Picture {
    const uint32_t* pixels;
    int w, h, pitch;
    uint8_t Alpha(int x, int y) const {
        return uint8_t(reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(pixels) +
                                                         ptrdiff_t(y) * pitch)[x] >>
                       24);
    }
};

// Splits the run of columns [x0, x1) over rows [y0, y1) into blended and opaque parts.
void SplitRun(const Picture& p, int x0, int x1, int y0, int y1, std::vector<PicturePart>& out) {
    int x = x0;
    while (x < x1) {
        auto solid = [&](int c) {
            for (int y = y0; y < y1; ++y)
                if (p.Alpha(c, y) != 0xFF) return false;
            return true;
        };
        int end = x + 1;
        const bool opaque = solid(x);
        while (end < x1 && solid(end) == opaque)
            ++end;
        // A see-through run, or an opaque one too narrow to be worth a draw of its own, joins the
        // see-through part just before it.
        const bool joins = !opaque || end - x < kMinOpaque;
        if (joins && !out.empty() && !out.back().opaque && out.back().rect.y == y0 &&
            out.back().rect.x + out.back().rect.w == x) {
            out.back().rect.w += end - x;
        } else {
            out.push_back({{x, y0, end - x, y1 - y0}, opaque && end - x >= kMinOpaque});
        }
        x = end;
    }
}
} // namespace

std::vector<PicturePart> PartsOf(const uint32_t* pixels, int w, int h, int pitch) {
    const Picture p{pixels, w, h, pitch};
    std::vector<PicturePart> parts;
    std::vector<bool> used(size_t(std::max(0, w)));
    for (int y0 = 0; y0 < h; y0 += kBand) {
        const int y1 = std::min(h, y0 + kBand);
        for (int x = 0; x < w; ++x) {
            bool any = false;
            for (int y = y0; y < y1 && !any; ++y)
                any = p.Alpha(x, y) != 0;
            used[size_t(x)] = any;
        }
        for (int x = 0; x < w;) {
            if (!used[size_t(x)]) {
                ++x;
                continue;
            }
            int end = x, gap = 0; // one past the last used column of this run
            for (int c = x; c < w && gap < kGap; ++c) {
                if (used[size_t(c)])
                    end = c + 1, gap = 0;
                else
                    ++gap;
            }
            int top = y1, bottom = y0;
            for (int y = y0; y < y1; ++y)
                for (int c = x; c < end; ++c)
                    if (p.Alpha(c, y) != 0) {
                        top = std::min(top, y), bottom = std::max(bottom, y + 1);
                        break;
                    }
            SplitRun(p, x, end, top, bottom, parts);
            x = end;
        }
    }
    double cost = 0;
    for (const PicturePart& part : parts)
        cost += kDrawCost + double(part.rect.w) * part.rect.h * (part.opaque ? kCopyCost : kBlendCost);
    if (parts.empty() || cost > 0.9 * kBlendCost * w * h) parts.clear();
    return parts;
}

SDL_Rect OpaqueCore(const std::vector<PicturePart>& parts) {
    SDL_Rect best{0, 0, 0, 0};
    std::vector<SDL_Rect> open; // opaque columns grown down band by band
    for (const PicturePart& part : parts) {
        if (!part.opaque) continue;
        SDL_Rect grown = part.rect;
        for (SDL_Rect& r : open)
            if (r.x == part.rect.x && r.w == part.rect.w && r.y + r.h == part.rect.y) {
                r.h += part.rect.h;
                grown = r;
                break;
            }
        if (grown.y == part.rect.y && grown.h == part.rect.h) open.push_back(grown);
        if (grown.w * grown.h > best.w * best.h) best = grown;
    }
    return best;
}
