#pragma once
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

// The engine log: every line goes to stderr (unless quiet) and to a buffer that tests and the
// script driver read back. The buffer keeps the session's last lines only, so a long visit does
// not grow the memory.
struct LogLine {
    bool error = false;
    std::string text;
};

// The lines kept. Indices count every line written since the start (or the last Clear), so the
// size() taken as a mark before an action still names the first line the action wrote, for as
// long as that line is kept; lines before first() are gone.
class LogTail {
  public:
    size_t size() const { return first_ + lines_.size(); } // lines written so far
    size_t first() const { return first_; }                // the index of the oldest line kept
    const LogLine& operator[](size_t index) const { return lines_[index - first_]; }
    const LogLine& back() const { return lines_.back(); }
    std::deque<LogLine>::const_iterator begin() const { return lines_.begin(); }
    std::deque<LogLine>::const_iterator end() const { return lines_.end(); }

    void Push(LogLine line, size_t keep);
    void Clear();

  private:
    std::deque<LogLine> lines_;
    size_t first_ = 0;
};

struct Log {
    // What the buffer keeps: the last lines, each cut to a length (stderr gets them whole).
    static constexpr size_t TailLines = 1000;
    static constexpr size_t LineBytes = 1024;

    static void Info(std::string_view text);
    static void Error(std::string_view text);
    static const LogTail& Lines();
    // The lines written since `mark` (a Lines().size() taken earlier) that are still kept.
    static std::vector<LogLine> Since(size_t mark);
    static void Clear();
    static void SetEcho(bool toStderr);
    // True when some line since `from` contains `needle`.
    static bool Contains(std::string_view needle, size_t from = 0);
};
