#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class EngineContext;

class Engine;

// Writes a session as a script that `--script` replays: first how the session began (both
// random streams' seeds, language, ad settings, the store's entries), then every input as it
// enters the engine and every ad, app and clock command, each after the frames run since the one
// before. A tap in the window comes as a press and a release at their own frames, in design
// coordinates. The file is written as the session goes: each line at once, and after every
// frame the count of frames since the last line, so a session killed at any point replays up
// to its last frame.
class Recorder {
  public:
    // `appEvents`: also record the OS's background/foreground notices (the window; headless
    // scripts send them as commands, which come through Command).
    Recorder(Engine& engine, const std::string& file, const std::vector<std::string>& beginning,
             bool appEvents = false);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    bool ok() const { return fd_ >= 0; }
    // A script line that changes the game other than by input ("ads ...", "app background").
    void Command(const std::string& line);

  private:
    void Line(const std::string& line, int64_t framesBefore);
    // The frames run since the last line, written over the file's last "frames" line.
    void FramesSoFar();
    void WriteAt(const std::string& text, int64_t offset);
    Engine& engine_;
    int appListener_ = -1;
    int fd_ = -1;
    int64_t end_ = 0;           // where the next line goes; a "frames" line may lie beyond it
    int64_t framesWritten_ = 0; // frames the lines before end_ account for
    bool failed_ = false;
};

// A design coordinate as script text (nine digits give the float back exactly).
std::string CoordinateText(float v);

// One word of a script line that the script reads back as exactly `text`: the text itself when
// it is a plain word, else quoted with escapes.
std::string ScriptWord(std::string_view text);

// The lines that start a fresh game as this one started: the seeds of both random streams, the
// language, the ad settings and the store's entries.
std::vector<std::string> SessionBeginning(EngineContext& context, const std::string& lang,
                                          const std::vector<std::string>& ads);
