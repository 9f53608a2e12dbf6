/*
 * Keeps one log for the whole process, made on first use, and echoes each line to stderr. Both
 * levels go through Append, which shortens the kept copy only. Readers address lines by running
 * index, which Push keeps valid while it drops the oldest lines.
 */
#include "platform/Log.h"
#include <algorithm>
#include <cstdio>

namespace {
struct LogState {
    LogTail lines;
    bool echo = true;
};
LogState& State() {
    static LogState s;
    return s;
}
// The text cut to at most `bytes`, at the start of a UTF-8 character.
std::string Cut(std::string_view text, size_t bytes) {
    if (text.size() <= bytes) return std::string(text);
    size_t end = bytes;
    // Bytes of the form 10xxxxxx continue a character. If a three-byte one starts at 1023, a cut
    // at 1024 backs up to 1023. The dots are added on top of the limit.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return std::string(text.substr(0, end)) + "...";
}
void Append(bool error, std::string_view text) {
    auto& s = State();
    s.lines.Push({error, Cut(text, Log::LineBytes)}, Log::TailLines);
    if (s.echo) std::fprintf(stderr, "%s%.*s\n", error ? "[error] " : "", int(text.size()), text.data());
}
} // namespace

void LogTail::Push(LogLine line, size_t keep) {
    lines_.push_back(std::move(line));
    while (lines_.size() > keep) {
        lines_.pop_front();
        ++first_;
    }
}

void LogTail::Clear() {
    lines_.clear();
    // Numbering restarts, so marks taken before a Clear no longer fit.
    first_ = 0;
}

void Log::Info(std::string_view text) {
    Append(false, text);
}
void Log::Error(std::string_view text) {
    Append(true, text);
}
const LogTail& Log::Lines() {
    return State().lines;
}
std::vector<LogLine> Log::Since(size_t mark) {
    const LogTail& lines = State().lines;
    std::vector<LogLine> out;
    // A mark older than the kept lines is raised to the oldest one, since operator[] does not
    // check its index.
    for (size_t i = std::max(mark, lines.first()); i < lines.size(); ++i)
        out.push_back(lines[i]);
    return out;
}
void Log::Clear() {
    State().lines.Clear();
}
void Log::SetEcho(bool toStderr) {
    State().echo = toStderr;
}
bool Log::Contains(std::string_view needle, size_t from) {
    const LogTail& lines = State().lines;
    for (size_t i = std::max(from, lines.first()); i < lines.size(); ++i)
        if (lines[i].text.find(needle) != std::string::npos) return true;
    return false;
}
