/*
 * Runs DecimalFromChars and std::from_chars over the same texts and compares error code, stop
 * position, value and sign; a second test checks that the end pointer bounds the read.
 */
#include "platform/DecimalText.h"
#include <cmath>
#include <gtest/gtest.h>
#include <string>

// The web build's double parsing must read every text as the desktop's std::from_chars does.
TEST(DecimalFromChars, ReadsEveryTextAsTheStandardLibraryDoes) {
    const char* texts[] = {
        "0",      "1",     "-1",     "+1",       " 1",    "1 ",        "1.5",
        "-0.5",   ".5",    "5.",     "1e3",      "1E-3",  "1e",        "1e+",
        "1.5:30", "4:00",  "12abc",  "abc",      "-",     "",          ".",
        "-.",     "0x10",  "-0x1p3", "0X1",      "inf",   "-infinity", "nan",
        "nan(1)", "1e400", "-1e400", "00012.50", "86400", "1e-5000",   "123456789012345678901234567890",
        "-+1",    "- 1"};
    for (const std::string text : texts) {
        SCOPED_TRACE("\"" + text + "\"");
        // Both outputs start at 42, so a failed parse that should leave its output untouched is
        // caught if it writes anything.
        double want = 42, got = 42;
        const auto expected = std::from_chars(text.data(), text.data() + text.size(), want);
        const auto actual = DecimalFromChars(text.data(), text.data() + text.size(), got);
        EXPECT_EQ(actual.ec, expected.ec);
        EXPECT_EQ(actual.ptr - text.data(), expected.ptr - text.data());
        // NaN is unequal even to itself, so it can't go through EXPECT_EQ.
        if (std::isnan(want))
            EXPECT_TRUE(std::isnan(got));
        else
            EXPECT_EQ(got, want);
        // -0.0 equals 0.0, so the value check alone would miss a lost sign.
        EXPECT_EQ(std::signbit(got), std::signbit(want));
    }
}

TEST(DecimalFromChars, NeverReadsPastTheEnd) {
    const std::string text = "12.5e3";
    double v = 0;
    // The string goes on with "5e3"; reading past the third byte would give 12500.
    const auto r = DecimalFromChars(text.data(), text.data() + 3, v); // "12."
    EXPECT_EQ(r.ec, std::errc());
    EXPECT_EQ(r.ptr, text.data() + 3);
    EXPECT_EQ(v, 12.0);
}
