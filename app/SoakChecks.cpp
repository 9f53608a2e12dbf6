/*
 * Watches a running game from outside and turns broken rules into failure texts: credit that moved
 * past the ledger, a store that differs from the game, screens that stay stuck, wrong payouts and
 * unwanted quits. AfterFrame drives it all. On some frames it first calls Scan, which walks the
 * whole scene and refreshes the screen flags and the button list; the store and stuck checks rest
 * on those and so run on the same frames only, while credit, payouts and flow states are looked at
 * on every call. What was seen along the way piles up in sets and counters, from which Coverage
 * reports how much of the game a run has reached.
 */
#include "app/SoakChecks.h"
#include "bonus/Cs_LuckyBonusGame.h"
#include "bonus/LuckyBonusFlow.h"
#include "compare/CompareFlow.h"
#include "compare/Cs_Compare.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/Store.h"
#include "slot/Cs_PlayV42.h"
#include "slot/PlayV42Flow.h"
#include "state/Credit.h"
#include "state/GsData.h"
#include "state/StoreKeys.h"
#include "state/V42_Data.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {
// Indexed by the Kind value, so the order must follow that enum, with one name for each value
// below KindCount. KindFromName and WriteState use the same words.
const char* const kNames[] = {"credit", "ledger", "store", "stuck", "quit", "payout", "tickets"};

// Flow states that wait for the player's choice, per flow field.
bool RestState(const std::string& field, const std::string& value) {
    // An unlisted field or state counts as not resting, so CheckStuck puts a time limit on it. The
    // empty string is listed for the double-up because Scan clears compareFlow_ before it looks
    // for one.
    static const std::map<std::string, std::set<std::string>> rest = {
        {"Cs_PlayV42.Play_PA", {"PA_PlayGame", "PA_Compare", "PA_CkCompare"}},
        {"Cs_Compare.Play_PA", {"", "PA_Wait", "PA_Over", "PA_Compare"}},
        {"Cs_LuckyBonusGame.Play_PA", {"Pa_Play"}},
    };
    // Looked up with find, so asking about an unknown field gives false and adds nothing to the
    // table.
    auto it = rest.find(field);
    return it != rest.end() && it->second.count(value);
}

// Reads a stored entry as a number, whether it is kept as a number or as text. False means the key
// is absent or its text is not entirely a number in range.
bool StoredNumber(Prefs& prefs, const char* key, int64_t& value) {
    auto e = prefs.Backend().Get(key);
    if (!e) return false;
    if (!e->isText) {
        value = e->number;
        return true;
    }
    // The end pointer must reach the end of the text: "12x" parses as 12 but stops at the x and is
    // refused. Empty text and values too big for 64 bits fail through ec.
    auto [end, ec] = std::from_chars(e->text.data(), e->text.data() + e->text.size(), value);
    return ec == std::errc() && end == e->text.data() + e->text.size();
}
// Drops the fraction, so 90.7 reads "90 s".
std::string Seconds(double s) {
    return std::to_string(int64_t(s)) + " s";
}
} // namespace

const char* SoakChecks::Name(Kind kind) {
    return kNames[kind];
}
// On an unknown name kind is left untouched, so the caller must look at the result before using
// it.
bool SoakChecks::KindFromName(const std::string& name, Kind& kind) {
    for (int k = 0; k < KindCount; ++k)
        if (name == kNames[k]) return kind = Kind(k), true;
    return false;
}

// Goes by the component's state name instead of its type, the same mark Scan uses for a message
// box.
bool SoakChecks::IsMessageBox(const GameObject& o) {
    for (auto& c : o.components())
        if (!std::strcmp(c->StateName(), "Cs_MsgTip")) return true;
    return false;
}

// The walk has no early exit; once up is true the remaining objects are passed over without being
// tested. A box that is inactive in the hierarchy or about to be destroyed does not count.
bool SoakChecks::MessageBoxUp(const Scene& scene) {
    bool up = false;
    scene.ForEachObject(
        [&](GameObject& o) { up = up || (o.activeInHierarchy() && !o.destroyPending() && IsMessageBox(o)); });
    return up;
}

