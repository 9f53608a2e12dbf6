#include "platform/sdl/TurnedPicture.h"
#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr int kHalf = 1 << 15; // half a pixel in 16.16 fixed point

// One channel of SDL's smooth sampling: across x first, each step cut to a whole number.
inline uint32_t Mix(uint32_t c00, uint32_t c01, uint32_t c10, uint32_t c11, int shift, int ex, int ey) {
    const int a = int(c00 >> shift & 0xFF), b = int(c01 >> shift & 0xFF), c = int(c10 >> shift & 0xFF),
              d = int(c11 >> shift & 0xFF);
    const int top = ((((b - a) * ex) >> 16) + a) & 0xFF, bottom = ((((d - c) * ex) >> 16) + c) & 0xFF;
    return uint32_t(((((bottom - top) * ey) >> 16) + top) & 0xFF) << shift;
}

// SDL's blitter: s * a / 256 + d * (255 - a) / 256 a channel, each part cut to a whole number.
inline uint32_t Blend(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 255) return s;
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8)
        out |= ((((s >> shift) & 0xFF) * a >> 8) + (((d >> shift) & 0xFF) * (255 - a) >> 8)) << shift;
    return out | ((((d >> 24) * (255 - a)) >> 8) + a) << 24;
}

#if defined(__SSE2__)
// d * e / 65536 cut down, for 16-bit lanes d in [-255, 255] and weights e in [0, 65535]: the
// signed high multiply takes e >= 32768 as e - 65536, which adding d back puts right.
inline __m128i Scale(__m128i d, __m128i e) {
    return _mm_add_epi16(_mm_mulhi_epi16(d, e), _mm_and_si128(d, _mm_srai_epi16(e, 15)));
}

// The picture sampled at `p` (the top-left of its four pixels, `w` a row) with weights ex, ey
// and blended onto `under`, all four channels at once, exactly as Mix and Blend do it.
inline uint32_t SampleOnto(const uint32_t* p, int w, int ex, int ey, uint32_t under) {
    const __m128i upper = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));     // c00 c01
    const __m128i lower = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + w)); // c10 c11
    const __m128i zero = _mm_setzero_si128();
    // Clear all round: nothing to blend.
    if ((_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(upper, lower), zero)) & 0x88) == 0x88) return under;
    const __m128i u = _mm_unpacklo_epi8(upper, zero), l = _mm_unpacklo_epi8(lower, zero);
    const __m128i left = _mm_unpacklo_epi64(u, l), right = _mm_unpackhi_epi64(u, l); // c00 c10 | c01 c11
    const __m128i weights = _mm_cvtsi32_si128(ex | (ey << 16));
    const __m128i wx = _mm_shuffle_epi32(_mm_shufflelo_epi16(weights, 0x00), 0x44);
    const __m128i wy = _mm_shufflelo_epi16(weights, 0x55);
    const __m128i across = _mm_add_epi16(Scale(_mm_sub_epi16(right, left), wx), left); // top | bottom
    const __m128i s = _mm_add_epi16(Scale(_mm_sub_epi16(_mm_srli_si128(across, 8), across), wy), across);
    const int a = _mm_extract_epi16(s, 3);
    if (a == 0) return under;
    if (a == 255) return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(s, zero)));
    // s * a / 256 (its alpha stays a) + under * (255 - a) / 256
    const __m128i alpha = _mm_insert_epi16(_mm_shufflelo_epi16(s, 0xFF), 256, 3);
    const __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(under)), zero);
    const __m128i out = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, alpha), 8),
                                      _mm_srli_epi16(_mm_mullo_epi16(d, _mm_set1_epi16(short(255 - a))), 8));
    return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(out, zero)));
}
#else
inline uint32_t SampleOnto(uint32_t c00, uint32_t c01, uint32_t c10, uint32_t c11, int ex, int ey,
                           uint32_t under) {
    const uint32_t s = Mix(c00, c01, c10, c11, 0, ex, ey) | Mix(c00, c01, c10, c11, 8, ex, ey) |
                       Mix(c00, c01, c10, c11, 16, ex, ey) | Mix(c00, c01, c10, c11, 24, ex, ey);
    return s >> 24 ? Blend(s, under) : under;
}
#endif

