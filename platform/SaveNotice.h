#pragma once
#include <string>

class EngineContext;
class GameObject;
class Scene;

// Keeps progress from being lost without a word. While the store's saves fail, a short line on
// top of every screen tells the player ("SaveNotice" in `dump`, its reason in `state`); when the
// app goes to the background, the pending values get their last, longer try, as they do when the
// game is left (Engine::SaveBeforeLeaving).
class SaveNotice {
  public:
    static constexpr const char* kText = "Progress cannot be saved";
    static constexpr int kLayer = 2000; // above the full-screen ads

    SaveNotice(EngineContext& context, Scene& scene);
    ~SaveNotice();
    SaveNotice(const SaveNotice&) = delete;
    SaveNotice& operator=(const SaveNotice&) = delete;

    // Once a frame: the line is up exactly while the store's last save failed.
    void Frame();
    // The last try at the pending values; why they are still not written, or "".
    std::string Flush();

  private:
    friend class SaveNoticeLine;
    EngineContext& context_;
    Scene& scene_;
    int listener_ = 0;
    GameObject* line_ = nullptr; // the notice while it is up
};
