#include "app/Recorder.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/StateWriter.h"
#include "platform/Store.h"
#include <algorithm>
#include <cstdio>

namespace {
// The script driver's name of a key ("space", "up", ...), nullptr for none.
const char* KeyName(Key k) {
    const size_t i = size_t(k);
    return i > 0 && i < std::size(KeyNames) ? KeyNames[i] : nullptr;
}
} // namespace

std::string CoordinateText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", double(v));
    return buf;
}

std::vector<std::string> SessionBeginning(EngineContext& context, uint64_t seed, const std::string& lang,
                                          const std::vector<std::string>& ads) {
    std::vector<std::string> lines = {"seed " + std::to_string(seed)};
    if (!lang.empty()) lines.push_back("lang " + lang);
    for (const auto& a : ads)
        lines.push_back("ads " + a);
    for (const auto& [key, e] : context.prefs.Backend().All())
        lines.push_back("store-set " + key + " " +
                        (e.isText ? StateWriter::Quote(e.text) : std::to_string(e.number)));
    return lines;
}

Recorder::Recorder(Engine& engine, const std::string& file, const std::vector<std::string>& beginning,
                   bool appEvents)
    : engine_(engine), out_(file), framesWritten_(engine_.context().clock.frameCount) {
    Line("# A recorded session: slotgame --headless --script THIS_FILE replays it.",
         engine_.context().clock.frameCount);
    for (const auto& l : beginning)
        Line(l, engine_.context().clock.frameCount);
    // The window hands the notice to the frame it starts, ahead of that frame's work: in the
    // script it comes before that frame.
    if (appEvents)
        appListener_ = engine_.context().device.AddAppStateListener([this](bool foreground) {
            Line(foreground ? "app foreground" : "app background", engine_.context().clock.frameCount - 1);
        });
    engine_.inputObserver = [this](const Engine::InputEvent& e) {
        const int64_t now = engine_.context().clock.frameCount;
        switch (e.kind) {
        case Engine::InputEvent::Down:
            Line("press " + CoordinateText(e.point.x) + " " + CoordinateText(e.point.y), now);
            break;
        case Engine::InputEvent::Up:
            Line("release " + CoordinateText(e.point.x) + " " + CoordinateText(e.point.y), now);
            break;
        case Engine::InputEvent::KeyPress:
            if (const char* k = KeyName(e.key)) Line(std::string("key ") + k, now);
            break;
        case Engine::InputEvent::Click:
            if (e.button && e.button->gameObject) Line("click " + e.button->gameObject->Path(), now);
            break;
        }
    };
}

Recorder::~Recorder() {
    engine_.inputObserver = nullptr;
    if (appListener_ >= 0) engine_.context().device.RemoveAppStateListener(appListener_);
    Line("",
         engine_.context()
             .clock.frameCount); // the frames after the last input, so the replay ends where the session did
}

void Recorder::Command(const std::string& line) {
    Line(line, engine_.context().clock.frameCount);
}

void Recorder::Line(const std::string& line, int64_t framesBefore) {
    if (!out_) return;
    if (framesBefore > framesWritten_) out_ << "frames " << (framesBefore - framesWritten_) << "\n";
    framesWritten_ = std::max(framesWritten_, framesBefore);
    if (!line.empty()) out_ << line << "\n";
    out_.flush();
}
