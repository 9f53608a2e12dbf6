#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// Figures that cost seconds and change only with the game's tables and rules (the exact
// enumeration, the double-up deals) are kept as small JSON files in a cache folder, each under a
// key. A file that is missing, unreadable, torn or of another key is simply computed again.
class FigureCache {
  public:
    // The user's cache folder: $XDG_CACHE_HOME/slot-sim, else ~/.cache/slot-sim; none without either.
    static std::string DefaultDir();
    explicit FigureCache(std::string dir) : dir_(std::move(dir)) {}

    std::optional<nlohmann::json> Read(const std::string& name, uint64_t key) const;
    // Written whole to a temporary file and renamed over the old one; a cache that cannot be
    // written is skipped (the figures were computed anyway).
    void Write(const std::string& name, uint64_t key, const nlohmann::json& figures) const;

  private:
    std::string dir_; // empty: no cache
};

// FNV-1a, for the keys: over the game's tables at compile time, and over sample answers of the
// rules at run time.
class KeyHash {
  public:
    constexpr void Add(int64_t v) {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= static_cast<uint64_t>(v >> (8 * i)) & 0xFF;
            hash_ *= 0x100000001B3ull;
        }
    }
    template <size_t N> constexpr void Add(const int32_t (&values)[N]) {
        for (int32_t v : values)
            Add(v);
    }
    constexpr uint64_t value() const { return hash_; }

  private:
    uint64_t hash_ = 0xCBF29CE484222325ull;
};
