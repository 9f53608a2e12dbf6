#include "app/ScriptDriver.h"
#include "app/Monkey.h"
#include "app/Options.h"
#include "app/Recorder.h"
#include "app/SoakChecks.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "platform/ScriptCommands.h"
#include "platform/StateWriter.h"
#include "platform/Store.h"
#include "platform/sdl/SdlBackend.h"
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
bool ParseInt(const std::string& s, long long& v) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size();
}
bool ParseDouble(const std::string& s, double& v) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(v);
}
std::string EntryText(const ISettingsStore::Entry& e) { return e.isText ? e.text : std::to_string(e.number); }
std::string EntryJson(const ISettingsStore::Entry& e) {
    return e.isText ? StateWriter::Quote(e.text) : std::to_string(e.number);
}
std::string StripSpaces(std::string s) {
    std::string out;
    bool inString = false;
    for (char c : s) {
        if (c == '"') inString = !inString;
        if (inString || (c != ' ' && c != '\t')) out += c;
    }
    return out;
}
// The JSON value of one field of the state object, or false when the field is absent.
bool StateField(const std::string& json, const std::string& name, std::string& value) {
    const std::string key = StateWriter::Quote(name) + ":";
    const size_t at = json.find(key);
    if (at == std::string::npos) return false;
    size_t end = at + key.size();
    int depth = 0;
    bool inString = false;
    for (; end < json.size(); ++end) {
        const char c = json[end];
        if (inString) {
            if (c == '\\') ++end;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[') ++depth;
        else if (c == ']') --depth;
        else if ((c == ',' || c == '}') && depth == 0) break;
    }
    value = json.substr(at + key.size(), end - at - key.size());
    return true;
}
std::string WantedJson(const ScriptDriver::Token& t) { return t.quoted ? StateWriter::Quote(t.text) : StripSpaces(t.text); }
} // namespace

ScriptDriver::ScriptDriver(Engine& engine, const Options& options, std::ostream& out, std::ostream& err)
    : shrinkSeconds(options.shrinkSeconds), progress(options.progress), engine_(engine), options_(options), out_(out),
      err_(err), frameSeconds_(1.0 / options.fps) {
    shotEvery_ = options.screenshotEvery;
    shotDir_ = options.screenshotDir;
    beginning_ = SessionBeginning(options.seedGiven ? options.seed : 1, options.lang, options.ads);
    if (!options.record.empty()) {
        recorder_ = std::make_unique<Recorder>(engine_, options.record, beginning_);
        if (!recorder_->ok()) err_ << "slotgame: cannot write " << options.record << "\n";
    }
    // A driver started on an engine that has already run (the web page's) goes on from its clock.
    if (engine.clock() > 0) frameIndex_ = long(std::ceil(engine.clock() / frameSeconds_));
}

ScriptDriver::~ScriptDriver() = default;

bool ScriptDriver::Tokenize(const std::string& line, std::vector<Token>& out, std::string& error) {
    out.clear();
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        Token t;
        if (line[i] == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size()) {
                    char n = line[i++];
                    c = n == 'n' ? '\n' : n == 't' ? '\t' : n;
                }
                t.text += c;
            }
            if (!closed) {
                error = "a quoted text is not closed";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') t.text += line[i++];
        }
        out.push_back(std::move(t));
    }
    return true;
}

int ScriptDriver::Run(std::istream& script) {
    std::string line;
    int number = 0;
    std::vector<Token> words;
    while (std::getline(script, line)) {
        ++number;
        std::string error;
        if (!Tokenize(line, words, error)) {
        } else if (words.empty()) {
            continue;
        } else {
            error = Execute(words);
            history_.push_back(line);
        }
        if (!error.empty()) {
            err_ << "script line " << number << ": " << line << "\n  " << error << std::endl;
            return 1;
        }
        if (RunningContext().device.quitRequested()) break;
    }
    return 0;
}

std::string ScriptDriver::StepFrame() {
    // Engine time is the frame number over the rate, so it never drifts by accumulated rounding.
    engine_.Frame(double(++frameIndex_) * frameSeconds_);
    if (shotEvery_ > 0 && RunningContext().clock.frameCount % shotEvery_ == 0) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06ld.png", shotIndex_++);
        std::error_code ec;
        std::filesystem::create_directories(shotDir_, ec);
        if (auto e = Screenshot((std::filesystem::path(shotDir_) / name).string()); !e.empty()) return e;
    }
    if (!RunningContext().outcome.QueueError().empty()) {
        std::string e = "rng: " + RunningContext().outcome.QueueError();
        RunningContext().outcome.ClearQueueError();
        return e;
    }
    if (checks_)
        for (const auto& f : checks_->AfterFrame())
            return std::string("soak check [") + SoakChecks::Name(f.kind) + "] failed at frame " +
                   std::to_string(frameIndex_ + 1) + ": " + f.what;
    return "";
}

