/*
 * Runs a script against the engine: Run cuts each line into words, Execute finds the command in
 * the built-in table or else among the registered ones, and the handler returns "" or the error
 * that ends the script. Frames are run by StepFrame alone, which also takes the periodic
 * screenshots and reports random-queue errors and soak check failures, so these fail whichever
 * command was passing time. Inputs reach the recorder through the engine's observers, while seed,
 * lang, store-set, rng and the registered commands are handed to it here.
 */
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
#include "platform/TextLines.h"
#include "platform/sdl/SdlBackend.h"
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <istream>
#include <ostream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// The end test refuses trailing characters such as "12x"; an empty text fails because from_chars
// finds no digits.
bool ParseInt(const std::string& s, long long& v) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size();
}
// Covers the full unsigned range, where ParseInt stops at 9223372036854775807, and takes no minus
// sign.
bool ParseSeed(const std::string& s, uint64_t& v) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}
bool ParseDouble(const std::string& s, double& v) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    // strtod accepts "inf" and "nan" and turns an overflow into infinity; isfinite refuses all
    // three.
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(v);
}
// The bare value, so expect-store compares the text 5 and the number 5 alike.
std::string EntryText(const ISettingsStore::Entry& e) {
    return e.isText ? e.text : std::to_string(e.number);
}
// Texts keep their quotes here, so a message shows whether an entry is the text "5" or the number
// 5.
std::string EntryJson(const ISettingsStore::Entry& e) {
    return e.isText ? StateWriter::Quote(e.text) : std::to_string(e.number);
}
// The words as a line the tokenizer reads back as the same words (their quoting aside).
std::string LineOf(const std::vector<ScriptDriver::Token>& words) {
    std::string line;
    for (const auto& w : words)
        line += (line.empty() ? "" : " ") + ScriptWord(w.text);
    return line;
}
std::string StripSpaces(const std::string& s) {
    std::string out;
    bool inString = false;
    for (char c : s) {
        // A quote mark flips the state, so blanks go only outside quotes: [1, "a b"] becomes [1,"a
        // b"].
        if (c == '"') inString = !inString;
        if (inString || (c != ' ' && c != '\t')) out += c;
    }
    return out;
}
// "\uXXXX" after its "\u", at `i`: the character as UTF-8 (surrogate halves are no character).
bool ReadCodePoint(const std::string& line, size_t& i, std::string& out) {
    unsigned cp = 0;
    // Checked first, so the pointers below stay within the line.
    if (i + 4 > line.size()) return false;
    auto [end, ec] = std::from_chars(line.data() + i, line.data() + i + 4, cp, 16);
    // from_chars may stop early, as "12g4" does after two digits; all four must be used. On
    // failure neither i nor out has changed.
    if (ec != std::errc() || end != line.data() + i + 4 || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += 4;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        // Two bytes: U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
        out += char(0xC0 | cp >> 6), out += char(0x80 | (cp & 0x3F));
    } else {
        // Three bytes are enough, as four hex digits end at U+FFFF: U+4E2D gives E4 B8 AD.
        out += char(0xE0 | cp >> 12), out += char(0x80 | (cp >> 6 & 0x3F)), out += char(0x80 | (cp & 0x3F));
    }
    return true;
}
// State values are compared as JSON text, so the quotes in the script matter: "5" asks for a
// string, 5 for a number.
std::string WantedJson(const ScriptDriver::Token& t) {
    return t.quoted ? StateWriter::Quote(t.text) : StripSpaces(t.text);
}
} // namespace

