#include "app/Monkey.h"
#include "app/Recorder.h"
#include "app/Shrink.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include <chrono>
#include <cstdio>
#include <ostream>

namespace {
// Ad faults the monkey injects, about half of them putting a network back to normal so the
// faults come and go as a real network's do.
const char* const kAdFaults[] = {
    "main.interstitial.fill=never",
    "main.interstitial.fill=always",
    "main.interstitial.fill=0.5",
    "main.rewarded.fill=never",
    "main.rewarded.fill=always",
    "main.appopen.fill=never",
    "main.appopen.fill=always",
    "main.banner.fill=never",
    "main.banner.fill=always",
    "second.interstitial.fill=never",
    "second.interstitial.fill=always",
    "second.rewarded.fill=never",
    "second.rewarded.fill=always",
    "main.interstitial.load=fail",
    "main.interstitial.load=ok",
    "main.rewarded.load=fail",
    "main.rewarded.load=ok",
    "main.appopen.load=fail",
    "main.appopen.load=ok",
    "second.rewarded.load=fail",
    "second.rewarded.load=ok",
    "main.interstitial.show=fail",
    "main.interstitial.show=hang",
    "main.interstitial.show=ok",
    "main.rewarded.show=fail",
    "main.rewarded.show=hang",
    "main.rewarded.show=ok",
    "main.appopen.show=hang",
    "main.appopen.show=ok",
    "second.interstitial.show=fail",
    "second.interstitial.show=unknown",
    "second.interstitial.show=hang",
    "second.interstitial.show=ok",
    "second.rewarded.show=fail",
    "second.rewarded.show=unknown",
    "second.rewarded.show=hang",
    "second.rewarded.show=ok",
};
const char* const kClockJumps[] = {"+0.5", "+1", "+3:59", "+4", "+5", "+12", "+30", "-0.5"};
// Buttons a player seldom finds by chance but that lead somewhere the run must go. Each counts
// as `weight` buttons when a tap picks one, and as 6 times that while the run's focus is theirs:
// the run turns its attention every few hundred actions to the double-up, the wheel or the
// videos (coins in the lobby and the machine, tickets at the wheel), or to nothing in particular.
enum Focus { AnyFocus, DoubleUp, Wheel, Videos, FocusCount };
struct Weight {
    const char* button;
    int weight;
    Focus focus;
};
constexpr Weight kWeights[] = {
    {"MyBTN_Compare", 3, DoubleUp}, {"BTN_Compare", 2, DoubleUp},     {"BTN_Big", 2, DoubleUp},
    {"BTN_Small", 2, DoubleUp},     {"BTN_LuckyBonusGame", 4, Wheel}, {"Btn_GO", 2, Wheel},
    {"MyBTN_Exit", 2, Wheel},       {"BTN_FreeCoins", 4, AnyFocus},   {"MyBTN_WatchAds", 6, Videos},
    {"MyBTN_BetMax", 2, Videos},    {"MyBTN_Ads", 3, Wheel},          {"BTN_PlayV42", 3, Videos},
    {"MyBTN_Spin", 2, AnyFocus},
};
int WeightOf(const GameObject& o, int focus) {
    for (const Weight& w : kWeights)
        if (o.name == w.button) return w.focus == focus && focus != AnyFocus ? 6 * w.weight : w.weight;
    return 1;
}
constexpr long kFocusActions = 400; // actions between turns of the run's focus

bool IsQuit(const Button* b) {
    return b && b->gameObject && b->gameObject->name == "BTN_QUIT";
}
} // namespace

std::string Monkey::ReplayScript(const std::vector<std::string>& prelude, SoakChecks::Kind kind,
                                 const std::vector<Step>& steps, bool tailWait) {
    std::string s = "# A monkey failure: slotgame --headless --script THIS_FILE\n";
    for (const auto& line : prelude)
        s += line + "\n";
    s += std::string("soak-checks ") + SoakChecks::Name(kind) + "\n";
    long pending = 0;
    for (const Step& st : steps) {
        if (!st.action.empty()) {
            if (pending) s += "frames " + std::to_string(pending) + "\n";
            pending = 0;
            s += st.action + "\n";
        }
        pending += st.frames;
    }
    if (pending) s += "frames " + std::to_string(pending) + "\n";
    // Long enough for any bound to run out: a screen that is stuck stays stuck.
    if (tailWait) s += "seconds " + std::to_string(int(SoakChecks::kOverlayBound) + 10) + "\n";
    return s;
}

