/*
 * Reads a double from a bounded character range with strtod, first turning away or cutting short
 * the forms strtod accepts and from_chars does not.
 */
#include "platform/DecimalText.h"
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

std::from_chars_result DecimalFromChars(const char* first, const char* last, double& value) {
    const std::from_chars_result invalid{first, std::errc::invalid_argument};
    if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first))) return invalid;
    // The general format has no hexadecimal form: "0x1" reads as 0 followed by "x1".
    const char* digits = *first == '-' ? first + 1 : first;
    // For "-0x1" the value is -0.0 and the returned pointer rests on the 'x'.
    if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        value = *first == '-' ? -0.0 : 0.0;
        return {digits + 1, std::errc()};
    }
    if (digits != first &&
        (digits == last || std::isspace(static_cast<unsigned char>(*digits)) || *digits == '+'))
        return invalid;
    // strtod needs a terminating null, which the range may lack.
    const std::string copy(first, last);
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(copy.c_str(), &end);
    // The offset carries over to the caller's range: "1.5abc" uses 3 characters.
    const auto used = end - copy.c_str();
    if (used == 0) return invalid;
    if (errno == ERANGE) return {first + used, std::errc::result_out_of_range};
    value = parsed;
    return {first + used, std::errc()};
}
