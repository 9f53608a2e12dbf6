#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class EngineContext;

// Collects named fields as JSON values for the script driver's `state` command. Names are
// "Record.Field"; values are JSON text (numbers as digits, strings quoted, arrays [1,0,...]).
class StateWriter {
  public:
    StateWriter() = default;
    // Keeps only the field named `only` (its first writer), so a lookup of one field formats no other.
    explicit StateWriter(std::string_view only) : only_(only), single_(true) {}

    void Begin(std::string_view record) { prefix_ = std::string(record) + "."; }
    void Int(std::string_view field, int64_t v) {
        if (Wants(field)) Put(field, std::to_string(v));
    }
    void Bool(std::string_view field, bool v) {
        if (Wants(field)) Put(field, v ? "true" : "false");
    }
    void Real(std::string_view field, double v);
    void Str(std::string_view field, std::string_view v) {
        if (Wants(field)) Put(field, Quote(v));
    }
    template <class T> void Ints(std::string_view field, const T* v, size_t n) {
        if (!Wants(field)) return;
        std::string s = "[";
        for (size_t i = 0; i < n; ++i)
            s += (i ? "," : "") + std::to_string(v[i]);
        Put(field, s + "]");
    }
    void Raw(std::string_view field, std::string json) {
        if (Wants(field)) Put(field, std::move(json));
    }
    // False when this writer would drop the field: a one-field writer that has it or is not after it.
    bool Wants(std::string_view field) const;
    bool Complete() const { return single_ && !fields_.empty(); }

    const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }
    const std::string* Find(std::string_view name) const;
    std::string Json() const;
    static std::string Quote(std::string_view s);

  private:
    void Put(std::string_view field, std::string json);
    std::string prefix_;
    std::string only_;
    bool single_ = false;
    std::vector<std::pair<std::string, std::string>> fields_;
};

// Each record registers a writer once; the driver calls them all on its engine's records, then
// every live component's WriteState.
struct StateRegistry {
    using Writer = std::function<void(EngineContext&, StateWriter&)>;
    static void Add(Writer writer);
    static void WriteAll(EngineContext& context, StateWriter& out);
};