std::string Monkey::Tap() {
    const bool overlay =
        !engine_.scene().FindActive("FullScreenAd").empty() || SoakChecks::MessageBoxUp(engine_.scene());
    std::uniform_int_distribution<int> percent(0, 99);
    if (percent(rng_) < 88) {
        std::vector<std::pair<Vec2, Vec2>> targets; // centre, half size; a button of weight n n times
        engine_.scene().ForEachObject([&](GameObject& o) {
            if (!o.activeInHierarchy() || o.destroyPending()) return;
            auto* b = o.GetComponent<Button>();
            if (!b || !b->interactable || !b->enabled || (IsQuit(b) && !overlay)) return;
            const WorldQuad q = WorldQuadOf(o);
            if (engine_.HitTest(q.center) == b)
                targets.insert(targets.end(), WeightOf(o, focus_), {q.center, {q.size.x / 4, q.size.y / 4}});
        });
        if (!targets.empty()) {
            const auto& [c, half] =
                targets[std::uniform_int_distribution<size_t>(0, targets.size() - 1)(rng_)];
            std::uniform_real_distribution<float> jx(-half.x, half.x), jy(-half.y, half.y);
            const Vec2 p{c.x + jx(rng_), c.y + jy(rng_)};
            if (engine_.HitTest(p) == engine_.HitTest(c))
                return "tap " + CoordinateText(p.x) + " " + CoordinateText(p.y);
            return "tap " + CoordinateText(c.x) + " " + CoordinateText(c.y);
        }
    }
    for (int tries = 0; tries < 8; ++tries) {
        const Vec2 p{float(std::uniform_int_distribution<int>(0, 719)(rng_)),
                     float(std::uniform_int_distribution<int>(0, 1279)(rng_))};
        if (!IsQuit(engine_.HitTest(p)) || overlay)
            return "tap " + CoordinateText(p.x) + " " + CoordinateText(p.y);
    }
    return "";
}

// Escape and Back stand in for each other where only one has a button.
Button* Monkey::Answering(Key k) const {
    if (Button* b = engine_.ButtonForKey(k)) return b;
    if (k == Key::Escape || k == Key::Back)
        return engine_.ButtonForKey(k == Key::Escape ? Key::Back : Key::Escape);
    return nullptr;
}

// Mostly a key some button answers now (so the double-up's D, B and S, the wheel's Space and
// the boxes' Enter are each met), sometimes any key.
std::string Monkey::PressKey() {
    const bool overlay = SoakChecks::MessageBoxUp(engine_.scene()) ||
                         !engine_.scene().FindActive("FullScreenAd").empty() ||
                         !engine_.scene().FindActive("LuckBonusGame").empty();
    std::vector<Key> keys;
    for (size_t i = 1; i < std::size(KeyNames); ++i) {
        Button* b = Answering(Key(i));
        if (b && !(IsQuit(b) && !overlay)) keys.push_back(Key(i));
    }
    if (keys.empty() || std::uniform_int_distribution<int>(0, 99)(rng_) < 30)
        keys = {Key::Space, Key::Escape, Key::Enter, Key::Back, Key::Up, Key::Down, Key::B, Key::D, Key::S};
    const Key k = keys[std::uniform_int_distribution<size_t>(0, keys.size() - 1)(rng_)];
    Button* answers = Answering(k);
    if (IsQuit(answers) && !overlay) return ""; // the player's own quit ends the run
    if (answers) ++keysAnswered_[KeyNames[size_t(k)]];
    return std::string("key ") + KeyNames[size_t(k)];
}

