#include "app/Recorder.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/StateWriter.h"
#include "platform/Store.h"
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {
// The script driver's name of a key ("space", "up", ...), nullptr for none.
const char* KeyName(Key k) {
    const size_t i = size_t(k);
    return i > 0 && i < std::size(KeyNames) ? KeyNames[i] : nullptr;
}

// A word the tokenizer reads back unquoted: printable ASCII (or UTF-8) with no blank, quote,
// backslash, and not starting a comment.
bool IsPlainWord(std::string_view text) {
    if (text.empty() || text.front() == '#') return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u != 0x7F && c != '"' && c != '\\';
    });
}
} // namespace

std::string CoordinateText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", double(v));
    return buf;
}

std::string ScriptWord(std::string_view text) {
    return IsPlainWord(text) ? std::string(text) : StateWriter::Quote(text);
}

std::vector<std::string> SessionBeginning(EngineContext& context, const std::string& lang,
                                          const std::vector<std::string>& ads) {
    std::vector<std::string> lines = {"seed " + std::to_string(context.outcome.seed()) + " " +
                                      std::to_string(context.cosmetic.seed())};
    if (!lang.empty()) lines.push_back("lang " + ScriptWord(lang));
    for (const auto& a : ads)
        lines.push_back("ads " + ScriptWord(a));
    for (const auto& [key, e] : context.prefs.Backend().All())
        lines.push_back("store-set " + ScriptWord(key) + " " +
                        (e.isText ? StateWriter::Quote(e.text) : std::to_string(e.number)));
    return lines;
}

Recorder::Recorder(Engine& engine, const std::string& file, const std::vector<std::string>& beginning,
                   bool appEvents)
    : engine_(engine), fd_(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)),
      framesWritten_(engine_.context().clock.frameCount) {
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
            if (e.button && e.button->gameObject)
                Line("click " + ScriptWord(e.button->gameObject->Path()), now);
            break;
        }
    };
    engine_.frameObserver = [this] { FramesSoFar(); };
}

Recorder::~Recorder() {
    engine_.inputObserver = nullptr;
    engine_.frameObserver = nullptr;
    if (appListener_ >= 0) engine_.context().device.RemoveAppStateListener(appListener_);
    // The frames after the last input, so the replay ends where the session did.
    Line("", engine_.context().clock.frameCount);
    if (fd_ >= 0) ::close(fd_);
}

void Recorder::Command(const std::string& line) {
    Line(line, engine_.context().clock.frameCount);
}

void Recorder::Line(const std::string& line, int64_t framesBefore) {
    std::string text;
    if (framesBefore > framesWritten_)
        text = "frames " + std::to_string(framesBefore - framesWritten_) + "\n";
    framesWritten_ = std::max(framesWritten_, framesBefore);
    if (!line.empty()) text += line + "\n";
    WriteAt(text, end_);
    end_ += int64_t(text.size());
    // What lay past this line was a "frames" line it now accounts for.
    if (fd_ >= 0 && ::ftruncate(fd_, off_t(end_)) != 0) failed_ = true;
}

void Recorder::FramesSoFar() {
    const int64_t frames = engine_.context().clock.frameCount - framesWritten_;
    // The count only grows until the next line, so each write covers the one before it.
    if (frames > 0) WriteAt("frames " + std::to_string(frames) + "\n", end_);
}

void Recorder::WriteAt(const std::string& text, int64_t offset) {
    if (fd_ < 0 || failed_ || text.empty()) return;
    if (::pwrite(fd_, text.data(), text.size(), off_t(offset)) != ssize_t(text.size())) {
        std::fprintf(stderr, "slotgame: the recording stopped: it cannot be written\n");
        failed_ = true;
    }
}
