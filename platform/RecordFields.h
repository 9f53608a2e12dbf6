#pragma once
// One field table per record: the record lists its fields once, as (name, member) pairs in the
// order `state` shows them, and that table writes the record into `state` and lets the tests
// visit every field. A fresh record (value-initialised from its declaration) is its reset.
#include "platform/EngineContext.h"
#include "platform/StateWriter.h"
#include <cstddef>
#include <string>
#include <tuple>
#include <type_traits>

// A field of the record's instance.
template <class R, class M> struct RecordField {
    const char* name;
    M R::*member;
    const M& Of(const R& r) const { return r.*member; }
    M& Of(R& r) const { return r.*member; }
};
// A class-wide constant table shown beside the fields (a pay table).
template <class T> struct RecordConstant {
    const char* name;
    const T* value;
};

template <class R, class M> constexpr RecordField<R, M> Field(const char* name, M R::*member) {
    return {name, member};
}
template <class T> constexpr RecordConstant<T> Constant(const char* name, const T& value) {
    return {name, &value};
}

namespace record_fields {
template <class V> void Write(StateWriter& w, const char* name, const V& v) {
    if constexpr (requires { v.name(); }) {
        w.Str(name, v.name()); // a flow state shows its name
    } else if constexpr (std::is_same_v<V, bool>) {
        w.Bool(name, v);
    } else if constexpr (std::is_integral_v<V>) {
        w.Int(name, v);
    } else if constexpr (std::is_same_v<V, std::string>) {
        w.Str(name, v);
    } else if constexpr (std::is_pointer_v<V>) {
        w.Bool(name, v != nullptr); // whether it is there
    } else if constexpr (std::rank_v<V> == 1) {
        w.Ints(name, v, std::extent_v<V>);
    } else {
        static_assert(std::rank_v<V> == 2, "a field of a kind `state` cannot show");
        std::string json = "[";
        for (size_t i = 0; i < std::extent_v<V, 0>; ++i) {
            json += i ? ",[" : "[";
            for (size_t j = 0; j < std::extent_v<V, 1>; ++j)
                json += (j ? "," : "") + std::to_string(v[i][j]);
            json += "]";
        }
        w.Raw(name, json + "]");
    }
}
template <class R, class M> void WriteOne(StateWriter& w, const R& r, const RecordField<R, M>& f) {
    Write(w, f.name, f.Of(r));
}
template <class R, class T> void WriteOne(StateWriter& w, const R&, const RecordConstant<T>& c) {
    Write(w, c.name, *c.value);
}
} // namespace record_fields

// Writes every field of the table under "`name`.Field".
template <class R> void WriteRecord(StateWriter& w, const char* name, const R& r) {
    w.Begin(name);
    std::apply([&](const auto&... f) { (record_fields::WriteOne(w, r, f), ...); }, R::Fields());
}

// Registers the record's `state` writer: this engine's instance, under its name.
template <class R> bool RegisterRecordState(const char* name) {
    StateRegistry::Add(
        [name](EngineContext& context, StateWriter& w) { WriteRecord(w, name, context.session.Get<R>()); });
    return true;
}