// Sets and lists are flattened into one string each, and coverage is worked out afresh on each
// call. The credit written depends on slotOpen_, so it is the balance the last AfterFrame would
// have picked.
void SoakChecks::WriteState(StateWriter& w) const {
    w.Begin("SoakChecks");
    std::string enabled;
    for (int k = 0; k < KindCount; ++k)
        if (enabled_[k]) enabled += (enabled.empty() ? "" : " ") + std::string(kNames[k]);
    w.Str("enabled", enabled);
    w.Bool("haveStart", haveStart_);
    w.Int("start", start_);
    w.Int("credit", credit());
    w.Bool("slotOpen", slotOpen_);
    std::string visited;
    for (const auto& s : visited_)
        visited += (visited.empty() ? "" : ", ") + s;
    w.Str("screensVisited", visited);
    std::string coverage;
    for (const auto& line : Coverage())
        coverage += (coverage.empty() ? "" : "; ") + line;
    w.Str("coverage", coverage);
    payouts_.WriteState(w);
}

// Hands out the session's own record by reference, so a read gives the current value. The const
// covers the checker alone: the record can still be changed through the result.
template <class T> T& SoakChecks::Rec() const {
    return engine_.context().session.Get<T>();
}

// The open machine keeps a balance of its own, and the rest of the game uses the one in GsData.
// The answer is right only while slotOpen_ is current, which is why AfterFrame renews that flag
// even when it skips the full walk.
int64_t SoakChecks::credit() const {
    return slotOpen_ ? Rec<V42_Data>().MyCoins : Rec<GsData>().MyCoins;
}

// Rebuilds everything from nothing, so a screen that has gone since the last walk loses its flag.
// The button list holds plain pointers into the scene, meant for CheckStuck within the same
// AfterFrame call.
void SoakChecks::Scan() {
    loading_ = lobby_ = wheel_ = slotOpen_ = compare_ = msgBox_ = fullScreenAd_ = jackpotsGrowing_ = false;
    compareFlow_.clear();
    std::set<std::string> up; // the screens up now
    buttons_.clear();
    engine_.scene().ForEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy() || o.destroyPending()) return;
        // An ad is known by its name and only as a root object; a child with that name is ignored.
        if (!o.parent() && o.name == "FullScreenAd") fullScreenAd_ = true;
        if (auto* b = o.GetComponent<Button>(); b && b->interactable && b->enabled) buttons_.push_back(&o);
        for (auto& c : o.components()) {
            const char* name = c->StateName();
            if (!*name) continue;
            if (!std::strcmp(name, "Cs_Loading"))
                loading_ = true, up.insert("loading");
            else if (!std::strcmp(name, "Cs_Lobby"))
                lobby_ = true, up.insert("lobby");
            else if (!std::strcmp(name, "Cs_LuckyBonusGame"))
                wheel_ = true, up.insert("wheel");
            else if (!std::strcmp(name, "Cs_PlayV42")) {
                slotOpen_ = true;
                up.insert("slot machine");
                // The bets' shares reach the jackpots a unit a tick after the game was stored:
                // the machine rests only once no whole unit is still on its way.
                if (auto* play = dynamic_cast<const Cs_PlayV42*>(c.get()))
                    jackpotsGrowing_ = play->NewJp.AnyWhole();
            } else if (!std::strcmp(name, "Cs_Compare")) {
                compare_ = true;
                up.insert("double-up");
                if (auto* cmp = dynamic_cast<const Cs_Compare*>(c.get())) compareFlow_ = cmp->Play_PA;
            } else if (!std::strcmp(name, "Cs_PayTable"))
                up.insert("pay table");
            else if (!std::strcmp(name, "Cs_MsgTip"))
                msgBox_ = true, up.insert("message box");
        }
    });
    if (fullScreenAd_) up.insert("full-screen ad");
    // Together with scansUp_ this gives Coverage its shares. As up is a set, a screen counts once
    // a walk even if several objects show it.
    ++scans_;
    for (const auto& screen : up) {
        visited_.insert(screen);
        ++scansUp_[screen];
    }
}

