#include "platform/sdl/SoftwareBlend.h"
#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define SLOTGAME_BLEND_AVX2 1
#include <immintrin.h>
#endif

namespace {
// A stretch of opaque or fully transparent pixels shorter than this, between translucent ones,
// is blended with them: one call costs more than blending a few pixels.
constexpr int kMinRun = 8;

enum Kind : uint8_t { kClear, kOpaque, kTranslucent };

Kind KindOf(uint32_t pixel) {
    const uint32_t a = pixel >> 24;
    return a == 0 ? kClear : a == 255 ? kOpaque : kTranslucent;
}

// Each colour channel times alpha / 256, cut to a whole number; an opaque pixel stays as it is.
// Blended as p + d * (255 - a) / 256 (cut likewise) this is exactly what SDL's blitter computes,
// s * a / 256 + d * (255 - a) / 256.
uint32_t Premultiply(uint32_t pixel) {
    const uint32_t a = pixel >> 24;
    if (a == 255 || a == 0) return a == 0 ? 0 : pixel;
    auto channel = [&](int shift) { return ((((pixel >> shift) & 0xFF) * a) >> 8) << shift; };
    return (a << 24) | channel(16) | channel(8) | channel(0);
}

struct Segment {
    int x, length;
    Kind kind;
};
} // namespace

#if defined(SLOTGAME_BLEND_AVX2)
namespace {
// BlendRow's four-pixel step eight pixels at a time, on a processor that has AVX2 (asked once at
// run time: the build itself targets plain x86-64). Unpacking and packing work within each half
// of the register alike, so the pixels come back in their order. Returns the pixels it blended.
__attribute__((target("avx2"))) int BlendRowAvx2(uint32_t* dst, const uint32_t* src, int n) {
    const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(255);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        const __m256i plo = _mm256_unpacklo_epi8(p, zero), phi = _mm256_unpackhi_epi8(p, zero);
        const __m256i alo = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(plo, 0xFF), 0xFF);
        const __m256i ahi = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(phi, 0xFF), 0xFF);
        const __m256i keeplo = _mm256_sub_epi16(_mm256_sub_epi16(full, alo), _mm256_cmpeq_epi16(alo, zero));
        const __m256i keephi = _mm256_sub_epi16(_mm256_sub_epi16(full, ahi), _mm256_cmpeq_epi16(ahi, zero));
        const __m256i dlo = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), keeplo), 8);
        const __m256i dhi = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), keephi), 8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                            _mm256_add_epi8(_mm256_packus_epi16(dlo, dhi), p));
    }
    return i;
}
} // namespace
#endif

#if defined(__SSE2__)
namespace {
// Four pixels of BlendRow.
inline void Blend4(uint32_t* dst, const uint32_t* src) {
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    const __m128i plo = _mm_unpacklo_epi8(p, zero), phi = _mm_unpackhi_epi8(p, zero);
    // Each pixel's alpha (its fourth 16-bit lane) spread over its four lanes.
    const __m128i alo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(plo, 0xFF), 0xFF);
    const __m128i ahi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(phi, 0xFF), 0xFF);
    // What is below is kept by 255 - alpha in 256ths; all of it under a clear pixel (SDL skips it).
    const __m128i keeplo = _mm_sub_epi16(_mm_sub_epi16(full, alo), _mm_cmpeq_epi16(alo, zero));
    const __m128i keephi = _mm_sub_epi16(_mm_sub_epi16(full, ahi), _mm_cmpeq_epi16(ahi, zero));
    const __m128i dlo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keeplo), 8);
    const __m128i dhi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keephi), 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_add_epi8(_mm_packus_epi16(dlo, dhi), p));
}
} // namespace
#endif

void BlendRow(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
#if defined(SLOTGAME_BLEND_AVX2)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2 && n >= 8) i = BlendRowAvx2(dst, src, n);
#endif
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4)
        Blend4(dst + i, src + i);
    if (const int left = n - i; left > 0) {
        // The last one to three pixels through the same step, by way of a copy: most runs are
        // short, and one by one their tails cost more than the rest of them.
        uint32_t s[4] = {}, d[4] = {};
        for (int k = 0; k < 3; ++k)
            if (k < left) s[k] = src[i + k], d[k] = dst[i + k];
        Blend4(d, s);
        for (int k = 0; k < 3; ++k)
            if (k < left) dst[i + k] = d[k];
    }
#else
    for (; i < n; ++i) {
        const uint32_t p = src[i], d = dst[i], a = p >> 24, keep = a ? 255 - a : 256;
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8)
            out |= ((((d >> shift) & 0xFF) * keep >> 8) + ((p >> shift) & 0xFF)) << shift;
        dst[i] = out;
    }
#endif
}

namespace {
// d * keep / 255 cut to a whole number, exactly, for d * keep <= 65025.
inline uint32_t KeepOf(uint32_t d, uint32_t keep) {
    return (d * keep * 0x8081u) >> 23;
}

void BlendFillRow(uint32_t* dst, int n, uint32_t premultiplied, uint32_t keep) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i keep16 = _mm_set1_epi16(short(keep));
    const __m128i divide = _mm_set1_epi16(short(0x8081)); // x / 255 is (x * 0x8081) >> 23
    const __m128i add = _mm_unpacklo_epi8(_mm_set1_epi32(int(premultiplied)), zero);
    for (; i + 4 <= n; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep16);
        const __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep16);
        const __m128i klo = _mm_srli_epi16(_mm_mulhi_epu16(lo, divide), 7);
        const __m128i khi = _mm_srli_epi16(_mm_mulhi_epu16(hi, divide), 7);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                         _mm_packus_epi16(_mm_add_epi16(klo, add), _mm_add_epi16(khi, add)));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t d = dst[i];
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8)
            out |= (KeepOf((d >> shift) & 0xFF, keep) + ((premultiplied >> shift) & 0xFF)) << shift;
        dst[i] = out;
    }
}
} // namespace

