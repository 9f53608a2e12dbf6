#pragma once
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

class EngineContext;

class Engine;

// Writes a session as a script that `--script` replays: first how the session began (seed,
// language, ad settings, the store's entries), then every input as it enters the engine and
// every ad, app and clock command, each after the frames run since the one before. A tap in
// the window comes as a press and a release at their own frames, in design coordinates. Each
// line is flushed as it is written, so a session that crashes is on disk up to the crash.
class Recorder {
  public:
    // `appEvents`: also record the OS's background/foreground notices (the window; headless
    // scripts send them as commands, which come through Command).
    Recorder(Engine& engine, const std::string& file, const std::vector<std::string>& beginning,
             bool appEvents = false);
    ~Recorder();
    bool ok() const { return bool(out_); }
    // A script line that changes the game other than by input ("ads ...", "app background").
    void Command(const std::string& line);

  private:
    void Line(const std::string& line, int64_t framesBefore);
    Engine& engine_;
    int appListener_ = -1;
    std::ofstream out_;
    int64_t framesWritten_ = 0;
};

// A design coordinate as script text (nine digits give the float back exactly).
std::string CoordinateText(float v);

// The lines that start a fresh game as this one started: the seed, the language, the ad
// settings and the store's entries.
std::vector<std::string> SessionBeginning(EngineContext& context, uint64_t seed, const std::string& lang,
                                          const std::vector<std::string>& ads);
