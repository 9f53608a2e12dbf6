#include "platform/Audio.h"

int SilentAudio::Play(const std::string& clip, bool loop, float) {
    played.push_back(clip);
    looping_.push_back(loop);
    return int(looping_.size()) - 1;
}
void SilentAudio::Stop(int voice) {
    if (voice >= 0 && voice < int(looping_.size())) looping_[voice] = false;
}
// A one-shot clip has no length here, so it is over at once; a loop plays until stopped.
bool SilentAudio::IsPlaying(int voice) const {
    return voice >= 0 && voice < int(looping_.size()) && looping_[voice];
}

void AudioSource::Play() {
    Stop();
    if (clip.valid()) voice_ = Audio().Backend().Play(clip.name, loop, volume);
}
void AudioSource::Stop() {
    if (voice_ >= 0) Audio().Backend().Stop(voice_);
    voice_ = -1;
}
bool AudioSource::isPlaying() const {
    return voice_ >= 0 && Audio().Backend().IsPlaying(voice_);
}
void AudioSource::PlayOneShot(const AudioClip& other) {
    if (other.valid()) Audio().Backend().Play(other.name, false, volume);
}
