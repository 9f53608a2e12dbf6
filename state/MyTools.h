#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Prefs;

// 64-bit integers kept in the settings store as decimal text.
struct MyTools {
    // The text under `key` parsed strictly (optional minus, digits, within 64 bits). Anything
    // else (missing, empty, spaces, trailing characters, out of range) logs an error and gives
    // `fallback`.
    static int64_t GetLong(Prefs& prefs, const std::string& key, int64_t fallback);
    // Plain decimal digits, a minus sign for negatives. Does not save the store.
    static void SetLong(Prefs& prefs, const std::string& key, int64_t value);

    static std::optional<int64_t> ParseLong(std::string_view text);
    // The number under `key`: its text parsed strictly, or an integer entry's own number (a peer
    // tool may write the credit so); nullopt when absent or not a whole number. GetLong, for the
    // jackpots, keeps an integer entry for damage.
    static std::optional<int64_t> ReadLong(Prefs& prefs, const std::string& key);
    // "0,0": thousands separators and at least two digits (5 -> "05", 1234 -> "1,234").
    static std::string Format00(int64_t value);
};
