/*
 * Scales 32-bit pictures by blending neighbouring pixels, first between two input rows into a
 * scratch row, then along that row. Samples works out beforehand, for each axis, which input pair
 * an output position reads and how to weigh it; Mix does the blending. The SSE2 and scalar paths
 * round alike, so a row's last few pixels match the rest. Source and destination must not overlap,
 * because input is still being read while output is written.
 */
#include "platform/sdl/Stretch.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
constexpr int kOne = 128; // weights in 128ths: a byte times a weight fits a signed 16-bit lane

// Output sample i of n over an input of m: the first input sample and the second's weight,
// pixel centres matched (as SDL's own bilinear stretch does).
void Samples(int n, int m, std::vector<int>& first, std::vector<int16_t>& weight) {
    first.resize(size_t(n));
    weight.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        const double at = std::max(0.0, (i + 0.5) * m / n - 0.5);
        int i0 = int(at), w = int(std::lround((at - i0) * kOne));
        // A fraction that rounds up to a whole step becomes the next sample at weight 0.
        if (w == kOne) ++i0, w = 0;
        // Keeps first + 1 inside the input: the last sample is reached as the second of its pair
        // at full weight. With a single sample the weight is 0.
        if (i0 >= m - 1) i0 = std::max(0, m - 2), w = m > 1 ? kOne : 0;
        first[size_t(i)] = i0;
        weight[size_t(i)] = int16_t(w);
    }
}

// out = a + (b - a) * w / 128 for each byte, n pixels.
void Mix(const uint32_t* a, const uint32_t* b, int w, uint32_t* out, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), weight = _mm_set1_epi16(int16_t(w));
    for (; i + 4 <= n; i += 4) {
        const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        const __m128i alo = _mm_unpacklo_epi8(pa, zero), ahi = _mm_unpackhi_epi8(pa, zero);
        const __m128i lo = _mm_add_epi16(
            alo, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(_mm_unpacklo_epi8(pb, zero), alo), weight), 7));
        const __m128i hi = _mm_add_epi16(
            ahi, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(_mm_unpackhi_epi8(pb, zero), ahi), weight), 7));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        uint32_t v = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const int x = int(a[i] >> shift & 0xFF), y = int(b[i] >> shift & 0xFF);
            v |= uint32_t(x + (((y - x) * w) >> 7)) << shift;
        }
        out[i] = v;
    }
}
} // namespace

void StretchBilinear(const uint32_t* src, int w, int h, int pitch, uint32_t* dst, int dw, int dh,
                     int dstPitch) {
    int written = 0, end = 0;
    StretchBilinearRows(src, w, h, pitch, dst, dw, dh, dstPitch, 0, h, &written, &end);
}

void StretchBilinearRows(const uint32_t* src, int w, int h, int pitch, uint32_t* dst, int dw, int dh,
                         int dstPitch, int from, int to, int* written, int* writtenEnd) {
    *written = *writtenEnd = 0;
    if (w <= 0 || h <= 0 || dw <= 0 || dh <= 0 || from >= to) return;
    std::vector<int> xs, ys;
    std::vector<int16_t> xw, yw;
    Samples(dw, w, xs, xw);
    Samples(dh, h, ys, yw);
    // One pixel longer than the input, holding a repeat of the last: a picture one pixel wide
    // still reads a second pixel, at weight 0.
    std::vector<uint32_t> row(size_t(w) + 1);
#if defined(__SSE2__)
    // Each four output pixels' weights, two pixels a register, made once for every row.
    std::vector<int16_t> weights(size_t(dw) * 4); // each pixel's weight in its four lanes
    for (size_t i = 0; i < weights.size(); ++i)
        weights[i] = xw[i / 4];
#endif
    // An output row reads its first input row and the one below.
    int y = 0;
    // First rows never decrease, so the affected output rows are contiguous. For 4 rows stretched
    // to 8 with only row 2 changed, output rows 3 to 7 are redone. If no output row reads the
    // changed ones, *writtenEnd stays 0 and may lie below *written.
    while (y < dh && ys[size_t(y)] + 1 < from)
        ++y;
    *written = y;
    for (; y < dh && ys[size_t(y)] < to; ++y) {
        *writtenEnd = y + 1;
        // Down the columns first, then along the row.
        const uint32_t* r0 = src + size_t(ys[size_t(y)]) * size_t(pitch);
        // A one-row picture has no row below, so it is mixed with itself.
        const uint32_t* r1 = h > 1 ? r0 + pitch : r0;
        Mix(r0, r1, yw[size_t(y)], row.data(), w);
        row[size_t(w)] = row[size_t(w) - 1];
        uint32_t* out = dst + size_t(y) * size_t(dstPitch);
        int x = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        for (; x + 4 <= dw; x += 4) {
            const int* f = &xs[size_t(x)];
            // The pixels to fetch are scattered, so they are gathered one by one; the arguments
            // run from the highest lane down, which leaves pixel x lowest, as the store expects.
            const __m128i pa = _mm_set_epi32(int(row[size_t(f[3])]), int(row[size_t(f[2])]),
                                             int(row[size_t(f[1])]), int(row[size_t(f[0])]));
            const __m128i pb = _mm_set_epi32(int(row[size_t(f[3]) + 1]), int(row[size_t(f[2]) + 1]),
                                             int(row[size_t(f[1]) + 1]), int(row[size_t(f[0]) + 1]));
            // Eight weights cover two pixels: these go with the low half (x, x + 1), the next
            // eight with the high half (x + 2, x + 3).
            const __m128i wlo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&weights[size_t(x) * 4]));
            const __m128i whi =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(&weights[size_t(x) * 4 + 8]));
            const __m128i alo = _mm_unpacklo_epi8(pa, zero), ahi = _mm_unpackhi_epi8(pa, zero);
            const __m128i lo = _mm_add_epi16(
                alo,
                _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(_mm_unpacklo_epi8(pb, zero), alo), wlo), 7));
            const __m128i hi = _mm_add_epi16(
                ahi,
                _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(_mm_unpackhi_epi8(pb, zero), ahi), whi), 7));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(lo, hi));
        }
#endif
        // The last dw % 4 pixels, or the whole row without SSE2; a count of 1 takes Mix straight
        // to its scalar loop.
        for (; x < dw; ++x) {
            const int f = xs[size_t(x)];
            Mix(&row[size_t(f)], &row[size_t(f) + 1], xw[size_t(x)], out + x, 1);
        }
    }
}