bool ScriptDriver::ReplayFails(const std::string& script, const std::string& tag, const std::string& what) {
    char dir[] = "/tmp/slotgame-replay-XXXXXX";
    if (!mkdtemp(dir)) return false;
    const std::string base = dir;
    { std::ofstream(base + "/replay.script") << script; }
    std::vector<std::string> args = {replayProgram, "--headless", "--quiet", "--script", base + "/replay.script",
                                     "--store", base + "/store.db"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, (base + "/err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    int status = 0;
    const bool ran = posix_spawn(&pid, replayProgram.c_str(), &io, nullptr, argv.data(), environ) == 0 &&
                     waitpid(pid, &status, 0) == pid;
    posix_spawn_file_actions_destroy(&io);
    std::ifstream in(base + "/err.txt");
    const std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::error_code ec;
    std::filesystem::remove_all(base, ec);
    return ran && WIFEXITED(status) && WEXITSTATUS(status) != 0 && err.find(tag) != std::string::npos &&
           err.find(what) != std::string::npos;
}

std::string ScriptDriver::RunMonkey(long frames, uint64_t seed) {
    Monkey::Host host;
    host.execute = [this](const std::string& line) {
        std::vector<Token> words;
        std::string error;
        if (!Tokenize(line, words, error)) return error;
        return Execute(words);
    };
    host.frame = [this] { return StepFrame(); };
    host.prelude = beginning_;
    host.prelude.insert(host.prelude.end(), history_.begin(), history_.end());
    host.beforeFirstFrame = frameIndex_ < 0;
    host.replayFails = [this](const std::string& script, const std::string& tag, const std::string& what) {
        return ReplayFails(script, tag, what);
    };
    Monkey monkey(engine_, host, out_);
    const auto result = monkey.Run(frames, seed, shrinkSeconds, progress);
    return result.failures ? "monkey: " + std::to_string(result.failures) + " failures (see above)" : "";
}

std::string ScriptDriver::RunFrames(long count) {
    for (long i = 0; i < count; ++i)
        if (auto e = StepFrame(); !e.empty()) return e;
    return "";
}

std::string ScriptDriver::ResolveOne(const std::string& path, GameObject** found, bool wantButton) {
    auto active = engine_.scene().FindActive(path);
    if (active.size() > 1) {
        std::string list;
        for (auto* o : active) list += "\n    " + o->Path();
        return "\"" + path + "\" matches " + std::to_string(active.size()) + " active objects:" + list;
    }
    if (active.empty()) {
        auto all = engine_.scene().FindAll(path);
        if (all.empty()) return "no object \"" + path + "\"";
        return "\"" + path + "\" is inactive (" + all.front()->Path() + ")";
    }
    GameObject* o = active.front();
    if (wantButton) {
        auto* b = o->GetComponent<Button>();
        if (!b) return "\"" + o->Path() + "\" is not a button";
        if (!b->interactable || !b->enabled) return "button \"" + o->Path() + "\" is not interactable";
    }
    *found = o;
    return "";
}

std::string ScriptDriver::Screenshot(const std::string& file) {
    if (!offscreen_) {
        if (!offscreenError_.empty()) return "screenshot: " + offscreenError_;
        offscreen_ = OffscreenRenderer::Create(options_.assetDir, &offscreenError_);
        if (!offscreen_) return "screenshot: not available: " + offscreenError_;
    }
    RenderScene(engine_.scene(), offscreen_->renderer());
    std::string error;
    if (!offscreen_->SavePng(file, &error)) return "screenshot: " + error;
    return "";
}

std::string ScriptDriver::StateJson() {
    StateWriter w;
    StateRegistry::WriteAll(w);
    if (checks_) checks_->WriteState(w);
    // Live components: active ones first, so the visible screen's values win a shared name.
    for (bool activePass : {true, false})
        engine_.scene().ForEachObject([&](GameObject& o) {
            if (o.activeInHierarchy() != activePass) return;
            for (auto& c : o.components())
                if (*c->StateName()) c->WriteState(w);
        });
    return w.Json();
}

std::string ScriptDriver::Dump() {
    std::string s;
    engine_.scene().ForEachObject([&](GameObject& o) {
        s += "{\"path\":" + StateWriter::Quote(o.Path()) + ",\"active\":" + (o.activeInHierarchy() ? "true" : "false");
        if (auto* t = o.GetComponent<Text>()) s += ",\"text\":" + StateWriter::Quote(t->text());
        if (auto* b = o.GetComponent<Button>()) s += std::string(",\"interactable\":") + (b->interactable ? "true" : "false");
        s += "}\n";
    });
    return s;
}

std::string ScriptDriver::StoreJson() {
    std::string s = "{";
    bool first = true;
    for (auto& [k, v] : RunningContext().prefs.Backend().All()) {
        s += (first ? "" : ",") + StateWriter::Quote(k) + ":" + EntryJson(v);
        first = false;
    }
    return s + "}";
}

std::string ScriptDriver::Execute(const std::vector<Token>& w) {
    const std::string& cmd = w[0].text;
    auto need = [&](size_t n) { return w.size() == n + 1; };
    auto usage = [&](const char* form) { return std::string("usage: ") + form; };

    if (cmd == "frames") {
        long long n;
        if (!need(1) || !ParseInt(w[1].text, n) || n < 0) return usage("frames N");
        return RunFrames(long(n));
    }
    if (cmd == "seconds") {
        double s;
        if (!need(1) || !ParseDouble(w[1].text, s) || s < 0) return usage("seconds S");
        const double until = engine_.clock() + s - 1e-9;
        while (engine_.clock() < until)
            if (auto e = StepFrame(); !e.empty()) return e;
        return "";
    }
    if (cmd == "wait-state" || cmd == "wait-active") {
        double max;
        const bool state = cmd == "wait-state";
        if (!need(state ? 3 : 2) || !ParseDouble(w.back().text, max)) return usage(state ? "wait-state NAME VALUE MAXSECONDS" : "wait-active PATH MAXSECONDS");
        const double until = engine_.clock() + max;
        for (;;) {
            if (state) {
                std::string found;
                if (StateField(StateJson(), w[1].text, found) && found == WantedJson(w[2])) return "";
            } else if (!engine_.scene().FindActive(w[1].text).empty()) {
                return "";
            }
            if (engine_.clock() > until)
                return state ? w[1].text + " did not become " + w[2].text + " within " + w[3].text + " s"
                             : w[1].text + " did not become active within " + w[2].text + " s";
            if (auto e = StepFrame(); !e.empty()) return e;
        }
    }
    if (cmd == "monkey") {
        long long n, seed;
        if (!need(2) || !ParseInt(w[1].text, n) || n < 0 || !ParseInt(w[2].text, seed) || seed < 0) return usage("monkey FRAMES SEED");
        return RunMonkey(long(n), uint64_t(seed));
    }
    if (cmd == "soak-checks") {
        SoakChecks::Kind kind = SoakChecks::Credit;
        if (!need(1) || (w[1].text != "all" && !SoakChecks::KindFromName(w[1].text, kind)))
            return usage("soak-checks all|credit|ledger|store|stuck|quit");
        checks_ = std::make_unique<SoakChecks>(engine_);
        for (int k = 0; k < SoakChecks::KindCount; ++k) checks_->Enable(SoakChecks::Kind(k), w[1].text == "all" || k == kind);
        return "";
    }
    if (cmd == "seed" || cmd == "lang") {
        long long n = 0;
        if (!need(1) || (cmd == "seed" && (!ParseInt(w[1].text, n) || n < 0))) return usage(cmd == "seed" ? "seed N" : "lang CODE");
        if (frameIndex_ >= 0) return cmd + " must come before the first frame";
        if (recorder_) recorder_->Command(cmd + " " + w[1].text);
        if (cmd == "seed") RunningContext().SeedAll(uint64_t(n));
        else RunningContext().device.SetSystemLanguage(DeviceSystem::LanguageFromLocale(w[1].text));
        return "";
    }
    if (cmd == "press" || cmd == "release") {
        double x, y;
        if (!need(2) || !ParseDouble(w[1].text, x) || !ParseDouble(w[2].text, y)) return usage("press|release X Y");
        if (cmd == "press") engine_.PointerDown({float(x), float(y)});
        else engine_.PointerUp({float(x), float(y)});
        return "";
    }
    if (cmd == "click") {
        if (!need(1)) return usage("click PATH");
        GameObject* o = nullptr;
        if (auto e = ResolveOne(w[1].text, &o, true); !e.empty()) return e;
        engine_.ClickButton(o->GetComponent<Button>());
        return "";
    }
    if (cmd == "tap") {
        double x, y;
        if (!need(2) || !ParseDouble(w[1].text, x) || !ParseDouble(w[2].text, y)) return usage("tap X Y");
        engine_.PointerDown({float(x), float(y)});
        engine_.PointerUp({float(x), float(y)});
        return "";
    }
    if (cmd == "key") {
        if (!need(1)) return usage("key space|escape|enter|back|up|down|b|d|s");
        const Key key = KeyNamed(w[1].text);
        if (key == Key::None) return "unknown key \"" + w[1].text + "\"";
        engine_.PressKey(key);
        return "";
    }
    if (cmd == "store-set") {
        if (!need(2)) return usage("store-set KEY \"TEXT\" | store-set KEY N");
        long long n;
        if (recorder_) recorder_->Command("store-set " + w[1].text + " " + (w[2].quoted ? StateWriter::Quote(w[2].text) : w[2].text));
        if (w[2].quoted) RunningContext().prefs.SetString(w[1].text, w[2].text);
        else if (ParseInt(w[2].text, n) && n >= INT32_MIN && n <= INT32_MAX) RunningContext().prefs.SetInt(w[1].text, int32_t(n));
        else return "store-set: " + w[2].text + " is neither a quoted text nor a 32-bit integer";
        RunningContext().prefs.Save();
        return "";
    }
    if (cmd == "expect-text") {
        if (!need(2)) return usage("expect-text PATH \"TEXT\"");
        GameObject* o = nullptr;
        if (auto e = ResolveOne(w[1].text, &o, false); !e.empty()) return e;
        auto* t = o->GetComponent<Text>();
        if (!t) return "\"" + o->Path() + "\" has no text";
        if (t->text() != w[2].text) return "expected " + StateWriter::Quote(w[2].text) + ", found " + StateWriter::Quote(t->text());
        return "";
    }
    if (cmd == "expect-active") {
        if (!need(2) || (w[2].text != "true" && w[2].text != "false")) return usage("expect-active PATH true|false");
        const bool want = w[2].text == "true";
        auto active = engine_.scene().FindActive(w[1].text);
        if (want == !active.empty()) return "";
        if (want) {
            auto all = engine_.scene().FindAll(w[1].text);
            return all.empty() ? "no object \"" + w[1].text + "\"" : "\"" + w[1].text + "\" is inactive";
        }
        return "\"" + active.front()->Path() + "\" is active";
    }
    if (cmd == "expect-store") {
        if (!need(2)) return usage("expect-store KEY VALUE");
        auto e = RunningContext().prefs.Backend().Get(w[1].text);
        if (!e) return "no store entry \"" + w[1].text + "\"";
        if (EntryText(*e) != w[2].text) return "expected " + w[2].text + ", found " + EntryJson(*e);
        return "";
    }
    if (cmd == "expect-no-store") {
        if (!need(1)) return usage("expect-no-store KEY");
        auto e = RunningContext().prefs.Backend().Get(w[1].text);
        return e ? "store entry \"" + w[1].text + "\" exists: " + EntryJson(*e) : "";
    }
    if (cmd == "rng") {
        if (w.size() < 2) return usage("rng V1 V2 ...");
        for (size_t i = 1; i < w.size(); ++i) {
            long long v;
            if (!ParseInt(w[i].text, v)) return "rng: " + w[i].text + " is not a whole number";
            RunningContext().outcome.Queue(v);
        }
        if (recorder_) {
            std::string line = "rng";
            for (size_t i = 1; i < w.size(); ++i) line += " " + w[i].text;
            recorder_->Command(line);
        }
        return "";
    }
    if (cmd == "dump") {
        out_ << Dump() << std::flush;
        return "";
    }
    if (cmd == "store") {
        out_ << StoreJson() << std::endl;
        return "";
    }
    if (cmd == "log") {
        const auto& lines = Log::Lines();
        for (; logMark_ < lines.size(); ++logMark_)
            out_ << (lines[logMark_].error ? "[error] " : "") << lines[logMark_].text << "\n";
        out_ << std::flush;
        return "";
    }
    if (cmd == "state") {
        out_ << StateJson() << std::endl;
        return "";
    }
    if (cmd == "expect-state") {
        if (w.size() > 3 && !w[2].quoted) {  // an array written with spaces: [1, 0, 2]
            std::vector<Token> joined(w.begin(), w.begin() + 3);
            for (size_t i = 3; i < w.size(); ++i) joined[2].text += w[i].text;
            return Execute(joined);
        }
        if (!need(2)) return usage("expect-state NAME VALUE");
        std::string found;
        if (!StateField(StateJson(), w[1].text, found)) return "no state field " + w[1].text;
        const std::string want = WantedJson(w[2]);
        if (found != want) return "expected " + w[1].text + " = " + want + ", found " + found;
        return "";
    }
    if (cmd == "screenshot") {
        if (!need(1)) return usage("screenshot FILE.png");
        return Screenshot(w[1].text);
    }
    if (cmd == "screenshot-every") {
        long long n;
        if (!need(2) || !ParseInt(w[1].text, n) || n < 0) return usage("screenshot-every N DIR");
        shotEvery_ = int(n);
        shotDir_ = w[2].text;
        return "";
    }
    if (const auto* handler = ScriptCommands::Find(cmd)) {
        std::vector<std::string> args;
        std::string line = cmd;
        for (size_t i = 1; i < w.size(); ++i) args.push_back(w[i].text), line += " " + w[i].text;
        if (recorder_) recorder_->Command(line);
        return (*handler)(args);
    }
    return "unknown command \"" + cmd + "\"";
}
