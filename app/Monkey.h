#pragma once
#include "app/SoakChecks.h"
#include "platform/Widgets.h"
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <random>
#include <string>
#include <vector>

class Engine;

// The seeded monkey: plays random taps (mostly on buttons that answer, sometimes anywhere),
// keys, waits, ad faults, background/foreground and clock jumps, and runs the soak checks after
// every frame. Its own random stream picks the actions, so the game's streams stay as a player
// would draw them and the actions replay as plain script lines.
class Monkey {
  public:
    struct Step {
        std::string action; // a script line, or "" for a plain wait
        long frames = 0;    // frames run after it
    };
    struct Host {
        std::function<std::string(const std::string& line)> execute; // runs one script line
        std::function<std::string()> frame;                          // runs one frame
        // The script that brings a fresh game to where the monkey starts (seed, settings,
        // store, the lines before), and a replay of a script: true when its report holds both
        // texts.
        std::vector<std::string> prelude;
        bool beforeFirstFrame = false;
        std::function<bool(const std::string& script, const std::string& tag, const std::string& what)>
            replayFails;
    };
    struct Result {
        long frames = 0;
        long failures = 0;
        long faultsInjected = 0;
        std::vector<std::string> reports;
    };

    Monkey(Engine& engine, Host host, std::ostream& report)
        : engine_(engine), host_(std::move(host)), report_(report), checks_(engine) {}
    Result Run(long frames, uint64_t seed, double shrinkSeconds, bool progress);
    // What the run reached: screens, flow states and rewards (the checks'), and the keys a
    // button answered; each line says what was not reached.
    std::vector<std::string> Coverage() const;

    // The replay script of the prelude, the checks of one kind and these steps (with a wait
    // long enough for any bound to run out at the end).
    static std::string ReplayScript(const std::vector<std::string>& prelude, SoakChecks::Kind kind,
                                    const std::vector<Step>& steps, bool tailWait);

  private:
    std::string NextAction();
    long NextWait();
    bool RewardComing() const;
    std::string Tap();
    std::string PressKey();
    Button* Answering(Key k) const;
    void Report(const SoakChecks::Failure& f, long frame, uint64_t seed, double shrinkSeconds);

    Engine& engine_;
    Host host_;
    std::ostream& report_;
    SoakChecks checks_;
    std::mt19937_64 rng_;
    std::vector<Step> steps_;
    bool background_ = false;
    int focus_ = 0; // where the run's attention is (Monkey.cpp's Focus)
    long actions_ = 0;
    std::map<std::string, long> keysAnswered_; // keys sent that a button answered
    long faults_ = 0;
    bool reported_[SoakChecks::KindCount] = {};
    Result result_;
};