std::string Monkey::NextAction() {
    if (background_) {
        background_ = false;
        return "app foreground";
    }
    if (++actions_ % kFocusActions == 0) focus_ = std::uniform_int_distribution<int>(0, FocusCount - 1)(rng_);
    // A video is watched to its end more often than not, as the players who want its reward do.
    if (RewardComing() && std::uniform_int_distribution<int>(0, 99)(rng_) < 85) return "";
    const int r = std::uniform_int_distribution<int>(0, 99)(rng_);
    // The double-up's guesses have keys of their own (Up/B, Down/S): while it waits for one,
    // keys come five times as often, and three times while the run's focus is the double-up.
    const int keys = Answering(Key::Up) ? 50 : focus_ == DoubleUp ? 30 : 10;
    if (r < 86 - keys) return Tap();
    if (r < 86) return PressKey();
    if (r < 93) {
        ++faults_;
        return std::string("ads ") +
               kAdFaults[std::uniform_int_distribution<size_t>(0, std::size(kAdFaults) - 1)(rng_)];
    }
    if (r < 96) {
        background_ = true;
        ++faults_;
        return "app background";
    }
    if (r < 98) {
        ++faults_;
        return std::string("clock-utc ") +
               kClockJumps[std::uniform_int_distribution<size_t>(0, std::size(kClockJumps) - 1)(rng_)];
    }
    return "";
}

// A rewarded video still counting down to its reward.
bool Monkey::RewardComing() const {
    for (const GameObject* ad : engine_.scene().FindActive("FullScreenAd"))
        if (const GameObject* note = ad->FindDeep("Txt_Note"))
            if (const auto* t = note->GetComponent<Text>(); t && t->text().rfind("Reward in", 0) == 0)
                return true;
    return false;
}

long Monkey::NextWait() {
    if (RewardComing() && std::uniform_int_distribution<int>(0, 99)(rng_) < 70)
        return std::uniform_int_distribution<long>(120, 400)(rng_);
    const int r = std::uniform_int_distribution<int>(0, 99)(rng_);
    if (r < 85) return std::uniform_int_distribution<long>(1, 30)(rng_);
    if (r < 98) return std::uniform_int_distribution<long>(30, 300)(rng_);
    return std::uniform_int_distribution<long>(300, 1500)(rng_);
}

void Monkey::Report(const SoakChecks::Failure& f, long frame, uint64_t seed, double shrinkSeconds) {
    const std::string tag = std::string("[") + SoakChecks::Name(f.kind) + "]";
    report_ << "monkey: FAILED " << tag << " seed " << seed << ", frame " << frame << ": " << f.what
            << std::endl;
    std::vector<Step> steps = steps_;
    // A stuck screen must be the same screen in the same state; the other kinds carry figures
    // that shrinking changes, so their kind is enough.
    const std::string sameFailure = f.kind == SoakChecks::Stuck ? tag + " failed at frame" : tag;
    const std::string sameWhat = f.kind == SoakChecks::Stuck ? f.what : "";
    const auto fails = [&](const std::vector<Step>& s) {
        return host_.replayFails &&
               host_.replayFails(ReplayScript(host_.prelude, f.kind, s, true), sameFailure, sameWhat);
    };
    std::string how = "the whole run";
    if (!fails(steps)) {
        how = "the whole run; it did NOT fail again on replay";
    } else {
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double>(shrinkSeconds));
        const size_t before = steps.size();
        steps = ShrinkList<Step>(steps, fails, deadline);
        how = std::to_string(steps.size()) + " of " + std::to_string(before) + " steps, shrunk for at most " +
              std::to_string(int(shrinkSeconds)) + " s";
    }
    const std::string script = ReplayScript(host_.prelude, f.kind, steps, true);
    report_ << "monkey: the script that replays it (" << how << "):\n"
            << "----- 8< -----\n"
            << script << "----- >8 -----" << std::endl;
    result_.reports.push_back(tag + " frame " + std::to_string(frame) + ": " + f.what + "\n" + script);
}

std::vector<std::string> Monkey::Coverage() const {
    std::vector<std::string> lines = checks_.Coverage();
    std::string line = "keys: ", missing, counts;
    int reached = 0;
    for (size_t i = 1; i < std::size(KeyNames); ++i) {
        const auto it = keysAnswered_.find(KeyNames[i]);
        if (it == keysAnswered_.end()) {
            missing += (missing.empty() ? "" : ", ") + std::string(KeyNames[i]);
            continue;
        }
        ++reached;
        counts += (counts.empty() ? "" : ", ") + it->first + " " + std::to_string(it->second);
    }
    line += std::to_string(reached) + " of " + std::to_string(std::size(KeyNames) - 1);
    if (!missing.empty()) line += " (not reached: " + missing + ")";
    lines.push_back(line + (counts.empty() ? "" : "; " + counts));
    return lines;
}