ScriptDriver::ScriptDriver(Engine& engine, const Options& options, std::ostream& out, std::ostream& err)
    : shrinkSeconds(options.shrinkSeconds), progress(options.progress), engine_(engine), options_(options),
      out_(out), err_(err), frameSeconds_(1.0 / options.fps) {
    shotEvery_ = options.screenshotEvery;
    shotDir_ = options.screenshotDir;
    // Taken before the script's first line runs, so it holds the seeds and store entries of the
    // start. Both the recording and the monkey's prelude open with it.
    beginning_ = SessionBeginning(engine_.context(), options.lang, options.ads);
    if (!options.record.empty()) {
        recorder_ = std::make_unique<Recorder>(engine_, options.record, beginning_);
        // The run goes on without a recording: a Recorder with no open file drops its writes.
        if (!recorder_->ok()) err_ << "slotgame: cannot write " << options.record << "\n";
    }
    // A driver started on an engine that has already run (the web page's) goes on from its clock.
    if (engine.clock() > 0) frameIndex_ = long(std::ceil(engine.clock() / frameSeconds_));
}

// Destroying the recorder writes the last frame count and clears the engine's observers, so the
// engine must outlive the driver.
ScriptDriver::~ScriptDriver() = default;

// Splits a line into words at blanks, tabs and carriage returns, so lines ending in CR LF read the
// same. A quoted word may be empty and keeps its quoted flag, which later tells texts from
// numbers. On failure out holds the words before the fault.
bool ScriptDriver::Tokenize(const std::string& line, std::vector<Token>& out, std::string& error) {
    out.clear();
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        // Tested only where a word would start: a#b stays one word.
        if (line[i] == '#') break;
        Token t;
        if (line[i] == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                // The closing quote ends the word even with no blank after it, so "a"b is two
                // words.
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash as the last character of the line has nothing to escape; it is kept,
                // and the line then fails as not closed.
                if (c == '\\' && i < line.size()) {
                    const char n = line[i++];
                    if (n == 'u') {
                        if (!ReadCodePoint(line, i, t.text)) {
                            error = "a unicode escape needs four hex digits of a character";
                            return false;
                        }
                        continue;
                    }
                    c = n == 'n' ? '\n' : n == 't' ? '\t' : n == 'r' ? '\r' : n;
                }
                t.text += c;
            }
            if (!closed) {
                error = "a quoted text is not closed";
                return false;
            }
        } else {
            // Quotes and backslashes inside an unquoted word are plain characters.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                t.text += line[i++];
        }
        out.push_back(std::move(t));
    }
    return true;
}

// Returns 0 when the script ends or the game asks to quit, and 1 at the first line that fails; the
// lines after that are not read.
int ScriptDriver::Run(std::istream& script) {
    std::string line;
    int number = 0;
    std::vector<Token> words;
    for (TextLines::Read read; (read = TextLines::Next(script, line)) != TextLines::Read::End;) {
        ++number;
        std::string error;
        if (read == TextLines::Read::TooLong) {
            // Only the first 40 bytes are shown, as the line is over the length limit.
            err_ << "script line " << number << ": " << StateWriter::Quote(line.substr(0, 40)) << "...\n  "
                 << TextLines::TooLongError() << std::endl;
            return 1;
        }
        // A line that cannot be split has its error set already, so the empty branch leads to the
        // common report below.
        if (!Tokenize(line, words, error)) {
        } else if (words.empty()) {
            continue;
        } else {
            error = Execute(words);
            // Added after the line has run, so a monkey command, which copies the history while it
            // runs, does not find itself in its own prelude.
            history_.push_back(line);
        }
        if (!error.empty()) {
            err_ << "script line " << number << ": " << line << "\n  " << error << std::endl;
            return 1;
        }
        // Tested after each command, so a quit ends the script at that line and counts as success.
        if (engine_.context().device.quitRequested()) break;
    }
    return 0;
}

