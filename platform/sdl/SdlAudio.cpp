/*
 * Plays named clips on a fixed set of mixer channels and hands out a fresh number for each play.
 * Play loads the clip through a cache and notes its number against the channel it got; Stop,
 * IsPlaying and SetVolume look that number up again through ChannelOf. A number that is no longer
 * current finds no channel, so those calls leave newer sounds alone.
 */
#include "platform/sdl/SdlAudio.h"
#include "platform/Log.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr int kChannels = 24;

// Maps 0 to 1 onto the mixer's 0 to 128, so 0.5 gives 64. The clamp matters below zero too:
// SDL_mixer takes a negative volume as a query and changes nothing.
int MixVolume(float volume) {
    return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::Open(const std::string& assetDir, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error) *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlMixerAudio>(new SdlMixerAudio(assetDir));
}

SdlMixerAudio::SdlMixerAudio(std::string assetDir)
    : assetDir_(std::move(assetDir)), voiceOnChannel_(size_t(kChannels), -1) {}

SdlMixerAudio::~SdlMixerAudio() {
    // Channels stop before their chunks are freed, and the chunks are freed before the mixer
    // closes.
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : clips_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerAudio::Clip(const std::string& name) {
    // A failed clip is cached as null as well, so later plays neither search the disk nor log
    // again.
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    // Clip names come from the layouts; keep them to plain file names inside the audio folder.
    const bool plain = !name.empty() && name.find('/') == std::string::npos &&
                       name.find('\\') == std::string::npos && name.find("..") == std::string::npos;
    // The build ships Ogg Vorbis; a plain WAV of the same name is played too.
    std::string path = assetDir_ + "/audio/" + name + ".ogg";
    Mix_Chunk* chunk = nullptr;
    std::string why = "not a clip name";
    if (plain) {
        SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
        // Assigning to path here makes the error message name the last file tried.
        if (!file) file = SDL_RWFromFile((path = assetDir_ + "/audio/" + name + ".wav").c_str(), "rb");
        if (!file)
            why = "no such file";
        else if (!(chunk = Mix_LoadWAV_RW(file, 1)))
            why = Mix_GetError();
    }
    if (!chunk) Log::Error("sound \"" + name + "\" cannot be played (" + path + "): " + why);
    clips_[name] = chunk;
    return chunk;
}

int SdlMixerAudio::Play(const std::string& clip, bool loop, float volume) {
    Mix_Chunk* chunk = Clip(clip);
    if (!chunk) return -1;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= int(voiceOnChannel_.size())) return -1; // every channel busy
    // A channel keeps the volume of its previous sound, so every play sets its own.
    Mix_Volume(channel, MixVolume(volume));
    if (paused_) Mix_Pause(channel); // a sound started while muted waits with the rest
    const int voice = nextVoice_++;
    voiceOnChannel_[size_t(channel)] = voice;
    return voice;
}

int SdlMixerAudio::ChannelOf(int voice) const {
    if (voice < 0) return -1;
    // If voice 5 ended on channel 2 and voice 9 started there, looking up 5 matches nothing. A
    // paused channel still counts as playing, so muting does not end a voice.
    for (size_t ch = 0; ch < voiceOnChannel_.size(); ++ch)
        if (voiceOnChannel_[ch] == voice) return Mix_Playing(int(ch)) ? int(ch) : -1;
    return -1;
}

void SdlMixerAudio::Stop(int voice) {
    if (const int ch = ChannelOf(voice); ch >= 0) Mix_HaltChannel(ch);
}

bool SdlMixerAudio::IsPlaying(int voice) const {
    return ChannelOf(voice) >= 0;
}

void SdlMixerAudio::SetVolume(int voice, float volume) {
    if (const int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

void SdlMixerAudio::SetPaused(bool paused) {
    // Remembered for Play as well: pausing all channels affects only sounds already started.
    paused_ = paused;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}
