/*
 * Builds a flat JSON object from named values. A field first passes Wants, which turns away what a
 * one-field writer has no use for, then Put, which stores it as finished JSON text in order of
 * arrival; Json joins the stored pairs. WriteAll runs the registered writers in the order they
 * were added, until the output is complete.
 */
#include "platform/StateWriter.h"
#include <cstdio>

void StateWriter::Real(std::string_view field, double v) {
    if (!Wants(field)) return;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    Put(field, buf);
}

bool StateWriter::Wants(std::string_view field) const {
    if (!single_) return true;
    // Compares without building the joined name. The sizes must add up, or prefix and field could
    // overlap: for "A.Bc", prefix "A." with field ".Bc" passes both text tests, but 2 + 3 is not
    // 4.
    return fields_.empty() && only_.size() == prefix_.size() + field.size() && only_.starts_with(prefix_) &&
           only_.ends_with(field);
}

void StateWriter::Put(std::string_view field, std::string json) {
    std::string name = prefix_ + std::string(field);
    for (auto& f : fields_)
        if (f.first == name) return; // the first writer of a name wins (the topmost live screen)
    fields_.emplace_back(std::move(name), std::move(json));
}

const std::string* StateWriter::Find(std::string_view name) const {
    for (auto& f : fields_)
        if (f.first == name) return &f.second;
    return nullptr;
}

std::string StateWriter::Json() const {
    std::string s = "{";
    for (size_t i = 0; i < fields_.size(); ++i)
        s += (i ? "," : "") + Quote(fields_[i].first) + ":" + fields_[i].second;
    return s + "}";
}

std::string StateWriter::Quote(std::string_view in) {
    std::string s = "\"";
    // Unsigned, so UTF-8 bytes from 0x80 up are copied as they are; as negative chars they would
    // pass the < 0x20 test.
    for (unsigned char c : in) {
        switch (c) {
        case '"':
            s += "\\\"";
            break;
        case '\\':
            s += "\\\\";
            break;
        case '\n':
            s += "\\n";
            break;
        case '\t':
            s += "\\t";
            break;
        case '\r':
            s += "\\r";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                s += buf;
            } else {
                s += char(c);
            }
        }
    }
    return s + "\"";
}

namespace {
std::vector<StateRegistry::Writer>& Writers() {
    // Built on the first call, so Add also works during static initialisation.
    static std::vector<StateRegistry::Writer> w;
    return w;
}
} // namespace

void StateRegistry::Add(Writer writer) {
    Writers().push_back(std::move(writer));
}
void StateRegistry::WriteAll(EngineContext& context, StateWriter& out) {
    for (auto& w : Writers())
        if (!out.Complete()) w(context, out);
}
