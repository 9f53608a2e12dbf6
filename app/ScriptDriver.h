#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class Engine;
class OffscreenRenderer;
class Recorder;
class SoakChecks;
class StateWriter;
struct Options;

// Runs a headless script: one command a line, '#' starts a comment. Stops at the first failed
// expectation or error, reporting the line; Run returns the process exit code.
class ScriptDriver {
  public:
    ScriptDriver(Engine& engine, const Options& options, std::ostream& out, std::ostream& err);
    ~ScriptDriver();
    int Run(std::istream& script);
    // The seeded monkey for `frames` frames (the --monkey flag and the `monkey` command);
    // "" or the failures found.
    std::string RunMonkey(long frames, uint64_t seed);

    // The program a monkey failure is replayed with while shrinking its script.
    std::string replayProgram = "/proc/self/exe";
    double shrinkSeconds = 60;
    bool progress = false; // a progress bar on stderr during a monkey run

    struct Token {
        std::string text;
        bool quoted = false;
    };
    // Splits a line into words; "quoted text" is one word with \n, \" and \\ unescaped.
    static bool Tokenize(const std::string& line, std::vector<Token>& out, std::string& error);

  private:
    struct Command;
    struct Call;
    static const std::vector<Command>& Commands();        // the built-in commands
    std::string Execute(const std::vector<Token>& words); // "" or the failure
    std::string WaitFor(const Call& c, const std::function<bool()>& reached, const std::string& failure);
    std::string BeforeFirstFrame(const Call& c, const std::function<void()>& apply);
    std::string Pointer(const Call& c, bool down, bool up);
    std::string Show(const std::string& text); // writes to the script's output; ""
    std::string RunFrames(long count);
    std::string StepFrame();
    std::string ResolveOne(const std::string& path, class GameObject** found, bool wantButton);
    std::string Screenshot(const std::string& file);
    void WriteState(StateWriter& w);
    std::string StateJson();
    // The JSON value of the one state field named, without writing the others; false when absent.
    bool StateField(const std::string& name, std::string& value);
    std::string Dump();
    std::string StoreJson();
    bool ReplayFails(const std::string& script, const std::string& tag, const std::string& what);

    Engine& engine_;
    const Options& options_;
    std::ostream& out_;
    std::ostream& err_;
    double frameSeconds_;
    long frameIndex_ = -1;
    size_t logMark_ = 0;
    int shotEvery_ = 0;
    std::string shotDir_;
    long shotIndex_ = 0;
    std::unique_ptr<OffscreenRenderer> offscreen_;
    std::string offscreenError_;
    std::vector<std::string> beginning_; // how this session began, as script lines
    std::vector<std::string> history_;   // the script lines run so far
    std::unique_ptr<SoakChecks> checks_; // `soak-checks`: after every frame
    std::unique_ptr<Recorder> recorder_; // --record
};
