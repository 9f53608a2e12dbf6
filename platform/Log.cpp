#include "platform/Log.h"
#include <cstdio>

namespace {
struct LogState {
    std::vector<LogLine> lines;
    bool echo = true;
};
LogState& State() {
    static LogState s;
    return s;
}
void Append(bool error, std::string_view text) {
    auto& s = State();
    s.lines.push_back({error, std::string(text)});
    if (s.echo) std::fprintf(stderr, "%s%.*s\n", error ? "[error] " : "", int(text.size()), text.data());
}
} // namespace

void Log::Info(std::string_view text) {
    Append(false, text);
}
void Log::Error(std::string_view text) {
    Append(true, text);
}
const std::vector<LogLine>& Log::Lines() {
    return State().lines;
}
void Log::Clear() {
    State().lines.clear();
}
void Log::SetEcho(bool toStderr) {
    State().echo = toStderr;
}
bool Log::Contains(std::string_view needle, size_t from) {
    const auto& lines = State().lines;
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i].text.find(needle) != std::string::npos) return true;
    return false;
}
