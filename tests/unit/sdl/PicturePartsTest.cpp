// The parts a picture is drawn by must hold each visible pixel exactly once, and only opaque
// pixels in a part copied without blending.
#include "platform/sdl/PictureParts.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// A test picture given as a function from x and y to a 32-bit pixel with alpha in the top byte.
struct Shape {
    const char* what;
    int w, h;
    std::function<uint32_t(int, int)> pixel;
    bool split; // worth drawing by parts
};

TEST(PictureParts, CoverEveryVisiblePixelOnceAndCopyOnlyOpaqueOnes) {
    const Shape shapes[] = {
        {"a thin diagonal line", 300, 200,
         [](int x, int y) { return std::abs(x * 2 / 3 - y) < 3 ? 0xC0FFEE00u : 0u; }, true},
        {"two far apart dots", 200, 40,
         [](int x, int y) { return (x < 6 || x > 190) && y > 30 ? 0xFF102030u : 0u; }, true},
        {"a frame with an empty middle", 180, 160,
         [](int x, int y) { return x < 12 || x >= 168 || y < 12 || y >= 148 ? 0xFF805020u : 0u; }, true},
        {"an opaque core with a soft rim", 160, 160,
         [](int x, int y) {
             // Squared distance from the centre avoids a root: 65 pixels out gives 4225, between
             // 3600 and 4900, so that pixel is in the soft rim.
             const int d2 = (x - 80) * (x - 80) + (y - 80) * (y - 80);
             return d2 < 60 * 60 ? 0xFF336699u : d2 < 70 * 70 ? 0x40336699u : 0u;
         },
         true},
        {"evenly half transparent", 100, 100, [](int, int) { return 0x80FFFFFFu; }, false},
        {"nothing visible", 64, 64, [](int, int) { return 0u; }, false},
    };
    for (const Shape& s : shapes) {
        std::vector<uint32_t> px;
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x)
                px.push_back(s.pixel(x, y));
        // The last argument is the row length in bytes, four to a pixel. An empty result means the
        // picture is better drawn whole.
        const auto parts = PartsOf(px.data(), s.w, s.h, s.w * 4);
        EXPECT_EQ(!parts.empty(), s.split) << s.what;
        if (parts.empty()) continue;
        std::vector<int> covered(px.size());
        for (const PicturePart& p : parts) {
            // This has to stop the test, since a part outside the picture would index past the end
            // of covered below.
            ASSERT_TRUE(p.rect.x >= 0 && p.rect.y >= 0 && p.rect.x + p.rect.w <= s.w &&
                        p.rect.y + p.rect.h <= s.h)
                << s.what;
            for (int y = p.rect.y; y < p.rect.y + p.rect.h; ++y)
                for (int x = p.rect.x; x < p.rect.x + p.rect.w; ++x) {
                    ++covered[size_t(y * s.w + x)];
                    if (p.opaque) {
                        EXPECT_EQ(px[size_t(y * s.w + x)] >> 24, 0xFFu) << s.what << " at " << x << "," << y;
                    }
                }
        }
        long long area = 0;
        // A transparent pixel may lie in one part or in none, while a visible one must lie in
        // exactly one.
        for (size_t i = 0; i < px.size(); ++i) {
            EXPECT_LE(covered[i], 1) << s.what << ": parts overlap";
            if (px[i] >> 24) {
                EXPECT_EQ(covered[i], 1) << s.what << ": a visible pixel is left out";
            }
            area += covered[i];
        }
        // Parts that add up to the whole picture would save nothing, so a split has to leave some
        // transparent pixels out.
        EXPECT_LT(area, (long long)s.w * s.h) << s.what;
    }
}
} // namespace
