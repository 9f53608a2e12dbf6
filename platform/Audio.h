#pragma once
#include "platform/Component.h"
#include <string>
#include <vector>

// A clip by name ("win", "Cmp_Lose"); the backend finds its sound file.
struct AudioClip {
    std::string name;
    bool valid() const { return !name.empty(); }
};

class IAudioBackend {
  public:
    virtual ~IAudioBackend() = default;
    // Returns a voice handle (>= 0), or -1 when the clip cannot be played.
    virtual int Play(const std::string& clip, bool loop, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // The global pause: silences every voice (the mute, and the app in the background).
    virtual void SetPaused(bool paused) = 0;
};

// Plays nothing and remembers what was asked: the headless runs and the tests use it.
class SilentAudio : public IAudioBackend {
  public:
    int Play(const std::string& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int, float) override {}
    void SetPaused(bool paused) override { paused_ = paused; }
    bool paused() const { return paused_; }
    std::vector<std::string> played; // every clip started, in order

  private:
    std::vector<bool> looping_;
    bool paused_ = false;
};

// An engine's audio: the backend it was given and the global pause of all audio (what the
// sound button toggles).
class AudioSystem {
  public:
    explicit AudioSystem(IAudioBackend& backend) : backend_(&backend) {}
    IAudioBackend& Backend() const { return *backend_; }
    void Use(IAudioBackend& backend) {
        backend_ = &backend;
        backend.SetPaused(paused_);
    }
    void SetPause(bool paused) {
        paused_ = paused;
        backend_->SetPaused(paused);
    }
    bool pause() const { return paused_; }

  private:
    IAudioBackend* backend_;
    bool paused_ = false;
};

class AudioSource : public Component {
  public:
    AudioSource() = default;
    explicit AudioSource(std::string clipName, bool loop = false) : clip{std::move(clipName)}, loop(loop) {}
    AudioClip clip;
    bool loop = false;
    float volume = 1.0f;
    void Play();
    void Stop();
    bool isPlaying() const;
    void PlayOneShot(const AudioClip& other);
    void OnDestroy() override { Stop(); }

  private:
    int voice_ = -1;
};