Monkey::Result Monkey::Run(long frames, uint64_t seed, double shrinkSeconds, bool progress) {
    rng_.seed(seed);
    result_ = {};
    auto started = std::chrono::steady_clock::now();
    auto lastDraw = started;
    if (host_.beforeFirstFrame) { // before the networks start: their start-up can fail too
        const auto before = [&](const std::string& line) {
            steps_.push_back({line, 0});
            if (auto e = host_.execute(line); !e.empty()) report_ << "monkey: " << e << "\n";
        };
        for (const char* init : {"main.init=fail", "second.init=fail"})
            if (std::uniform_int_distribution<int>(0, 99)(rng_) < 15) {
                ++faults_;
                before(std::string("ads ") + init);
            }
        // Half the players come back with little credit (1000 or more: less starts again at
        // 10000; less than the top bet) and no ticket left: the machine's short-credit video and
        // the wheel's ticket video are met early.
        if (std::uniform_int_distribution<int>(0, 99)(rng_) < 50) {
            before("store-set V42_Credit \"" +
                   std::to_string(std::uniform_int_distribution<int>(1000, 2500)(rng_)) + "\"");
            before("store-set V42_Tickets 0");
            focus_ = Videos; // to the machine while the credit is still short of the top bet
        }
    }
    long done = 0;
    while (done < frames && !engine_.context().device.quitRequested()) {
        Step step{NextAction(), std::min(NextWait(), frames - done)};
        if (!step.action.empty())
            if (auto e = host_.execute(step.action); !e.empty())
                report_ << "monkey: " << step.action << ": " << e << "\n";
        steps_.push_back({step.action, 0});
        for (long i = 0; i < step.frames && !engine_.context().device.quitRequested(); ++i) {
            if (auto e = host_.frame(); !e.empty()) report_ << "monkey: frame: " << e << "\n";
            ++done;
            ++steps_.back().frames;
            for (const auto& f : checks_.AfterFrame()) {
                ++result_.failures;
                if (!reported_[f.kind]) {
                    reported_[f.kind] = true;
                    const auto shrinkStart = std::chrono::steady_clock::now();
                    Report(f, long(engine_.context().clock.frameCount), seed, shrinkSeconds);
                    started += std::chrono::steady_clock::now() - shrinkStart; // frames/s counts play only
                }
            }
        }
        if (progress) {
            const auto now = std::chrono::steady_clock::now();
            if (now - lastDraw > std::chrono::milliseconds(250) || done == frames) {
                lastDraw = now;
                const double secs = std::chrono::duration<double>(now - started).count();
                const int width = 40, filled = int(double(done) / double(frames) * width);
                std::fprintf(stderr, "\r[%s%s] %3d%% %ld/%ld frames, %.0f frames/s, %ld failures",
                             std::string(filled, '#').c_str(), std::string(width - filled, ' ').c_str(),
                             int(100.0 * double(done) / double(frames)), done, frames,
                             secs > 0 ? double(done) / secs : 0.0, result_.failures);
                std::fflush(stderr);
            }
        }
    }
    if (progress) std::fprintf(stderr, "\n");
    result_.frames = done;
    result_.faultsInjected = faults_;
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::string screens;
    for (const auto& s : checks_.screensVisited())
        screens += (screens.empty() ? "" : ", ") + s;
    report_ << "monkey: seed " << seed << ": " << done << " frames"
            << (engine_.context().device.quitRequested() ? " (the game quit)" : "") << ", "
            << long(secs > 0 ? double(done) / secs : 0) << " frames/s; screens visited: " << screens
            << "; faults injected: " << faults_ << "; failures: " << result_.failures << std::endl;
    for (const auto& line : Coverage())
        report_ << "monkey: seed " << seed << ": reached " << line << std::endl;
    return result_;
}
