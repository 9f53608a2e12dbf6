/*
 * Compares the store's save problem with the notice on screen and creates, updates or removes the
 * notice to match. Frame does this, and Flush calls it right after its own save attempt. Keeper
 * and notice point at each other, so whichever goes first must clear the other's pointer.
 */
#include "platform/SaveNotice.h"
#include "platform/EngineContext.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/StateWriter.h"
#include "platform/Widgets.h"

// Sits on the notice: the keeper forgets it when the scene removes it, and `state` shows why.
class SaveNoticeLine : public Component {
  public:
    SaveNotice* keeper = nullptr;
    std::string reason;
    const char* StateName() const override { return "SaveNotice"; }
    void WriteState(StateWriter& w) const override {
        w.Begin("SaveNotice");
        w.Str("Reason", reason);
    }
    void OnDestroy() override {
        // The comparison keeps an older notice from clearing the pointer to a newer one.
        if (keeper && keeper->line_ == gameObject) keeper->line_ = nullptr;
    }
};

SaveNotice::SaveNotice(EngineContext& context, Scene& scene) : context_(context), scene_(scene) {
    // The callback captures this, so the destructor has to remove it.
    listener_ = context_.device.AddAppStateListener([this](bool foreground) {
        if (!foreground) Flush();
    });
}

SaveNotice::~SaveNotice() {
    context_.device.RemoveAppStateListener(listener_);
    // The notice belongs to the scene and may outlive the keeper; its OnDestroy must then find no
    // keeper.
    if (line_)
        if (auto* c = line_->GetComponent<SaveNoticeLine>()) c->keeper = nullptr;
}

void SaveNotice::Frame() {
    const std::string_view problem = context_.prefs.Backend().SaveProblem();
    // Notice and problem agree, both there or both absent: at most the reason text needs
    // refreshing.
    if (problem.empty() == (line_ == nullptr)) {
        if (auto* line = line_ ? line_->GetComponent<SaveNoticeLine>() : nullptr;
            line && line->reason != problem)
            line->reason = problem;
        return;
    }
    if (problem.empty()) {
        // Cut loose first, because Destroy only queues the object and its OnDestroy runs later.
        line_->GetComponent<SaveNoticeLine>()->keeper = nullptr;
        scene_.Destroy(line_);
        line_ = nullptr;
        Log::Info("settings store: progress is saved again");
        return;
    }
    GameObject& root = scene_.CreateRoot("SaveNotice");
    root.layer = kLayer;
    root.transform.localPosition = {360, 24};
    root.transform.size = {720, 40};
    auto& text = root.AddComponent<Text>(kText, 24, Color{255, 220, 80, 255});
    text.outline = {0, 0, 0, 255};
    auto& line = root.AddComponent<SaveNoticeLine>();
    line.keeper = this;
    line.reason = problem;
    line_ = &root;
}

std::string SaveNotice::Flush() {
    ISettingsStore& store = context_.prefs.Backend();
    store.Flush();
    Frame();
    return std::string(store.SaveProblem());
}
