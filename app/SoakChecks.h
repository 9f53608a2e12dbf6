#pragma once
#include "app/SoakPayouts.h"
#include "platform/StateWriter.h"
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class Engine;
class GameObject;
class Scene;

// What a soak run checks: after every frame, the credit never below 0 and equal to its start
// plus the ledger's net (every bet, win, reward and bonus counted), each payout equal to what
// its outcome owes and the tickets equal to their start plus the ledger's (SoakPayouts); every
// 15th frame, the store holding the game's values whenever the flow rests and the bet or ticket
// a spin took while it turns, and no screen left without a way forward for longer than its
// bound. A failure is reported once, then the check takes the game as it is now so the run can
// go on and find other faults. It also keeps what the run reached: screens, flow states, rewards.
class SoakChecks {
  public:
    enum Kind { Credit, Ledger, Store, Stuck, Quit, Payout, Tickets, KindCount };
    static const char* Name(Kind kind);
    static bool KindFromName(const std::string& name, Kind& kind);

    // A flow state the player's choice ends (the machine waiting for a spin, the double-up
    // waiting for a guess, the wheel waiting for a spin) has no time bound; every other state
    // must change within kFlowBound seconds of engine time.
    static constexpr double kFlowBound = 90;
    static constexpr double kLoadingBound = 120; // the loading screen hands over to the lobby
    static constexpr double kOverlayBound = 120; // an ad or a message box offers a way to close it
    static constexpr double kNoButtonBound = 10; // some button on top answers a tap
    static constexpr long kFullScanFrames = 15;  // the store and the bounds: every 15th frame

    struct Failure {
        Kind kind;
        std::string what;
    };

    explicit SoakChecks(Engine& engine) : engine_(engine), payouts_(engine) {}
    void Enable(Kind kind, bool on) { enabled_[kind] = on; }
    bool enabled(Kind kind) const { return enabled_[kind]; }

    // Runs the checks on the frame just ended; returns the failures found in it.
    std::vector<Failure> AfterFrame();

    void WriteState(StateWriter& w) const; // the script driver's `state`, under "SoakChecks"
    const std::set<std::string>& screensVisited() const { return visited_; }
    // What the run reached, one line each for screens, flow states and rewards, with what it
    // did not reach; and whether it reached all of them.
    std::vector<std::string> Coverage() const;
    bool CoveredAll() const;
    // Every screen and every flow state a player can be seen in at the end of a frame.
    static const std::vector<std::string>& Screens();
    static const std::map<std::string, std::vector<std::string>>& FlowStates();
    int64_t credit() const;
    // The game's message box (a panel of each screen's own, named as that screen likes).
    static bool IsMessageBox(const GameObject& o);
    static bool MessageBoxUp(const Scene& scene);
    bool slotOpen() const { return slotOpen_; }

  private:
    struct Dwell {
        std::string value;
        double since = 0;
        bool reported = false;
    };
    void Scan();
    void CheckCredit(std::vector<Failure>& out);
    void CheckStore(std::vector<Failure>& out);
    void CheckStuck(std::vector<Failure>& out);
    void Bound(const std::string& what, bool holds, double bound, const std::string& why,
               std::vector<Failure>& out);

    // This engine's instance of one of the game's records.
    template <class T> T& Rec() const;
    Engine& engine_;
    bool enabled_[KindCount] = {true, true, true, true, true, true, true};
    SoakPayouts payouts_;
    // This frame's screens.
    bool loading_ = false, lobby_ = false, wheel_ = false, slotOpen_ = false, compare_ = false,
         msgBox_ = false, fullScreenAd_ = false;
    std::string compareFlow_;
    std::vector<GameObject*> buttons_;
    // Ledger start: the credit less the ledger's net, taken when the lobby first shows.
    bool jackpotsGrowing_ = false; // a bet share still on its way to a jackpot
    bool haveStart_ = false;
    int64_t start_ = 0;
    std::string lastStoreFault_;
    std::map<std::string, Dwell> dwell_; // per flow field / overlay: since when it holds
    std::set<std::string> visited_;
    std::map<std::string, long> scansUp_; // full scans that found each screen up
    long scans_ = 0;
    std::map<std::string, std::set<std::string>> flowsSeen_; // per flow field
    long frames_ = 0;
    bool quitSeen_ = false;
    bool anyButton_ = true, adButton_ = true, boxButton_ = true; // reachable, at the last test
    bool overlay_ = false;                                       // last frame: something over the lobby
    std::string overlayName_;
};
