#include "Cache.h"
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
std::string KeyText(uint64_t key) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(key));
    return text;
}
} // namespace

std::string FigureCache::DefaultDir() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::string(xdg) + "/slot-sim";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.cache/slot-sim";
    return "";
}

std::optional<nlohmann::json> FigureCache::Read(const std::string& name, uint64_t key) const {
    if (dir_.empty()) return std::nullopt;
    std::ifstream in(dir_ + "/" + name + ".json");
    if (!in) return std::nullopt;
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("figures")) return std::nullopt;
    const auto stored = j.find("key");
    if (stored == j.end() || !stored->is_string() || stored->get<std::string>() != KeyText(key))
        return std::nullopt;
    return j["figures"];
}

void FigureCache::Write(const std::string& name, uint64_t key, const nlohmann::json& figures) const {
    if (dir_.empty()) return;
    std::error_code error;
    fs::create_directories(dir_, error);
    const std::string path = dir_ + "/" + name + ".json",
                      temp = path + "." + std::to_string(getpid()) + ".tmp";
    {
        std::ofstream out(temp);
        out << nlohmann::json{{"key", KeyText(key)}, {"figures", figures}}.dump() << "\n";
        if (!out.flush()) {
            fs::remove(temp, error);
            return;
        }
    }
    fs::rename(temp, path, error);
    if (error) fs::remove(temp, error);
}
