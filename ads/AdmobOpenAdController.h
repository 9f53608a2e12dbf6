#pragma once
#include "platform/Component.h"
#include "platform/adnet/MobileAds.h"

// Shows an app-open ad when the app comes back to the foreground, with the banner hidden until
// that ad has closed.
class AdmobOpenAdController : public Component {
  public:
    bool IsNeedCkBanner = false; // the banner was hidden for a return and waits to come back

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnAppStateChanged(adnet::mobile::AppState state);

    const char* StateName() const override { return "AdmobOpenAdController"; }
    void WriteState(StateWriter& w) const override;

  private:
    int listener_ = 0;
};
