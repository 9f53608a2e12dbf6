#pragma once
#include "platform/Audio.h"

// Plays the clips assets/audio/NAME.wav with WebAudio. Browsers start the audio context only
// after the player's first touch or key; the page unlocks it then. Until a clip is fetched and
// decoded its voice counts as playing and starts as soon as it can.
class WebAudio : public IAudioBackend {
  public:
    int Play(const std::string& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;
    void SetPaused(bool paused) override;
    bool paused() const { return paused_; }

  private:
    bool paused_ = false;
};