// Call once after each frame. The order inside matters: the quit check uses the overlay flags left
// by the previous call, the scan and root loop then renew the flags, and the credit, store and
// stuck checks read them last.
std::vector<SoakChecks::Failure> SoakChecks::AfterFrame() {
    ++frames_;
    std::vector<Failure> out;
    // Quitting is the player's choice only from the lobby itself; under a message box, an ad
    // or the wheel, a key or tap meant for what is on top must never end the game.
    if (engine_.context().device.quitRequested() && !quitSeen_) {
        // Only the first quit is judged, even if that kind is disabled. overlay_ still tells what
        // was up after the previous frame, since it is renewed further down; a tap that closes the
        // overlay and quits in one frame is therefore still caught.
        quitSeen_ = true;
        if (overlay_ && enabled_[Quit])
            out.push_back({Quit, "the game quit while " + overlayName_ + " was up"});
    }
    // The screens are roots: a cheap look every frame for the credit and payout checks; the full
    // walk (flows, buttons, the screens visited) a few times a second for the store and the bounds.
    const bool full = frames_ % kFullScanFrames == 1;
    if (full) Scan();
    const Cs_PlayV42* machine = nullptr;
    const Cs_LuckyBonusGame* wheel = nullptr;
    // Between full walks these two are found again from the active roots below. The message box,
    // ad, wheel and double-up flags keep the values of the last walk.
    if (!full) slotOpen_ = lobby_ = false;
    for (auto& r : engine_.scene().roots())
        if (r->activeSelf() && !r->destroyPending()) {
            if (r->name == "PlayV42") machine = r->GetComponent<Cs_PlayV42>();
            if (r->name == "LuckBonusGame") wheel = r->GetComponent<Cs_LuckyBonusGame>();
            if (!full) {
                slotOpen_ = slotOpen_ || r->name == "PlayV42";
                lobby_ = lobby_ || r->name == "GameLobby";
            }
        }
    // Noted on every frame and not just on full walks, so that a state lasting a few frames still
    // counts as reached.
    if (machine) {
        flowsSeen_["Cs_PlayV42.Play_PA"].insert(Rec<Cs_PlayV42::ClassState>().Play_PA);
        // The double-up's state is recorded only while its panel is active; a value left over from
        // an earlier round would otherwise count as seen.
        if (machine->Cs_CompareUI && machine->PlayCompareUI && machine->PlayCompareUI->activeSelf())
            flowsSeen_["Cs_Compare.Play_PA"].insert(machine->Cs_CompareUI->Play_PA);
    }
    if (wheel) flowsSeen_["Cs_LuckyBonusGame.Play_PA"].insert(Rec<Cs_LuckyBonusGame::ClassState>().Play_PA);
    // Kept for the quit check of the next call. With several overlays up, the name given is the
    // box first, then the ad, then the wheel.
    overlay_ = msgBox_ || fullScreenAd_ || wheel_;
    overlayName_ = msgBox_ ? "a message box" : fullScreenAd_ ? "a full-screen ad" : "the wheel";
    // The payout checks run even when both kinds are disabled, because they also gather the
    // rewards Coverage lists; enabled_ only filters what is reported. haveStart_ is still the
    // previous frame's answer, as CheckCredit comes after.
    for (auto& f : payouts_.AfterFrame(machine, wheel, haveStart_))
        if (const Kind kind = f.of == SoakPayouts::Payout ? Payout : Tickets; enabled_[kind])
            out.push_back({kind, std::move(f.what)});
    CheckCredit(out);
    // What follows needs flags and buttons from a walk made in this same frame.
    if (!full) return out;
    CheckStore(out);
    CheckStuck(out);
    return out;
}

