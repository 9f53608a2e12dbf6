/*
 * Runs full-screen ads, one at a time, from request to close. PresentFullScreen claims the screen
 * at once and builds the ad object from its template in a delivered call. The view on that object
 * then works out from the elapsed time, frame by frame, which controls to show, and reports the
 * full run, clicks and the close through the show's callbacks. The claim is held in Nets().screens
 * and given back when the ad object is destroyed.
 */
#include "platform/adnet/AdScreens.h"
#include "platform/EngineContext.h"
#include "platform/Layout.h"
#include "platform/Resources.h"
#include "platform/adnet/AdEvents.h"
#include "platform/adnet/Networks.h"
#include <algorithm>
#include <cmath>

namespace adnet {
namespace {
ScreenState& S() {
    return Nets().screens;
}

// Runs one full-screen ad: the countdown, when its controls appear, and how it ends.
class FullScreenAdView : public Component {
  public:
    explicit FullScreenAdView(FullScreenShow show) : show_(std::move(show)) {}

    void Awake() override {
        shownAt_ = Now();
        // Each child is optional: one that the template lacks stays null and is skipped wherever
        // it is used.
        close_ = gameObject->FindDeep("Ad_Close");
        skip_ = gameObject->FindDeep("Ad_Skip");
        if (auto* o = gameObject->FindDeep("Txt_Countdown")) countdown_ = o->GetComponent<Text>();
        if (auto* o = gameObject->FindDeep("Txt_Note")) note_ = o->GetComponent<Text>();
        if (auto* o = gameObject->FindDeep("Txt_Test")) o->SetActive(show_.testAd);
        if (close_) BindClose(*close_);
        if (skip_)
            if (auto* b = skip_->GetComponent<Button>()) b->onClick = [this] { End(false); };
        if (auto* card = gameObject->FindDeep("Ad_Card"))
            if (auto* b = card->GetComponent<Button>()) b->onClick = [this] { Clicked(); };
        Refresh();
    }
    void Update() override { Refresh(); }
    // Frees the screen however the object came to be destroyed. The root check keeps a view left
    // over from before ResetScreens from wiping the claim of a newer ad.
    void OnDestroy() override {
        if (S().root == gameObject) S() = ScreenState{};
    }

  private:
    void BindClose(GameObject& close) {
        if (auto* b = close.GetComponent<Button>()) {
            // ended_ is read at the press, not here, so a close before the full length reports
            // false and a later one true.
            b->onClick = [this] { End(ended_); };
            b->shortcut = Key::Escape;
        }
        // A button answers one key; Back (the phone's back key) gets a second, invisible one. It
        // sits beside the close button, not in it: a stalled ad that never shows its close can
        // still be left with Back, as a phone always allows.
        back_ = &gameObject->AddChild("Ad_CloseBack");
        layout::AddButton(
            *back_, [this] { End(ended_); }, Key::Back);
    }

    void Refresh() {
        const Behaviour& b = show_.behaviour;
        const double elapsed = Now() - shownAt_ + 1e-9;
        // Returning before the end check keeps ended_ false, so a stalled ad never raises
        // watchedToEnd and Back closes it as unwatched.
        if (b.show == ShowOutcome::Hang) { // the video stalls: frozen countdown, only Back left
            SetTexts(b.length);
            SetControls(false, false, elapsed >= kHungAdBackAfter);
            return;
        }
        if (!ended_ && elapsed >= b.length) {
            ended_ = true;
            if (show_.watchedToEnd) Deliver(show_.watchedToEnd);
        }
        SetTexts(std::max(0.0, b.length - elapsed));
        // With length 5 and closeAfter 2, a skippable ad shows nothing until 2 s, skip from 2 to 5
        // s, then close and Back. One that is not skippable shows close and Back from 2 s.
        const bool canDismiss = elapsed >= b.closeAfter;
        const bool close = canDismiss && (ended_ || !show_.skippable);
        SetControls(close, canDismiss && !ended_ && show_.skippable, close);
    }

    void SetTexts(double secondsLeft) {
        // Rounds up, so 3.2 s left reads 4. The small subtraction keeps 3.0000001 from reading 4
        // as well.
        const int whole = int(std::ceil(secondsLeft - 1e-6));
        if (countdown_) countdown_->SetText(ended_ ? "" : std::to_string(whole));
        if (note_)
            note_->SetText(!show_.rewarded ? ""
                           : ended_        ? "Reward granted"
                                           : "Reward in " + std::to_string(whole) + " s");
    }

    void SetControls(bool close, bool skip, bool back) {
        SetShown(close_, close);
        SetShown(skip_, skip);
        SetShown(back_, back);
    }
    static void SetShown(GameObject* o, bool shown) {
        if (o && o->activeSelf() != shown) o->SetActive(shown);
    }

    void Clicked() {
        if (!closing_ && show_.clicked) Deliver(show_.clicked);
    }

    void End(bool watched) {
        // Close, skip and Back all end here, and the flag lets just the first press report closed.
        if (closing_) return;
        closing_ = true;
        Destroy(gameObject);
        // Copies the callback instead of capturing this, because the view may be gone when the
        // call is delivered.
        if (show_.closed) Deliver([closed = show_.closed, watched] { closed(watched); });
    }

    FullScreenShow show_;
    double shownAt_ = 0;
    bool ended_ = false, closing_ = false;
    GameObject* close_ = nullptr;
    GameObject* skip_ = nullptr;
    GameObject* back_ = nullptr;
    Text* countdown_ = nullptr;
    Text* note_ = nullptr;
};
} // namespace

bool PresentFullScreen(FullScreenShow show, std::string* whyNot) {
    if (S().presenting) {
        if (whyNot) *whyNot = "another full-screen ad is on screen";
        return false;
    }
    if (!Resources::HasPrefab(kFullScreenTemplate)) {
        if (whyNot) *whyNot = "the game has no full-screen ad template";
        return false;
    }
    // Set before the object exists, so a second request made before the delivery is already
    // refused.
    S().presenting = true;
    Deliver([show = std::move(show)] {
        GameObject* root = Instantiate(kFullScreenTemplate);
        if (!root) {
            S().presenting = false;
            return;
        }
        root->layer = kFullScreenLayer;
        root->modal = true;
        S().root = root;
        root->AddComponent<FullScreenAdView>(show);
        if (show.opened) show.opened();
    });
    return true;
}

// True from the moment a show is accepted, while FullScreenRoot stays null until the ad object is
// built.
bool FullScreenShowing() {
    return S().presenting;
}
GameObject* FullScreenRoot() {
    return S().root;
}
void ResetScreens() {
    S() = ScreenState{};
}

} // namespace adnet