// Runs one frame and returns the first thing wrong with it, or "". A failed screenshot returns
// before the queue error and the soak checks are looked at.
std::string ScriptDriver::StepFrame() {
    // Engine time is the frame number over the rate, so it never drifts by accumulated rounding.
    engine_.Frame(SteppedFrameTime(++frameIndex_, options_.fps));
    // The engine's frame count picks the frames, but the file name carries the shot number, so
    // with N = 10 the names still go up by one.
    if (shotEvery_ > 0 && engine_.context().clock.frameCount % shotEvery_ == 0) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06ld.png", shotIndex_++);
        std::error_code ec;
        std::filesystem::create_directories(shotDir_, ec);
        if (auto e = Screenshot((std::filesystem::path(shotDir_) / name).string()); !e.empty()) return e;
    }
    if (!engine_.context().outcome.QueueError().empty()) {
        std::string e = "rng: " + engine_.context().outcome.QueueError();
        // Cleared once copied, so the same error does not fail the next frame too.
        engine_.context().outcome.ClearQueueError();
        return e;
    }
    // The return sits inside the loop: the first failure is reported and the rest of that frame's
    // are dropped.
    if (checks_)
        for (const auto& f : checks_->AfterFrame())
            return std::string("soak check [") + SoakChecks::Name(f.kind) + "] failed at frame " +
                   std::to_string(frameIndex_ + 1) + ": " + f.what;
    return "";
}

