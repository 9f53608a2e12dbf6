#pragma once
#include <cstddef>
#include <iosfwd>
#include <string>

// Reads text files a line at a time with a bound on a line's length, so a file with no line
// breaks (a device, a binary, a runaway writer) is refused instead of read into memory whole.
namespace TextLines {
// The longest line a script or an ad settings file may hold, in bytes, without its line break.
constexpr size_t MaxLineBytes = 64 * 1024;

enum class Read { Line, End, TooLong };
// The next line into `line`, without its "\n". A last line without a break is a line. TooLong
// leaves `line` holding the first `maxBytes` bytes and stops reading there.
Read Next(std::istream& in, std::string& line, size_t maxBytes = MaxLineBytes);
// The error text for a line that went past the bound.
std::string TooLongError(size_t maxBytes = MaxLineBytes);
} // namespace TextLines
