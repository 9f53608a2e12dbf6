#pragma once
#include "platform/Audio.h"
#include <SDL.h>
#include <SDL_mixer.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Plays the clips <assetDir>/audio/NAME.wav with SDL_mixer, each loaded once. A voice handle
// names one play of a clip, so a finished voice whose channel went to another sound is not
// stopped or reported by mistake.
class SdlMixerAudio : public IAudioBackend {
  public:
    // nullptr (with the reason in `error`) when there is no audio device.
    static std::unique_ptr<SdlMixerAudio> Open(const std::string& assetDir, std::string* error);
    ~SdlMixerAudio() override;

    int Play(const std::string& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;
    void SetPaused(bool paused) override;
    bool paused() const { return paused_; }

  private:
    explicit SdlMixerAudio(std::string assetDir);
    Mix_Chunk* Clip(const std::string& name);
    int ChannelOf(int voice) const; // -1 when the voice is over

    std::string assetDir_;
    std::map<std::string, Mix_Chunk*> clips_; // nullptr: missing, reported once
    std::vector<int> voiceOnChannel_;         // the voice each channel last started
    int nextVoice_ = 0;
    bool paused_ = false;
};