// Replays a script in a process of its own with a new store, so nothing of this game's state or
// settings leaks in. True when the process exits with a code other than 0 and its stderr holds
// both texts; a replay that could not be started counts as not failing.
bool ScriptDriver::ReplayFails(const std::string& script, const std::string& tag, const std::string& what) {
    // mkdtemp writes the folder's name over the X's, so this must be a writable array.
    char dir[] = "/tmp/slotgame-replay-XXXXXX";
    if (!mkdtemp(dir)) return false;
    const std::string base = dir;
    { std::ofstream(base + "/replay.script") << script; }
    // The stream above is closed at the end of its statement, so the script is complete on disk
    // before the child opens it.
    std::vector<std::string> args = {replayProgram,           "--headless", "--quiet",         "--script",
                                     base + "/replay.script", "--store",    base + "/store.db"};
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    // These pointers lead into args, which must not change or go away before the spawn; the null
    // after them ends the list.
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    // The child's stderr is kept in a file to be searched below, while its standard output is
    // thrown away.
    posix_spawn_file_actions_addopen(&io, 2, (base + "/err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    int status = 0;
    // waitpid blocks until the child ends, so err.txt is complete when it is read.
    const bool ran = posix_spawn(&pid, replayProgram.c_str(), &io, nullptr, argv.data(), environ) == 0 &&
                     waitpid(pid, &status, 0) == pid;
    posix_spawn_file_actions_destroy(&io);
    std::ifstream in(base + "/err.txt");
    const std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::error_code ec;
    std::filesystem::remove_all(base, ec);
    // A child killed by a signal gives false even when its stderr holds both texts.
    return ran && WIFEXITED(status) && WEXITSTATUS(status) != 0 && err.find(tag) != std::string::npos &&
           err.find(what) != std::string::npos;
}

// Gives the monkey its way into the driver: the lines it plays go through the same Tokenize and
// Execute as the script's, and its frames through StepFrame. Its lines are not added to history_.
std::string ScriptDriver::RunMonkey(long frames, uint64_t seed) {
    Monkey::Host host;
    host.execute = [this](const std::string& line) {
        std::vector<Token> words;
        std::string error;
        if (!Tokenize(line, words, error)) return error;
        return Execute(words);
    };
    host.frame = [this] { return StepFrame(); };
    // The beginning and the script lines run so far bring a fresh game to this point; a replay
    // needs both, in this order.
    host.prelude = beginning_;
    host.prelude.insert(host.prelude.end(), history_.begin(), history_.end());
    host.beforeFirstFrame = frameIndex_ < 0;
    host.replayFails = [this](const std::string& script, const std::string& tag, const std::string& what) {
        return ReplayFails(script, tag, what);
    };
    Monkey monkey(engine_, host, out_);
    const auto result = monkey.Run(frames, seed, shrinkSeconds, progress);
    // Failures come back as an error, so they also end the script that ran the monkey.
    return result.failures ? "monkey: " + std::to_string(result.failures) + " failures (see above)" : "";
}

// Stops at the first frame that fails; a count of 0 runs nothing and succeeds.
std::string ScriptDriver::RunFrames(long count) {
    for (long i = 0; i < count; ++i)
        if (auto e = StepFrame(); !e.empty()) return e;
    return "";
}

// Finds the one active object a path means. No match, an inactive match and several matches each
// get their own message, and found is set only on success, so callers must test the result first.
std::string ScriptDriver::ResolveOne(const std::string& path, GameObject** found, bool wantButton) {
    auto active = engine_.scene().FindActive(path);
    if (active.size() > 1) {
        std::string list;
        for (auto* o : active)
            list += "\n    " + o->Path();
        return "\"" + path + "\" matches " + std::to_string(active.size()) + " active objects:" + list;
    }
    if (active.empty()) {
        // FindActive came back empty, so a wider search tells a wrong path from an object that is
        // merely inactive.
        auto all = engine_.scene().FindAll(path);
        if (all.empty()) return "no object \"" + path + "\"";
        return "\"" + path + "\" is inactive (" + all.front()->Path() + ")";
    }
    GameObject* o = active.front();
    // With wantButton, success also proves that the object has a Button, so the click command
    // fetches it again without a null test.
    if (wantButton) {
        auto* b = o->GetComponent<Button>();
        if (!b) return "\"" + o->Path() + "\" is not a button";
        if (!b->interactable || !b->enabled) return "button \"" + o->Path() + "\" is not interactable";
    }
    *found = o;
    return "";
}

std::string ScriptDriver::Screenshot(const std::string& file) {
    // The renderer is made at the first screenshot and kept. When making it fails with a message,
    // later calls return that message without trying again.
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

// Gathers state in a fixed order: the registry, the soak checks if any are on, then the scene's
// components. StateJson and StateField share it, so a field in the JSON can be looked up by its
// name.
void ScriptDriver::WriteState(StateWriter& w) {
    StateRegistry::WriteAll(engine_.context(), w);
    if (checks_) checks_->WriteState(w);
    // Live components: active ones first, so the visible screen's values win a shared name.
    for (bool activePass : {true, false})
        engine_.scene().ForEachObject([&](GameObject& o) {
            // Once the writer has what it was made for, the remaining objects are still visited
            // but write nothing.
            if (o.activeInHierarchy() != activePass || w.Complete()) return;
            for (auto& c : o.components())
                if (*c->StateName()) c->WriteState(w);
        });
}

std::string ScriptDriver::StateJson() {
    StateWriter w;
    WriteState(w);
    return w.Json();
}

bool ScriptDriver::StateField(const std::string& name, std::string& value) {
    // Made for one name, so that WriteState can stop writing once it is complete.
    StateWriter w(name);
    WriteState(w);
    const std::string* found = w.Find(name);
    // Find points into the writer, so the value is copied out before w goes. A missing field
    // leaves value as it was.
    if (found) value = *found;
    return found != nullptr;
}

// One JSON object per line, inactive objects included; text, interactable and smoothMotion appear
// just for the objects they apply to.
std::string ScriptDriver::Dump() {
    std::string s;
    engine_.scene().ForEachObject([&](GameObject& o) {
        s += "{\"path\":" + StateWriter::Quote(o.Path()) +
             ",\"active\":" + (o.activeInHierarchy() ? "true" : "false");
        if (auto* t = o.GetComponent<Text>()) s += ",\"text\":" + StateWriter::Quote(t->text());
        if (auto* b = o.GetComponent<Button>())
            s += std::string(",\"interactable\":") + (b->interactable ? "true" : "false");
        if (o.smoothMotion) s += ",\"smoothMotion\":true";
        s += "}\n";
    });
    return s;
}

std::string ScriptDriver::StoreJson() {
    std::string s = "{";
    bool first = true;
    for (auto& [k, v] : engine_.context().prefs.Backend().All()) {
        // The comma goes before each entry but the first, so an empty store gives {}.
        s += (first ? "" : ",") + StateWriter::Quote(k) + ":" + EntryJson(v);
        first = false;
    }
    return s + "}";
}

// One built-in command: the words after its name (Any: the handler checks them), the usage text
// its errors and `help` show, and what it does.
struct ScriptDriver::Command {
    // Skips Execute's word count. The handlers of dump, store, log, state and help ignore further
    // words.
    static constexpr int Any = -1;
    const char* name;
    int args;
    const char* usage;
    // A plain function pointer: the table's lambdas capture nothing and get their driver as d.
    std::string (*run)(ScriptDriver& d, const Call& c);
};

// Holds references to the words and the table entry, so it is good only while its handler runs.
struct ScriptDriver::Call {
    const std::vector<Token>& w;
    const Command& command;
    std::string Usage() const { return std::string("usage: ") + command.usage; }
};

// Runs frames until reached() holds or the time in the command's last word is up. The condition is
// tested before the first frame, so one that already holds costs no time.
std::string ScriptDriver::WaitFor(const Call& c, const std::function<bool()>& reached,
                                  const std::string& failure) {
    double max;
    if (!ParseDouble(c.w.back().text, max)) return c.Usage();
    const double until = engine_.clock() + max;
    for (;;) {
        if (reached()) return "";
        // The limit must be passed, not just met: at 4 fps from clock 1.0 with a limit of 0.5, the
        // test is made at 1.0, 1.25, 1.5 and 1.75, and only then does the wait fail.
        if (engine_.clock() > until) return failure;
        if (auto e = StepFrame(); !e.empty()) return e;
    }
}

// For commands that set up a game that has not started. A late line is refused before it reaches
// the recorder; one in time is recorded after the beginning's lines and so overrides them on
// replay.
std::string ScriptDriver::BeforeFirstFrame(const Call& c, const std::function<void()>& apply) {
    if (frameIndex_ >= 0) return c.w[0].text + " must come before the first frame";
    if (recorder_) recorder_->Command(LineOf(c.w));
    apply();
    return "";
}

std::string ScriptDriver::Pointer(const Call& c, bool down, bool up) {
    double x, y;
    // Both coordinates are read before either event is sent, so a bad Y leaves no press without
    // its release.
    if (!ParseDouble(c.w[1].text, x) || !ParseDouble(c.w[2].text, y)) return c.Usage();
    if (down) engine_.PointerDown({float(x), float(y)});
    if (up) engine_.PointerUp({float(x), float(y)});
    return "";
}

// Returns "" so that a handler can end with it; the flush lets a reader on a pipe see the answer
// while the script goes on.
std::string ScriptDriver::Show(const std::string& text) {
    out_ << text << std::flush;
    return "";
}

const std::vector<ScriptDriver::Command>& ScriptDriver::Commands() {
    using D = ScriptDriver;
    // Built at the first call and shared by all drivers, so an entry must keep no state of its
    // own.
    static const std::vector<Command> table = {
        {"frames", 1, "frames N",
         [](D& d, const Call& c) {
             long long n;
             if (!ParseInt(c.w[1].text, n) || n < 0) return c.Usage();
             return d.RunFrames(long(n));
         }},
        {"seconds", 1, "seconds S",
         [](D& d, const Call& c) {
             double s;
             if (!ParseDouble(c.w[1].text, s) || s < 0) return c.Usage();
             // The small allowance absorbs rounding: from clock 0 at 60 fps, seconds 1 means 60
             // frames, and a clock a hair under the mark must not cost a 61st.
             const double until = d.engine_.clock() + s - 1e-9;
             while (d.engine_.clock() < until)
                 if (auto e = d.StepFrame(); !e.empty()) return e;
             return std::string();
         }},
        {"wait-state", 3, "wait-state NAME VALUE MAXSECONDS",
         [](D& d, const Call& c) {
             const std::string want = WantedJson(c.w[2]);
             return d.WaitFor(
                 c,
                 [&] {
                     // A field that does not exist yet counts as not reached, where expect-state
                     // would report an error.
                     std::string found;
                     return d.StateField(c.w[1].text, found) && found == want;
                 },
                 c.w[1].text + " did not become " + c.w[2].text + " within " + c.w[3].text + " s");
         }},
        {"wait-active", 2, "wait-active PATH MAXSECONDS",
         [](D& d, const Call& c) {
             // Several active matches satisfy this wait, unlike click, which needs exactly one.
             return d.WaitFor(
                 c, [&] { return !d.engine_.scene().FindActive(c.w[1].text).empty(); },
                 c.w[1].text + " did not become active within " + c.w[2].text + " s");
         }},
        {"monkey", 2, "monkey FRAMES SEED",
         [](D& d, const Call& c) {
             long long n, seed;
             // Read as a signed number, so the largest seed here is 9223372036854775807, half the
             // range of the seed command.
             if (!ParseInt(c.w[1].text, n) || n < 0 || !ParseInt(c.w[2].text, seed) || seed < 0)
                 return c.Usage();
             return d.RunMonkey(long(n), uint64_t(seed));
         }},
        {"soak-checks", 1, "soak-checks all|credit|ledger|store|stuck|quit|payout|tickets",
         [](D& d, const Call& c) {
             SoakChecks::Kind kind = SoakChecks::Credit;
             const std::string& which = c.w[1].text;
             if (which != "all" && !SoakChecks::KindFromName(which, kind)) return c.Usage();
             // A new set replaces the old one: after "soak-checks credit" and then "soak-checks
             // store", only store is on.
             d.checks_ = std::make_unique<SoakChecks>(d.engine_);
             for (int k = 0; k < SoakChecks::KindCount; ++k)
                 d.checks_->Enable(SoakChecks::Kind(k), which == "all" || k == kind);
             return std::string();
         }},
        {"seed", Command::Any, "seed N | seed OUTCOME COSMETIC",
         [](D& d, const Call& c) {
             uint64_t seeds[2] = {};
             const size_t n = c.w.size() - 1;
             if (n < 1 || n > 2) return c.Usage();
             // Both numbers are parsed before anything is applied, so a bad second one leaves the
             // streams alone.
             for (size_t i = 0; i < n; ++i)
                 if (!ParseSeed(c.w[i + 1].text, seeds[i])) return c.Usage();
             return d.BeforeFirstFrame(c, [&] {
                 auto& context = d.engine_.context();
                 // The form with two numbers sets the streams apart; it is the one
                 // SessionBeginning writes.
                 if (n == 1) {
                     context.SeedAll(seeds[0]);
                 } else {
                     context.outcome.Seed(seeds[0]);
                     context.cosmetic.Seed(seeds[1]);
                 }
             });
         }},
        {"lang", 1, "lang CODE",
         [](D& d, const Call& c) {
             return d.BeforeFirstFrame(c, [&] {
                 d.engine_.context().device.SetSystemLanguage(DeviceSystem::LanguageFromLocale(c.w[1].text));
             });
         }},
        {"press", 2, "press|release X Y", [](D& d, const Call& c) { return d.Pointer(c, true, false); }},
        {"release", 2, "press|release X Y", [](D& d, const Call& c) { return d.Pointer(c, false, true); }},
        {"click", 1, "click PATH",
         [](D& d, const Call& c) {
             GameObject* o = nullptr;
             if (auto e = d.ResolveOne(c.w[1].text, &o, true); !e.empty()) return e;
             d.engine_.ClickButton(o->GetComponent<Button>());
             return std::string();
         }},
        {"tap", 2, "tap X Y", [](D& d, const Call& c) { return d.Pointer(c, true, true); }},
        {"key", 1, "key space|escape|enter|back|up|down|b|d|s",
         [](D& d, const Call& c) {
             const Key key = KeyNamed(c.w[1].text);
             if (key == Key::None) return "unknown key \"" + c.w[1].text + "\"";
             d.engine_.PressKey(key);
             return std::string();
         }},
        {"store-set", 2, "store-set KEY \"TEXT\" | store-set KEY N",
         [](D& d, const Call& c) {
             const auto& w = c.w;
             auto& prefs = d.engine_.context().prefs;
             long long n;
             // Not LineOf, which would write the text "5" as a bare 5 and make the replay store a
             // number.
             if (d.recorder_)
                 d.recorder_->Command("store-set " + ScriptWord(w[1].text) + " " +
                                      (w[2].quoted ? StateWriter::Quote(w[2].text) : w[2].text));
             // The quotes choose the type: "5" is stored as a text and 5 as an integer. An integer
             // outside 32 bits is refused, not cut to fit.
             if (w[2].quoted)
                 prefs.SetString(w[1].text, w[2].text);
             else if (ParseInt(w[2].text, n) && n >= INT32_MIN && n <= INT32_MAX)
                 prefs.SetInt(w[1].text, int32_t(n));
             else
                 return "store-set: " + w[2].text + " is neither a quoted text nor a 32-bit integer";
             prefs.Save();
             return std::string();
         }},
        {"expect-text", 2, "expect-text PATH \"TEXT\"",
         [](D& d, const Call& c) {
             GameObject* o = nullptr;
             if (auto e = d.ResolveOne(c.w[1].text, &o, false); !e.empty()) return e;
             auto* t = o->GetComponent<Text>();
             if (!t) return "\"" + o->Path() + "\" has no text";
             if (t->text() != c.w[2].text)
                 return "expected " + StateWriter::Quote(c.w[2].text) + ", found " +
                        StateWriter::Quote(t->text());
             return std::string();
         }},
        {"expect-active", 2, "expect-active PATH true|false",
         [](D& d, const Call& c) {
             const auto& w = c.w;
             if (w[2].text != "true" && w[2].text != "false") return c.Usage();
             const bool want = w[2].text == "true";
             auto active = d.engine_.scene().FindActive(w[1].text);
             // One or more active matches count as active, and none as inactive, even when no such
             // object exists.
             if (want == !active.empty()) return std::string();
             if (want) {
                 auto all = d.engine_.scene().FindAll(w[1].text);
                 return all.empty() ? "no object \"" + w[1].text + "\"" : "\"" + w[1].text + "\" is inactive";
             }
             return "\"" + active.front()->Path() + "\" is active";
         }},
        {"expect-store", 2, "expect-store KEY VALUE",
         [](D& d, const Call& c) {
             auto e = d.engine_.context().prefs.Backend().Get(c.w[1].text);
             if (!e) return "no store entry \"" + c.w[1].text + "\"";
             // The comparison ignores the entry's type, but the message shows it.
             if (EntryText(*e) != c.w[2].text) return "expected " + c.w[2].text + ", found " + EntryJson(*e);
             return std::string();
         }},
        {"expect-no-store", 1, "expect-no-store KEY",
         [](D& d, const Call& c) {
             auto e = d.engine_.context().prefs.Backend().Get(c.w[1].text);
             return e ? "store entry \"" + c.w[1].text + "\" exists: " + EntryJson(*e) : std::string();
         }},
        {"rng", Command::Any, "rng V1 V2 ...",
         [](D& d, const Call& c) {
             const auto& w = c.w;
             if (w.size() < 2) return c.Usage();
             for (size_t i = 1; i < w.size(); ++i) {
                 long long v;
                 if (!ParseInt(w[i].text, v)) return "rng: " + w[i].text + " is not a whole number";
                 d.engine_.context().outcome.Queue(v);
             }
             // Reached after all the values are queued, so a line with a bad word is not recorded.
             if (d.recorder_) d.recorder_->Command(LineOf(w));
             return std::string();
         }},
        {"dump", Command::Any, "dump", [](D& d, const Call&) { return d.Show(d.Dump()); }},
        {"store", Command::Any, "store", [](D& d, const Call&) { return d.Show(d.StoreJson() + "\n"); }},
        {"log", Command::Any, "log",
         [](D& d, const Call&) {
             const auto& lines = Log::Lines();
             std::string text;
             // logMark_ is where the last log command stopped, so each one shows just the lines
             // since. If it is 10 and the oldest line kept is 25, the answer says that 15 are
             // gone.
             if (d.logMark_ < lines.first()) {
                 text = "(" + std::to_string(lines.first() - d.logMark_) +
                        " earlier lines are no longer kept)\n";
                 // Moved up before the loop, which would otherwise index lines that have been
                 // dropped.
                 d.logMark_ = lines.first();
             }
             for (; d.logMark_ < lines.size(); ++d.logMark_)
                 text += (lines[d.logMark_].error ? "[error] " : "") + lines[d.logMark_].text + "\n";
             return d.Show(text);
         }},
        {"state", Command::Any, "state", [](D& d, const Call&) { return d.Show(d.StateJson() + "\n"); }},
        {"expect-state", Command::Any, "expect-state NAME VALUE",
         [](D& d, const Call& c) {
             const auto& w = c.w;
             if (w.size() > 3 && !w[2].quoted) { // an array written with spaces: [1, 0, 2]
                 // The words [1, and 0, and 2] are joined to [1,0,2], and the command runs again
                 // with exactly three words, so it cannot come back to this branch.
                 std::vector<Token> joined(w.begin(), w.begin() + 3);
                 for (size_t i = 3; i < w.size(); ++i)
                     joined[2].text += w[i].text;
                 return d.Execute(joined);
             }
             if (w.size() != 3) return c.Usage();
             std::string found;
             if (!d.StateField(w[1].text, found)) return "no state field " + w[1].text;
             const std::string want = WantedJson(w[2]);
             if (found != want) return "expected " + w[1].text + " = " + want + ", found " + found;
             return std::string();
         }},
        {"screenshot", 1, "screenshot FILE.png",
         [](D& d, const Call& c) { return d.Screenshot(c.w[1].text); }},
        {"screenshot-every", 2, "screenshot-every N DIR",
         [](D& d, const Call& c) {
             long long n;
             if (!ParseInt(c.w[1].text, n) || n < 0) return c.Usage();
             // Replaces what the command-line options set; 0 stops the periodic pictures.
             d.shotEvery_ = int(n);
             d.shotDir_ = c.w[2].text;
             return std::string();
         }},
        {"help", Command::Any, "help",
         [](D& d, const Call&) {
             std::string text;
             for (const auto& c : Commands())
                 text += std::string(c.usage) + "\n";
             // Registered commands follow the built-in ones, shown by name when they have no usage
             // text.
             ScriptCommands::ForEach([&](const std::string& name, const std::string& usage) {
                 text += (usage.empty() ? name : usage) + "\n";
             });
             return d.Show(text);
         }},
    };
    return table;
}

// Runs one command and returns its error or "". The words must not be empty, as the first is read
// at once; Run skips blank lines before calling.
std::string ScriptDriver::Execute(const std::vector<Token>& w) {
    const std::string& cmd = w[0].text;
    // The built-in table is searched first, so it wins over a registered command of the same name.
    for (const auto& c : Commands()) {
        if (cmd != c.name) continue;
        const Call call{w, c};
        // The extra one is the command's own name: tap takes 2 words after it, so the line must
        // have 3.
        if (c.args != Command::Any && w.size() != size_t(c.args) + 1) return call.Usage();
        return c.run(*this, call);
    }
    if (const auto* handler = ScriptCommands::Find(cmd)) {
        std::vector<std::string> args;
        // Handlers get bare texts: the command's name and the quoted flags are left out.
        for (size_t i = 1; i < w.size(); ++i)
            args.push_back(w[i].text);
        // Recorded ahead of the handler, so the line stands at the frame count the game had when
        // the command began.
        if (recorder_) recorder_->Command(LineOf(w));
        return (*handler)(engine_.context(), args);
    }
    return "unknown command \"" + cmd + "\"";
}
