// The window's one scaling pass: sizes up and down, flat colours stay flat, edges stay put.
#include "platform/sdl/Stretch.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

TEST(Stretch, KeepsFlatColoursAndEdgesAndBlendsOnlyBetweenNeighbours) {
    struct Case {
        int w, h, dw, dh;
    } cases[] = {
        {720, 1280, 972, 1728}, {720, 1280, 720, 1280}, {720, 1280, 360, 640}, {7, 3, 19, 5}, {1, 1, 4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " -> " << c.dw << "x" << c.dh);
        // Left half one colour, right half another: every byte differs, alpha included.
        const uint32_t left = 0xFF102030, right = 0x80F0E0D0;
        std::vector<uint32_t> src(size_t(c.w) * size_t(c.h));
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                src[size_t(y * c.w + x)] = x < (c.w + 1) / 2 ? left : right;
        std::vector<uint32_t> dst(size_t(c.dw) * size_t(c.dh), 0xDEADBEEF);
        StretchBilinear(src.data(), c.w, c.h, c.w, dst.data(), c.dw, c.dh, c.dw);
        for (int y = 0; y < c.dh; ++y) {
            EXPECT_EQ(dst[size_t(y * c.dw)], left) << "row " << y;
            if (c.w > 1) {
                EXPECT_EQ(dst[size_t(y * c.dw + c.dw - 1)], right) << "row " << y;
            }
            for (int x = 0; x < c.dw; ++x)
                for (int shift = 0; shift < 32; shift += 8) {
                    const int v = int(dst[size_t(y * c.dw + x)] >> shift & 0xFF);
                    const int a = int(left >> shift & 0xFF), b = int(right >> shift & 0xFF);
                    ASSERT_GE(v, std::min(a, b)) << x << "," << y;
                    ASSERT_LE(v, std::max(a, b)) << x << "," << y;
                }
        }
        // Only the columns about the edge are a mix.
        int mixed = 0;
        for (int x = 0; x < c.dw; ++x)
            mixed += dst[size_t(x)] != left && dst[size_t(x)] != right;
        EXPECT_LE(mixed, std::max(2, 2 * c.dw / c.w + 1));
        if (c.w == c.dw && c.h == c.dh) {
            EXPECT_EQ(dst, src);
        }
    }
}