// Narrows [from, to) to the x at which `start + x * step` lies in [0, limit).
void Inside(long long start, long long step, long long limit, int& from, int& to) {
    auto in = [&](long long x) { return start + x * step >= 0 && start + x * step < limit; };
    if (step == 0) {
        if (!in(0)) to = from;
        return;
    }
    // Where the line crosses the two bounds, then exact by a step or two either way.
    double lo = -double(start) / double(step), hi = double(limit - start) / double(step);
    if (step < 0) std::swap(lo, hi);
    long long a = std::max<long long>(from, (long long)std::floor(lo) - 2);
    long long b = std::min<long long>(to, (long long)std::ceil(hi) + 2);
    while (a < b && !in(a))
        ++a;
    while (b > a && !in(b - 1))
        --b;
    from = int(a), to = int(std::max(a, b));
}
} // namespace

TurnedPicture::TurnedPicture(const uint32_t* argb, int w, int h, int pitch) : w_(w), h_(h) {
    if (w < 2 || h < 2) {
        w_ = h_ = 0;
        return;
    }
    pixels_.resize(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        std::copy_n(
            reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(argb) + ptrdiff_t(y) * pitch),
            w, pixels_.begin() + ptrdiff_t(y) * w);
    // How far from the centre anything shows: a turn keeps that, so each canvas row needs only
    // the chord of that circle (a round wheel's empty corners are never read).
    const double cx = double(float(w) / 2), cy = double(float(h) / 2);
    double far = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (pixels_[size_t(y) * size_t(w) + size_t(x)] >> 24)
                far = std::max(far, std::hypot(x + 0.5 - cx, y + 0.5 - cy));
    // A sample reads the four pixels whose centres lie within 1.5 of it, and the fixed-point
    // steps stray by less than half a pixel: beyond this, every pixel read is clear.
    reach_ = far + 2;
}

bool TurnedPicture::Turns(double degrees) {
    const int quarter = int(degrees / 90);
    return quarter != degrees / 90;
}

SDL_Rect TurnedPicture::Box(double degrees) const {
    // As SDL finds it: the corner pixels' centres turned about the centre.
    const double rad = degrees * (kPi / 180.0), s = std::sin(rad), c = std::cos(rad);
    const double cx = double(float(w_) / 2), cy = double(float(h_) / 2);
    double minx = 1e9, maxx = -1e9, miny = 1e9, maxy = -1e9;
    for (const double px : {0.5, double(w_) - 0.5})
        for (const double py : {0.5, double(h_) - 0.5}) {
            const double x = c * (px - cx) - s * (py - cy) + cx, y = s * (px - cx) + c * (py - cy) + cy;
            minx = std::min(minx, x), maxx = std::max(maxx, x), miny = std::min(miny, y),
            maxy = std::max(maxy, y);
        }
    const int x = int(std::floor(minx)), y = int(std::floor(miny));
    return {x, y, int(std::ceil(maxx)) - x, int(std::ceil(maxy)) - y};
}

void TurnedPicture::Draw(SDL_Surface* canvas, const SDL_Rect& clip, int left, int top, double degrees) {
    if (empty() || !canvas || canvas->format->BytesPerPixel != 4 || !Turns(degrees)) return;
    if (degrees != lastDegrees_) {
        lastDegrees_ = degrees;
        still_ = BlendPicture();
        Sample(canvas, clip, left, top, degrees);
        return;
    }
    if (still_.empty()) {
        // Sampled onto a clear ground, each pixel is what our blender keeps (premultiplied).
        stillBox_ = Box(degrees);
        std::vector<uint32_t> clear(size_t(stillBox_.w) * size_t(stillBox_.h), 0);
        SDL_Surface* ground = SDL_CreateRGBSurfaceWithFormatFrom(clear.data(), stillBox_.w, stillBox_.h, 32,
                                                                 stillBox_.w * 4, SDL_PIXELFORMAT_ARGB8888);
        if (!ground) return Sample(canvas, clip, left, top, degrees);
        Sample(ground, {0, 0, stillBox_.w, stillBox_.h}, -stillBox_.x, -stillBox_.y, degrees);
        SDL_FreeSurface(ground);
        still_ = BlendPicture(clear.data(), stillBox_.w, stillBox_.h, stillBox_.w * 4, true);
    }
    still_.Draw(canvas, clip, left + stillBox_.x, top + stillBox_.y);
}

