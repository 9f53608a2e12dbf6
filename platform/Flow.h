#pragma once
#include <span>
#include <string>
#include <string_view>

// A screen's flow: its state is a short string naming the step the screen runs every frame.
// A screen lists its states once, each with its step, and changes state only through Change,
// which writes the screen's log line "<prefix><old>--><new>".

// The log line of a change; a target that is none of the screen's states is also logged as an
// error, since the screen would otherwise wait there for ever without a word.
void LogFlowChange(std::string_view prefix, std::string_view from, std::string_view to, bool known);

template <class Screen> struct FlowStep {
    const char* state;
    void (Screen::*run)() = nullptr; // none: the state waits for a button or another screen
};

template <class Screen> class FlowTable {
  public:
    constexpr FlowTable(std::string_view prefix, std::span<const FlowStep<Screen>> steps)
        : prefix_(prefix), steps_(steps) {}

    bool Knows(std::string_view state) const { return Find(state) != nullptr; }

    void Change(std::string& state, const std::string& go) const {
        LogFlowChange(prefix_, state, go, Knows(go));
        state = go;
    }

    // One frame of the state's step.
    void Run(Screen& screen, std::string_view state) const {
        const FlowStep<Screen>* step = Find(state);
        if (step && step->run) (screen.*(step->run))();
    }

  private:
    const FlowStep<Screen>* Find(std::string_view state) const {
        for (const auto& step : steps_)
            if (state == step.state) return &step;
        return nullptr;
    }

    std::string_view prefix_;
    std::span<const FlowStep<Screen>> steps_;
};
