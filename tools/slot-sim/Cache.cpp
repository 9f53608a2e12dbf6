/*
 * Keeps computed figures on disk, one JSON file per name, and hands them back only when nothing
 * they depend on has changed. Write wraps each figure with a checksum and stores the set beside
 * its key and build; Read checks those same parts and gives nothing at the first mismatch, so the
 * caller computes again. The build text comes from the running program itself, from its linker
 * note or else a hash of its file. With an empty folder both Read and Write do nothing.
 */
#include "Cache.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <elf.h>
#include <filesystem>
#include <fstream>
#include <link.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Sixteen hex digits padded with zeros, plus the terminator: 255 gives 00000000000000ff.
std::string KeyText(uint64_t key) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(key));
    return text;
}

// The GNU build id note of the main program, as hex; empty when it was linked without one.
int FindBuildId(dl_phdr_info* info, size_t, void* out) {
    // Digits are appended, so the caller's string must start empty.
    auto& id = *static_cast<std::string*>(out);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_NOTE) continue;
        // The loader hands the program's load address as an integer; the note lies at that
        // address plus its segment's offset, so the cast is the only way to it.
        const char* at = reinterpret_cast<const char*>( // NOLINT(performance-no-int-to-ptr)
            info->dlpi_addr + segment.p_vaddr);
        const char* end = at + segment.p_memsz;
        while (at + sizeof(ElfW(Nhdr)) <= end) {
            ElfW(Nhdr) note;
            std::memcpy(&note, at, sizeof note);
            const char* name = at + sizeof note;
            // Name and descriptor are each padded to a multiple of 4 bytes: a 5-byte name takes (5
            // + 3) & ~3 = 8.
            const char* desc = name + ((note.n_namesz + 3) & ~3u);
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0 &&
                desc + note.n_descsz <= end) {
                char hex[3];
                for (unsigned k = 0; k < note.n_descsz; ++k) {
                    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(desc[k]));
                    id += hex;
                }
                return 1;
            }
            at = desc + ((note.n_descsz + 3) & ~3u);
        }
    }
    return 1; // the first object listed is the main program: look no further
}

std::string HashOfExecutable() {
    std::ifstream in("/proc/self/exe", std::ios::binary);
    KeyHash h;
    char buffer[1 << 16];
    // The last read can fall short and fail with bytes still in the buffer, so gcount decides
    // whether they are hashed. KeyHash also mixes in the length of each piece, so another buffer
    // size would give another id.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        h.Add(std::string(buffer, static_cast<size_t>(in.gcount())));
        if (!in) break;
    }
    return "file-" + KeyText(h.value());
}
} // namespace

std::string FigureCache::DefaultDir() {
    // A variable set to nothing counts as unset.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::string(xdg) + "/slot-sim";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.cache/slot-sim";
    return "";
}

std::string FigureCache::ThisBuild() {
    std::string id;
    dl_iterate_phdr(FindBuildId, &id);
    // The prefixes keep the two kinds of id from ever being equal.
    return id.empty() ? HashOfExecutable() : "gnu-" + id;
}

// Build, name, key and field go in with the value, so a figure moved to another field or file no
// longer matches. The value is hashed as its dumped text, so it must dump the same after Read has
// parsed it.
std::string FigureCache::Checksum(const std::string& name, uint64_t key, const std::string& field,
                                  const nlohmann::json& value) const {
    KeyHash h;
    h.Add(build_);
    h.Add(name);
    h.Add(static_cast<int64_t>(key));
    h.Add(field);
    h.Add(value.dump());
    return KeyText(h.value());
}

std::optional<nlohmann::json> FigureCache::Read(const std::string& name, uint64_t key) const {
    if (dir_.empty()) return std::nullopt;
    std::ifstream in(dir_ + "/" + name + ".json");
    if (!in) return std::nullopt;
    // Parsed without exceptions: broken text comes back as a discarded value.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    const auto stored = j.find("key"), build = j.find("build"), figures = j.find("figures");
    if (stored == j.end() || !stored->is_string() || stored->get<std::string>() != KeyText(key))
        return std::nullopt;
    if (build == j.end() || !build->is_string() || build->get<std::string>() != build_) return std::nullopt;
    if (figures == j.end() || !figures->is_object()) return std::nullopt;
    // An object from the start, so a stored set without figures reads as {} and not as null.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [field, entry] : figures->items()) {
        // Indexing a const object by a missing key is undefined, so both are tested first. One bad
        // entry rejects the whole file.
        if (!entry.is_object() || !entry.contains("value") || !entry.contains("checksum"))
            return std::nullopt;
        const nlohmann::json& sum = entry["checksum"];
        if (!sum.is_string() || sum.get<std::string>() != Checksum(name, key, field, entry["value"]))
            return std::nullopt;
        out[field] = entry["value"];
    }
    return out;
}

void FigureCache::Write(const std::string& name, uint64_t key, const nlohmann::json& figures) const {
    if (dir_.empty()) return;
    nlohmann::json stored = nlohmann::json::object();
    for (const auto& [field, value] : figures.items())
        stored[field] = {{"value", value}, {"checksum", Checksum(name, key, field, value)}};
    std::error_code error;
    fs::create_directories(dir_, error);
    // The process id keeps two running programs off each other's temporary file, and the shared
    // folder keeps the rename within one directory.
    const std::string path = dir_ + "/" + name + ".json",
                      temp = path + "." + std::to_string(getpid()) + ".tmp";
    {
        std::ofstream out(temp);
        out << nlohmann::json{{"key", KeyText(key)}, {"build", build_}, {"figures", stored}}.dump() << "\n";
        // Flushed before the rename so that a failed write never replaces the old file; a file
        // that did not open ends here too.
        if (!out.flush()) {
            fs::remove(temp, error);
            return;
        }
    }
    fs::rename(temp, path, error);
    if (error) fs::remove(temp, error);
}