void TurnedPicture::Sample(SDL_Surface* canvas, const SDL_Rect& clip, int left, int top,
                           double degrees) const {
    const SDL_Rect box = Box(degrees);
    const int boxX = box.x, boxY = box.y, boxW = box.w, boxH = box.h;
    const double rad = degrees * (kPi / 180.0), s = std::sin(rad), c = std::cos(rad);
    const double cx = double(float(w_) / 2), cy = double(float(h_) / 2);
    // Sampling goes from the canvas back into the picture: the turn the other way.
    const int isin = int(-s * 65536.0), icos = int(c * 65536.0);
    const int fcx = int(cx * 65536.0), fcy = int(cy * 65536.0);
    const int x0 = std::max({clip.x, 0, left + boxX}) - (left + boxX);
    const int x1 = std::min({clip.x + clip.w, canvas->w, left + boxX + boxW}) - (left + boxX);
    const int y0 = std::max({clip.y, 0, top + boxY}) - (top + boxY);
    const int y1 = std::min({clip.y + clip.h, canvas->h, top + boxY + boxH}) - (top + boxY);
    const long long limitX = (long long)(w_ - 1) << 16, limitY = (long long)(h_ - 1) << 16;
    // Rows in bands, each band drawn a short stretch of columns at a time: the picture is read
    // along a slant, and a small patch of the canvas reads a small patch of the picture.
    constexpr int kBand = 16, kStretch = 64;
    struct Row {
        int sdx, sdy, from, to;
        uint32_t* pixels;
    } rows[kBand];
    for (int band = y0; band < y1; band += kBand) {
        const int n = std::min(kBand, y1 - band);
        int first = x1, last = x0;
        for (int i = 0; i < n; ++i) {
            const int y = band + i;
            const double srcX = double(boxX) + 0.5 - cx, srcY = double(boxY + y) + 0.5 - cy;
            Row& r = rows[i];
            r.sdx = int((icos * srcX - isin * srcY) + fcx - kHalf);
            r.sdy = int((isin * srcX + icos * srcY) + fcy - kHalf);
            r.from = x0, r.to = x1;
            Inside(r.sdx, icos, limitX, r.from, r.to);
            Inside(r.sdy, isin, limitY, r.from, r.to);
            const double up = double(boxY + y) + 0.5 - cy, half = reach_ * reach_ - up * up;
            if (half < 0) {
                r.to = r.from;
            } else {
                const double across = std::sqrt(half);
                r.from = std::max(r.from, int(std::floor(cx - across - 0.5 - boxX)));
                r.to = std::min(r.to, int(std::ceil(cx + across - 0.5 - boxX)) + 1);
            }
            r.pixels = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(canvas->pixels) +
                                                   ptrdiff_t(top + boxY + y) * canvas->pitch) +
                       (left + boxX);
            if (r.from < r.to) first = std::min(first, r.from), last = std::max(last, r.to);
        }
        for (int stretch = first; stretch < last; stretch += kStretch)
            for (int i = 0; i < n; ++i) {
                const Row& r = rows[i];
                const int to = std::min(r.to, stretch + kStretch);
                for (int x = std::max(r.from, stretch); x < to; ++x) {
                    const int fx = r.sdx + x * icos, fy = r.sdy + x * isin;
                    // Inside the picture but its last row and column, as SDL samples (see Inside).
                    const uint32_t* p = pixels_.data() + ptrdiff_t(fy >> 16) * w_ + (fx >> 16);
                    r.pixels[x] = SampleOnto(p, w_, fx & 0xFFFF, fy & 0xFFFF, r.pixels[x]);
                }
            }
    }
}
