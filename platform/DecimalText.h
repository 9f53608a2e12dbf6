#pragma once
#include <charconv>

// std::from_chars for a double, as the standard defines it (no leading '+' or space, no "0x"
// prefix, ERANGE leaves the value alone), for the standard libraries that lack it (the web
// build's). It reads a bounded copy with strtod, so only [first, last) is ever looked at.
std::from_chars_result DecimalFromChars(const char* first, const char* last, double& value);
