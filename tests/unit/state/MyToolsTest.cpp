/*
 * Checks the number helpers: strict text parsing, 64-bit values kept in the preferences as decimal
 * text, and display formatting. The storage test reads through the running engine's context,
 * backed by an in-memory store.
 */
#include "state/MyTools.h"
#include "platform/Engine.h"
#include "platform/HeadlessServices.h"
#include "platform/Log.h"
#include "platform/Store.h"
#include "tests/unit/Records.h"
#include <gtest/gtest.h>

TEST(MyTools, ParsesWholeDecimalTextsOnly) {
    struct Case {
        const char* text;
        bool ok;
        int64_t value;
    } cases[] = {
        {"0", true, 0},
        {"10000", true, 10000},
        {"-42", true, -42},
        {"9223372036854775807", true, INT64_MAX},
        {"-9223372036854775808", true, INT64_MIN},
        {"9223372036854775808", false, 0}, // one past the top
        {"", false, 0},
        {" 42", false, 0},
        {"42 ", false, 0},
        {"42abc", false, 0},
        {"+42", false, 0},
        {"4.2", false, 0},
        {"-", false, 0},
        {"abc", false, 0},
    };
    for (const auto& c : cases) {
        auto v = MyTools::ParseLong(c.text);
        EXPECT_EQ(v.has_value(), c.ok) << "\"" << c.text << "\"";
        // EXPECT_EQ does not stop the test, so this guard keeps a wrongly rejected text from
        // dereferencing an empty optional.
        if (c.ok && v) {
            EXPECT_EQ(*v, c.value) << c.text;
        }
    }
}

TEST(MyTools, SetLongAndGetLongRoundTripAndFallBackOnGarbage) {
    // Declared before the engine built from it, so it is destroyed after it.
    HeadlessServices services;
    Engine engine(services.Services());
    MemoryStore& m = services.store;
    // Too big for 32 bits, so a narrowing anywhere on the way would show.
    MyTools::SetLong(RunningContext().prefs, "big", 5000000000LL);
    MyTools::SetLong(RunningContext().prefs, "neg", -1234);
    MyTools::SetLong(RunningContext().prefs, "credit", 10000);
    EXPECT_EQ(MyTools::GetLong(RunningContext().prefs, "big", 0), 5000000000LL);
    EXPECT_EQ(MyTools::GetLong(RunningContext().prefs, "neg", 0), -1234);
    EXPECT_EQ(RunningContext().prefs.GetString("credit"), "10000");
    EXPECT_EQ(m.Saves(), 0); // SetLong does not save
    RunningContext().prefs.SetString("bad", "12x");
    // Limits the log search below to lines written from here on.
    const size_t mark = Log::Lines().size();
    EXPECT_EQ(MyTools::GetLong(RunningContext().prefs, "bad", 777), 777);
    EXPECT_TRUE(Log::Contains("\"bad\"", mark));
    // A missing key gives the caller's default, just as unparsable text does.
    EXPECT_EQ(MyTools::GetLong(RunningContext().prefs, "missing", 15880), 15880);
}

TEST(MyTools, Format00HasSeparatorsAndTwoDigits) {
    // Two digits is a minimum width: 5 is padded, 999 is left alone.
    EXPECT_EQ(MyTools::Format00(5), "05");
    EXPECT_EQ(MyTools::Format00(0), "00");
    EXPECT_EQ(MyTools::Format00(999), "999");
    EXPECT_EQ(MyTools::Format00(1234), "1,234");
    EXPECT_EQ(MyTools::Format00(1234567), "1,234,567");
    EXPECT_EQ(MyTools::Format00(-1234), "-1,234");
}
