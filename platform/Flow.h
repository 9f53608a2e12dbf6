#pragma once
#include <ostream>
#include <span>
#include <string>
#include <string_view>

// A screen's flow: its state is a short string naming the step the screen runs every frame.
// A screen lists its states once, each with its step, in a table its static Flow() returns, and
// changes state only through Change, which writes the screen's log line "<prefix><old>--><new>".
// The state keeps its name for the log and `state`, and the step it names is found when the
// state is set, so a frame runs it without comparing names.

// The log line of a change; a target that is none of the screen's states is also logged as an
// error, since the screen would otherwise wait there for ever without a word.
void LogFlowChange(std::string_view prefix, std::string_view from, std::string_view to, bool known);

template <class Screen> struct FlowStep {
    const char* state;
    void (Screen::*run)() = nullptr; // none: the state waits for a button or another screen
};

// A state of Screen's flow: its name, and the step of Screen::Flow() that name has (none for a
// name the table lacks). Set from a name, read as one.
template <class Screen> class FlowState {
  public:
    FlowState(std::string_view name) { *this = name; }
    FlowState& operator=(std::string_view name) {
        Set(name, Screen::Flow().Find(name));
        return *this;
    }
    const std::string& name() const { return name_; }
    operator const std::string&() const { return name_; }
    const FlowStep<Screen>* step() const { return step_; }
    bool known() const { return step_ != nullptr; }

    friend bool operator==(const FlowState& a, std::string_view b) { return a.name_ == b; }
    friend std::ostream& operator<<(std::ostream& os, const FlowState& s) { return os << s.name_; }

  private:
    template <class> friend class FlowTable;
    void Set(std::string_view name, const FlowStep<Screen>* step) {
        name_ = name;
        step_ = step;
    }
    std::string name_;
    const FlowStep<Screen>* step_ = nullptr;
};

template <class Screen> class FlowTable {
  public:
    constexpr FlowTable(std::string_view prefix, std::span<const FlowStep<Screen>> steps)
        : prefix_(prefix), steps_(steps) {}

    bool Knows(std::string_view state) const { return Find(state) != nullptr; }

    void Change(FlowState<Screen>& state, std::string_view go) const {
        const FlowStep<Screen>* step = Find(go);
        LogFlowChange(prefix_, state.name(), go, step != nullptr);
        state.Set(go, step);
    }

    // One frame of the state's step.
    void Run(Screen& screen, const FlowState<Screen>& state) const {
        const FlowStep<Screen>* step = state.step();
        if (step && step->run) (screen.*(step->run))();
    }

    std::span<const FlowStep<Screen>> steps() const { return steps_; }

    const FlowStep<Screen>* Find(std::string_view state) const {
        for (const auto& step : steps_)
            if (state == step.state) return &step;
        return nullptr;
    }

  private:
    std::string_view prefix_;
    std::span<const FlowStep<Screen>> steps_;
};
