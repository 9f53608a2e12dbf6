/*
 * Writes a flow change to the log, with an error line after it for an unknown target.
 */
#include "platform/Flow.h"
#include "platform/Log.h"

void LogFlowChange(std::string_view prefix, std::string_view from, std::string_view to, bool known) {
    std::string line(prefix);
    line.append(from).append("-->").append(to);
    Log::Info(line);
    if (!known) Log::Error(std::string(prefix) + "no such state: \"" + std::string(to) + "\"");
}