void BlendFill(SDL_Surface* canvas, const SDL_Rect& clip, const SDL_Rect& area, uint32_t rgb, int alpha) {
    if (!canvas || alpha <= 0 || alpha >= 255) return;
    const SDL_Rect whole{0, 0, canvas->w, canvas->h};
    SDL_Rect inside, drawn;
    if (!SDL_IntersectRect(&whole, &clip, &inside) || !SDL_IntersectRect(&inside, &area, &drawn)) return;
    const uint32_t a = uint32_t(alpha);
    auto channel = [&](int shift) { return ((((rgb >> shift) & 0xFF) * a) / 255) << shift; };
    const uint32_t premultiplied = (a << 24) | channel(16) | channel(8) | channel(0);
    for (int y = drawn.y; y < drawn.y + drawn.h; ++y) {
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(canvas->pixels) + ptrdiff_t(y) * canvas->pitch);
        BlendFillRow(row + drawn.x, drawn.w, premultiplied, 255 - a);
    }
}

BlendPicture::BlendPicture(const uint32_t* argb, int w, int h, int pitch, bool premultiplied) : w_(w), h_(h) {
    if (w <= 0 || h <= 0 || w > 0xFFFF || h > 0xFFFF) {
        w_ = h_ = 0;
        return;
    }
    pixels_.reset(new uint32_t[size_t(w) * size_t(h)]); // every pixel is written below
    std::vector<Segment> segments, merged;
    for (int y = 0; y < h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(argb) + ptrdiff_t(y) * pitch);
        uint32_t* out = pixels_.get() + size_t(y) * size_t(w);
        uint32_t all = 0xFF000000u;
        for (int x = 0; x < w; ++x)
            all &= row[x];
        if (all == 0xFF000000u) { // an opaque row (a backdrop's): one copy
            std::memcpy(out, row, size_t(w) * 4);
            runs_.push_back({uint16_t(y), 0, uint16_t(w), true});
            continue;
        }
        segments.clear();
        for (int x = 0; x < w; ++x) {
            out[x] = premultiplied ? row[x] : Premultiply(row[x]);
            const Kind k = KindOf(row[x]);
            if (segments.empty() || segments.back().kind != k)
                segments.push_back({x, 1, k});
            else
                ++segments.back().length;
        }
        // Short stretches inside the row join the translucent ones; then neighbours merge.
        for (size_t i = 1; i + 1 < segments.size(); ++i)
            if (segments[i].length < kMinRun) segments[i].kind = kTranslucent;
        merged.clear();
        for (const Segment& seg : segments) {
            if (!merged.empty() && merged.back().kind == seg.kind)
                merged.back().length += seg.length;
            else
                merged.push_back(seg);
        }
        for (const Segment& seg : merged)
            if (seg.kind != kClear)
                runs_.push_back({uint16_t(y), uint16_t(seg.x), uint16_t(seg.length), seg.kind == kOpaque});
    }
}

size_t BlendPicture::copiedPixels() const {
    size_t n = 0;
    for (const Run& r : runs_)
        n += r.opaque ? r.length : 0;
    return n;
}

size_t BlendPicture::blendedPixels() const {
    size_t n = 0;
    for (const Run& r : runs_)
        n += r.opaque ? 0 : r.length;
    return n;
}

void BlendPicture::Draw(SDL_Surface* canvas, const SDL_Rect& clip, int left, int top) const {
    if (empty() || !canvas || canvas->format->BytesPerPixel != 4) return;
    const int x0 = std::max({clip.x, 0, left}), y0 = std::max({clip.y, 0, top});
    const int x1 = std::min({clip.x + clip.w, canvas->w, left + w_}),
              y1 = std::min({clip.y + clip.h, canvas->h, top + h_});
    if (x0 >= x1 || y0 >= y1) return;
    auto first = std::lower_bound(runs_.begin(), runs_.end(), y0 - top,
                                  [](const Run& r, int y) { return int(r.y) < y; });
    for (auto r = first; r != runs_.end() && top + int(r->y) < y1; ++r) {
        const int from = std::max(x0, left + int(r->x)), to = std::min(x1, left + int(r->x) + int(r->length));
        if (from >= to) continue;
        const int y = top + int(r->y);
        auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(canvas->pixels) +
                                                ptrdiff_t(y) * canvas->pitch) +
                    from;
        const uint32_t* src = pixels_.get() + size_t(r->y) * size_t(w_) + size_t(from - left);
        if (r->opaque)
            std::memcpy(dst, src, size_t(to - from) * 4);
        else
            BlendRow(dst, src, to - from);
    }
}

const BlendPicture* LazyBlend::Get() {
    if (pending_ && asked_ && SDL_LockSurface(pending_.get()) == 0) {
        SDL_Surface* s = pending_.get();
        picture_ = BlendPicture(static_cast<const uint32_t*>(s->pixels), s->w, s->h, s->pitch);
        SDL_UnlockSurface(s);
        pending_.reset();
    }
    asked_ = true;
    return picture_.empty() ? nullptr : &picture_;
}
