#pragma once
#include "platform/Component.h"
#include "platform/adnet/MobileAds.h"

// Shows an app-open ad when the app comes back to the foreground, with the banner hidden until
// that ad has ended (closed, failed to open, or none to show). A banner "Load" waiting for the
// main controller is never written over: the hide waits until the load has been taken.
class AdmobOpenAdController : public Component {
  public:
    bool IsNeedCkBanner = false;   // the banner was hidden for a return and waits to come back
    bool IsNeedHideBanner = false; // a hide waits for a pending banner load to be taken

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnAppStateChanged(adnet::mobile::AppState state);

    const char* StateName() const override { return "AdmobOpenAdController"; }
    void WriteState(StateWriter& w) const override;

  private:
    int listener_ = 0;
};