// Holds the credit against a fixed start plus the ledger's net. With a credit of 1000 and a net of
// 0 in the lobby, start_ is 1000; once the net is -50, the credit must be 950. A negative credit
// is reported separately, even before the start is known.
void SoakChecks::CheckCredit(std::vector<Failure>& out) {
    const int64_t c = credit();
    const char* where = slotOpen_ ? "V42_Data.MyCoins" : "GsData.MyCoins";
    if (c < 0 && enabled_[Credit]) out.push_back({Credit, std::string(where) + " is " + std::to_string(c)});
    if (!haveStart_) {
        // The loading screen reads the stored credit; the ledger counts from the lobby on.
        if (!lobby_) return;
        haveStart_ = true;
        // Taking off the net lets counting begin with entries already in the ledger. The leading
        // :: picks the ledger record, since plain Ledger in this class is the failure kind.
        start_ = c - Rec<::Ledger>().Net();
        return;
    }
    const int64_t expected = start_ + Rec<::Ledger>().Net();
    if (c == expected) return;
    if (enabled_[Ledger])
        out.push_back({Ledger, std::string(where) + " is " + std::to_string(c) + ", the ledger says " +
                                   std::to_string(expected) + " = start " + std::to_string(start_) +
                                   " - bets " + std::to_string(Rec<::Ledger>().Bets) + " + wins " +
                                   std::to_string(Rec<::Ledger>().Wins) + " + rewards " +
                                   std::to_string(Rec<::Ledger>().Rewards) + " + bonuses " +
                                   std::to_string(Rec<::Ledger>().Bonuses) + ": " +
                                   std::to_string(c - expected) + " moved without going through AddCredit"});
    // Moves the start so that one stray change is reported once and not on every later frame. If
    // 950 was expected and 970 found, the failure names 20 and start_ rises by 20; a further stray
    // change is then measured on its own.
    start_ = c - Rec<::Ledger>().Net();
}

// Compares the game's values with the store, but only at moments when both must agree. In between,
// a difference is normal and no comparison is made.
void SoakChecks::CheckStore(std::vector<Failure>& out) {
    const bool overlay = msgBox_ || fullScreenAd_;
    const bool slotRests =
        slotOpen_ && Rec<Cs_PlayV42::ClassState>().Play_PA == "PA_PlayGame" && !compare_ && !jackpotsGrowing_;
    const bool lobbyRests = lobby_ && !wheel_ && !slotOpen_;
    // A spin stores what it took before anything turns: the bet while the reels roll, the ticket
    // while the wheel turns and pays.
    const bool reelsTurn = slotOpen_ && Rec<Cs_PlayV42::ClassState>().Play_PA == PlayV42Flow::PA_Roll;
    const std::string& wheelFlow = Rec<Cs_LuckyBonusGame::ClassState>().Play_PA;
    const bool wheelTurns = wheel_ && !slotOpen_ &&
                            (wheelFlow == LuckyBonusFlow::Pa_Roll || wheelFlow == LuckyBonusFlow::Pa_Roll_1 ||
                             wheelFlow == LuckyBonusFlow::Pa_Roll_2 || wheelFlow == LuckyBonusFlow::Pa_Add);
    // Returning here leaves lastStoreFault_ as it was, so a fault already reported is not repeated
    // just because an overlay came and went.
    if (overlay || !(slotRests || lobbyRests || reelsTurn || wheelTurns) || !haveStart_) return;
    struct Entry {
        const char* key;
        int64_t value;
    };
    // What is compared depends on the moment: credit alone while the reels turn, tickets alone
    // while the wheel turns, both in the resting lobby, and both plus the jackpot and fever values
    // when the machine rests.
    std::vector<Entry> entries;
    if (!wheelTurns) entries.push_back({store_keys::Credit, credit()}); // a wheel prize is stored once paid
    if (!reelsTurn) entries.push_back({store_keys::Tickets, Rec<GsData>().MyTickets});
    if (slotRests)
        entries.insert(entries.end(), {{store_keys::JpAll, Rec<V42_Data>().Jp_AllScore},
                                       {store_keys::Jp777Blue, Rec<V42_Data>().Jp_777Blue},
                                       {store_keys::Jp777Red, Rec<V42_Data>().Jp_777Red},
                                       {store_keys::Fever01, Rec<V42_Data>().Fever_01},
                                       {store_keys::Fever02, Rec<V42_Data>().Fever_02}});
    std::string fault;
    for (const Entry& e : entries) {
        int64_t stored = 0;
        if (!StoredNumber(engine_.context().prefs, e.key, stored))
            fault += std::string(" ") + e.key + " missing (game " + std::to_string(e.value) + ");";
        else if (stored != e.value)
            fault += std::string(" ") + e.key + " stored " + std::to_string(stored) + ", game " +
                     std::to_string(e.value) + ";";
    }
    const char* where = slotRests    ? "the machine rests"
                        : reelsTurn  ? "the reels turn"
                        : wheelTurns ? "the wheel turns"
                                     : "the lobby rests";
    // The text holds the keys and numbers, so the same difference is reported once while a changed
    // one is reported again. A comparison without faults empties lastStoreFault_, and the same
    // fault coming back later is then new.
    if (!fault.empty() && fault != lastStoreFault_ && enabled_[Store])
        out.push_back({Store, std::string(where) + " and the store differs:" + fault});
    lastStoreFault_ = fault;
}

