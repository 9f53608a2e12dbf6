#pragma once
#include <string>
#include <string_view>

// A picture by name ("symbols/sym_3"). Names are interned once; drawing uses the id.
struct Sprite {
    int id = -1;
    bool valid() const { return id >= 0; }
    bool operator==(const Sprite&) const = default;
    const std::string& name() const;
    static Sprite Named(std::string_view name);
    static int Count();
};
