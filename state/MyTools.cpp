/*
 * Moves 64-bit amounts between the settings store and decimal text, and formats them for display.
 * Both readers rest on one strict parser: GetLong replaces a bad text with the caller's fallback,
 * while ReadLong returns nullopt and leaves the decision to its caller.
 */
#include "state/MyTools.h"
#include "platform/Log.h"
#include "platform/Store.h"
#include <charconv>

std::optional<int64_t> MyTools::ParseLong(std::string_view text) {
    if (text.empty() || text.front() == '+') return std::nullopt;
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so "12a" yields 12 with no error; the
    // end check rejects it.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int64_t> MyTools::ReadLong(Prefs& prefs, const std::string& key) {
    const auto entry = prefs.Backend().Get(key);
    if (!entry) return std::nullopt;
    return entry->isText ? ParseLong(entry->text) : std::optional<int64_t>(entry->number);
}

int64_t MyTools::GetLong(Prefs& prefs, const std::string& key, int64_t fallback) {
    const std::string text = prefs.GetString(key);
    if (auto v = ParseLong(text)) return *v;
    Log::Error("MyTools.GetLong: \"" + key + "\" holds \"" + text + "\", not a whole number; using " +
               std::to_string(fallback));
    return fallback;
}

void MyTools::SetLong(Prefs& prefs, const std::string& key, int64_t value) {
    prefs.SetString(key, std::to_string(value));
}

std::string MyTools::Format00(int64_t value) {
    const bool negative = value < 0;
    std::string digits = std::to_string(value);
    if (negative) digits.erase(0, 1);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // Counts the digits left, this one included: 1234 gets its comma at i = 1, with 3 left.
        if (i && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}