// Reports a condition that has held too long, with one timer for each name in what. With a bound
// of 20 and a condition first seen at clock 100, the failure comes at the first check after 120.
// Time is the engine's clock, sampled only when CheckStuck runs.
void SoakChecks::Bound(const std::string& what, bool holds, double bound, const std::string& why,
                       std::vector<Failure>& out) {
    Dwell& d = dwell_[what];
    const double now = engine_.clock();
    if (!holds) {
        // The empty value differs from any reason passed in, so the next time the condition holds
        // the timer starts afresh and may report again.
        d = Dwell{"", now, false};
        return;
    }
    // The reason doubles as the identity of the wait. For flows it contains the state, so moving
    // from one state to another restarts the timer, and only a stay in a single state can run
    // over.
    if (d.value != why) d = Dwell{why, now, false};
    if (!d.reported && now - d.since > bound && enabled_[Stuck]) {
        d.reported = true;
        out.push_back({Stuck, why + " for more than " + Seconds(bound)});
    }
}

void SoakChecks::CheckStuck(std::vector<Failure>& out) {
    Bound("loading", loading_, kLoadingBound, "the loading screen has not handed over to the lobby", out);
    // The flow states, read where they live: the machine's and the wheel's are class-wide.
    struct Flow {
        const char* field;
        bool open;
        const std::string& value;
    };
    const Flow flows[] = {{"Cs_PlayV42.Play_PA", slotOpen_, Rec<Cs_PlayV42::ClassState>().Play_PA},
                          {"Cs_LuckyBonusGame.Play_PA", wheel_, Rec<Cs_LuckyBonusGame::ClassState>().Play_PA},
                          {"Cs_Compare.Play_PA", compare_, compareFlow_}};
    // A closed screen or a state waiting for the player passes false, which resets that flow's
    // timer.
    for (const Flow& f : flows)
        Bound(f.field, f.open && !RestState(f.field, f.value), kFlowBound,
              std::string(f.field) + " has stayed \"" + f.value + "\"", out);
    // A way forward on top: a button that answers a tap (the hit test at its centre finds it).
    {
        anyButton_ = adButton_ = boxButton_ = false;
        for (GameObject* o : buttons_) {
            // A button hidden under something else is not what the hit test returns at its centre,
            // so it does not count as a way forward.
            if (engine_.HitTest(WorldQuadOf(*o).center) != o->GetComponent<Button>()) continue;
            anyButton_ = true;
            const GameObject* root = o;
            bool inBox = false;
            for (; root->parent(); root = root->parent())
                inBox = inBox || IsMessageBox(*root);
            // By now root is the topmost ancestor, where Scan looks for the ad's name as well.
            adButton_ = adButton_ || root->name == "FullScreenAd";
            boxButton_ = boxButton_ || inBox;
        }
    }
    Bound("ad", fullScreenAd_ && !adButton_, kOverlayBound,
          "a full-screen ad has stayed up with no way to close it", out);
    Bound("box", msgBox_ && !boxButton_, kOverlayBound,
          "a message box has stayed up with no button answering", out);
    // The loading screen is exempt, as it has its own limit above.
    Bound("buttons", !anyButton_ && !loading_, kNoButtonBound, "no button answers a tap", out);
}

// These must be spelled exactly as Scan inserts them; a name that differs would be listed as not
// reached in every run.
const std::vector<std::string>& SoakChecks::Screens() {
    static const std::vector<std::string> screens = {"loading",      "lobby",         "wheel",
                                                     "slot machine", "double-up",     "pay table",
                                                     "message box",  "full-screen ad"};
    return screens;
}

