#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// Figures that cost seconds and change only with the game's tables and rules (the exact
// enumeration, the double-up deals) are kept as small JSON files in a cache folder, each under a
// key and the build of the program that computed them. A file that is missing, unreadable, torn,
// of another key or another build, or whose figures do not match their checksums, is simply
// computed again: a cached figure is never trusted past what computed it.
class FigureCache {
  public:
    // The user's cache folder: $XDG_CACHE_HOME/slot-sim, else ~/.cache/slot-sim; none without either.
    static std::string DefaultDir();
    // This program as built: its GNU build id (any change of the code compiled in changes it),
    // else a hash of the executable's file.
    static std::string ThisBuild();
    explicit FigureCache(std::string dir, std::string build = ThisBuild())
        : dir_(std::move(dir)), build_(std::move(build)) {}

    // The figures (an object) stored under the name, if every one of them is as written by this
    // build under this key.
    std::optional<nlohmann::json> Read(const std::string& name, uint64_t key) const;
    // Written whole to a temporary file and renamed over the old one, each figure with its
    // checksum; a cache that cannot be written is skipped (the figures were computed anyway).
    void Write(const std::string& name, uint64_t key, const nlohmann::json& figures) const;

  private:
    std::string Checksum(const std::string& name, uint64_t key, const std::string& field,
                         const nlohmann::json& value) const;
    std::string dir_; // empty: no cache
    std::string build_;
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
    constexpr void Add(const std::string& text) {
        Add(static_cast<int64_t>(text.size()));
        for (char c : text) {
            hash_ ^= static_cast<uint8_t>(c);
            hash_ *= 0x100000001B3ull;
        }
    }
    constexpr uint64_t value() const { return hash_; }

  private:
    uint64_t hash_ = 0xCBF29CE484222325ull;
};
