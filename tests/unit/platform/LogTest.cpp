// The engine log's buffer keeps the session's last lines, each cut to a bounded length; a mark
// taken before an action still finds what the action wrote.
#include "platform/Log.h"
#include <gtest/gtest.h>

namespace {
class LogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
    }
    void TearDown() override { Log::SetEcho(true); }
};
} // namespace

TEST_F(LogTest, KeepsTheLastLinesAndMarksStayValid) {
    const size_t extra = 250;
    for (size_t i = 0; i < Log::TailLines + extra; ++i)
        Log::Info("line " + std::to_string(i));
    const LogTail& lines = Log::Lines();
    EXPECT_EQ(lines.size(), Log::TailLines + extra); // every line counts towards the marks
    EXPECT_EQ(lines.first(), extra);
    EXPECT_EQ(size_t(std::distance(lines.begin(), lines.end())), Log::TailLines);
    EXPECT_EQ(lines[extra].text, "line " + std::to_string(extra));
    EXPECT_EQ(lines.back().text, "line " + std::to_string(Log::TailLines + extra - 1));
    EXPECT_FALSE(Log::Contains("line 249")); // gone
    EXPECT_TRUE(Log::Contains("line 250", 0));

    const size_t mark = lines.size();
    Log::Error("after the mark");
    const auto since = Log::Since(mark);
    ASSERT_EQ(since.size(), 1u);
    EXPECT_TRUE(since[0].error);
    EXPECT_EQ(since[0].text, "after the mark");
    EXPECT_FALSE(Log::Contains("line 300", mark));
    EXPECT_EQ(Log::Since(0).size(), Log::TailLines); // a mark older than the tail gives what is kept
}

TEST_F(LogTest, ALongLineIsKeptCutAtACharacter) {
    struct Case {
        std::string text;
        size_t kept; // bytes of it kept
    } cases[] = {
        {std::string(Log::LineBytes, 'a'), Log::LineBytes},
        {std::string(Log::LineBytes - 1, 'a') + "\xe4\xb8\xad", Log::LineBytes - 1}, // a 3-byte character
        {std::string(5 * Log::LineBytes, 'b'), Log::LineBytes},
    };
    for (const auto& c : cases) {
        Log::Info(c.text);
        const std::string& kept = Log::Lines().back().text;
        EXPECT_EQ(kept.substr(0, c.kept), c.text.substr(0, c.kept));
        EXPECT_EQ(kept.size(), c.kept == c.text.size() ? c.kept : c.kept + 3) << kept.size();
    }
}
