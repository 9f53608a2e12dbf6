/*
 * Interns names in one shared table, where an id is the name's index in byId and ids maps back.
 */
#include "platform/Sprite.h"
#include <unordered_map>
#include <vector>

namespace {
struct Names {
    std::vector<std::string> byId;
    std::unordered_map<std::string, int> ids;
};
Names& Table() {
    static Names t;
    return t;
}
} // namespace

// An id outside the table gives an empty string; other references hold only until Named adds a
// name.
const std::string& Sprite::name() const {
    static const std::string none;
    return id >= 0 && id < int(Table().byId.size()) ? Table().byId[id] : none;
}

Sprite Sprite::Named(std::string_view name) {
    auto& t = Table();
    auto it = t.ids.find(std::string(name));
    if (it != t.ids.end()) return Sprite{it->second};
    const int id = int(t.byId.size());
    t.byId.emplace_back(name);
    t.ids.emplace(std::string(name), id);
    return Sprite{id};
}

int Sprite::Count() {
    return int(Table().byId.size());
}
