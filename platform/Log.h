#pragma once
#include <string>
#include <string_view>
#include <vector>

// The engine log: every line goes to stderr (unless quiet) and to a buffer that tests and the
// script driver read back.
struct LogLine {
    bool error = false;
    std::string text;
};

struct Log {
    static void Info(std::string_view text);
    static void Error(std::string_view text);
    static const std::vector<LogLine>& Lines();
    static void Clear();
    static void SetEcho(bool toStderr);
    // True when some line since `from` contains `needle`.
    static bool Contains(std::string_view needle, size_t from = 0);
};
