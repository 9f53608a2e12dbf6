#include "app/Recorder.h"
#include "platform/Engine.h"
#include "platform/StateWriter.h"
#include "platform/Store.h"
#include "platform/Time.h"
#include <cstdio>

namespace {
const char* KeyName(Key k) {
    switch (k) {
    case Key::Space: return "space";
    case Key::Escape: return "escape";
    case Key::Enter: return "enter";
    case Key::Back: return "back";
    case Key::None: break;
    }
    return nullptr;
}
} // namespace

std::string CoordinateText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", double(v));
    return buf;
}

std::vector<std::string> SessionBeginning(uint64_t seed, const std::string& lang, const std::vector<std::string>& ads) {
    std::vector<std::string> lines = {"seed " + std::to_string(seed)};
    if (!lang.empty()) lines.push_back("lang " + lang);
    for (const auto& a : ads) lines.push_back("ads " + a);
    for (const auto& [key, e] : PlayerPrefs::Backend().All())
        lines.push_back("store-set " + key + " " + (e.isText ? StateWriter::Quote(e.text) : std::to_string(e.number)));
    return lines;
}

Recorder::Recorder(Engine& engine, const std::string& file, const std::vector<std::string>& beginning)
    : engine_(engine), out_(file), framesWritten_(Time::frameCount) {
    Line("# A recorded session: slotgame --headless --script THIS_FILE replays it.");
    for (const auto& l : beginning) Line(l);
    engine_.inputObserver = [this](const Engine::InputEvent& e) {
        switch (e.kind) {
        case Engine::InputEvent::Down: Line("press " + CoordinateText(e.point.x) + " " + CoordinateText(e.point.y)); break;
        case Engine::InputEvent::Up: Line("release " + CoordinateText(e.point.x) + " " + CoordinateText(e.point.y)); break;
        case Engine::InputEvent::KeyPress:
            if (const char* k = KeyName(e.key)) Line(std::string("key ") + k);
            break;
        case Engine::InputEvent::Click:
            if (e.button && e.button->gameObject) Line("click " + e.button->gameObject->Path());
            break;
        }
    };
}

Recorder::~Recorder() {
    engine_.inputObserver = nullptr;
    Line("");  // the frames after the last input, so the replay ends where the session did
}

void Recorder::Command(const std::string& line) { Line(line); }

void Recorder::Line(const std::string& line) {
    if (!out_) return;
    if (Time::frameCount > framesWritten_) out_ << "frames " << (Time::frameCount - framesWritten_) << "\n";
    framesWritten_ = Time::frameCount;
    if (!line.empty()) out_ << line << "\n";
    out_.flush();
}