// The keys must equal the ones AfterFrame uses for flowsSeen_. A state added to a flow has to be
// added here too, or coverage will not ask for it.
const std::map<std::string, std::vector<std::string>>& SoakChecks::FlowStates() {
    using namespace PlayV42Flow;
    namespace C = CompareFlow;
    namespace L = LuckyBonusFlow;
    // Left out, as no frame ends in them: the machine's and the wheel's class-initial states (their
    // first frame replaces them), the states a message box sets and the screen's step leaves in
    // the same frame (PA_Ads_Wait01, PA_Ads), the ways out (PA_GoLobby, Pa_Exit: the screen goes
    // with them), and the double-up's construction, start and hand-over states, which the machine
    // sets or takes in the frame they arise.
    static const std::map<std::string, std::vector<std::string>> flows = {
        {"Cs_PlayV42.Play_PA",
         {PA_InitGame, PA_PlayGame, PA_Roll, PA_ShowWin, PA_Compare, PA_CkCompare, PA_AddCoin_Compare,
          PA_AddCoin, PA_CkWinBonus, PA_ShowWinBonus, PA_FreePlay, PA_Ads_Show, PA_WaitAD, PA_Ads_cnt}},
        {"Cs_Compare.Play_PA", {C::PA_Wait, C::PA_Compare, C::PA_Win, C::PA_Lose, C::PA_Over}},
        {"Cs_LuckyBonusGame.Play_PA", {L::Pa_Play, L::Pa_Roll, L::Pa_Roll_1, L::Pa_Roll_2, L::Pa_Add}},
    };
    return flows;
}

namespace {
// "name n, name n; not reached: a, b" over what a run counted and what it could have.
template <class Count>
std::string Reached(const char* what, const std::vector<std::string>& all, Count count, size_t& missing) {
    // Six of eight screens give "screens: 6 of 8 (not reached: wheel, pay table)"; with all
    // reached the bracket is left out. An empty name is shown as a pair of quotes so that it stays
    // visible in the list.
    std::string line = std::string(what) + ": ", not_reached;
    size_t reached = 0;
    for (const auto& name : all) {
        const long n = count(name);
        if (n > 0)
            ++reached;
        else
            not_reached += (not_reached.empty() ? "" : ", ") + (name.empty() ? std::string("\"\"") : name);
    }
    missing += all.size() - reached;
    line += std::to_string(reached) + " of " + std::to_string(all.size());
    if (!not_reached.empty()) line += " (not reached: " + not_reached + ")";
    return line;
}
} // namespace

// Gives one line for the screens, one for each flow field in key order, and one for the rewards.
std::vector<std::string> SoakChecks::Coverage() const {
    size_t missing = 0;
    std::vector<std::string> lines;
    std::string share; // the part of the run each screen was up
    // A screen up in 45 of 200 walks shows as 23%, as 22.5 rounds up. Screens can overlap, so the
    // shares may add up to more than 100. The floor of 1 avoids dividing by zero before the first
    // walk.
    for (const auto& screen : Screens())
        if (const auto it = scansUp_.find(screen); it != scansUp_.end())
            share += (share.empty() ? "" : ", ") + screen + " " +
                     std::to_string(std::lround(100.0 * double(it->second) / double(std::max(scans_, 1L)))) +
                     "%";
    lines.push_back(
        Reached(
            "screens", Screens(), [&](const std::string& s) { return long(visited_.count(s)); }, missing) +
        (share.empty() ? "" : "; up " + share));
    for (const auto& [field, states] : FlowStates()) {
        // A flow that was never open has no entry, and all its states then count as not reached.
        const auto seen = flowsSeen_.find(field);
        lines.push_back(Reached(
            field.c_str(), states,
            [&](const std::string& s) { return seen == flowsSeen_.end() ? 0L : long(seen->second.count(s)); },
            missing));
    }
    const auto& paid = payouts_.rewards();
    std::string rewards = Reached(
        "rewards", SoakPayouts::RewardKinds(),
        [&](const std::string& k) { return paid.count(k) ? paid.at(k) : 0L; }, missing);
    // Lists every kind paid with its count, including one that RewardKinds does not name.
    std::string counts;
    for (const auto& [kind, n] : paid)
        counts += (counts.empty() ? "" : ", ") + kind + " " + std::to_string(n);
    lines.push_back(rewards + (counts.empty() ? "" : "; " + counts));
    return lines;
}

// Decides by searching the lines for the words Reached writes when something is missing. Changing
// that wording there without changing it here would make this true for every run.
bool SoakChecks::CoveredAll() const {
    const auto lines = Coverage();
    return std::none_of(lines.begin(), lines.end(),
                        [](const std::string& l) { return l.find("not reached") != std::string::npos; });
}
