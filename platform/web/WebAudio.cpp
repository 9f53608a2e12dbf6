/*
 * Passes the sound calls on to the page's slotgame.audio object. The number Play gets back is the
 * handle that Stop, IsPlaying and SetVolume take later; a negative one is not sent to the page,
 * and IsPlaying answers false for it.
 */
#include "platform/web/WebAudio.h"
#include <emscripten.h>

// JavaScript inside: kept as written.
// clang-format off
EM_JS(int, js_audio_play, (const char* clip, int loop, float volume),
      { return slotgame.audio.play(UTF8ToString(clip), !!loop, volume); });
EM_JS(void, js_audio_stop, (int voice), { slotgame.audio.stop(voice); });
EM_JS(int, js_audio_playing, (int voice), { return slotgame.audio.playing(voice) ? 1 : 0; });
EM_JS(void, js_audio_volume, (int voice, float volume), { slotgame.audio.volume(voice, volume); });
EM_JS(void, js_audio_pause, (int paused), { slotgame.audio.pause(!!paused); });

int WebAudio::Play(const std::string& clip, bool loop, float volume) { return js_audio_play(clip.c_str(), loop, volume); }
void WebAudio::Stop(int voice) {
    if (voice >= 0) js_audio_stop(voice);
}
bool WebAudio::IsPlaying(int voice) const { return voice >= 0 && js_audio_playing(voice); }
void WebAudio::SetVolume(int voice, float volume) {
    if (voice >= 0) js_audio_volume(voice, volume);
}
void WebAudio::SetPaused(bool paused) {
    // Kept on this side too, so paused() answers without a call into the page.
    paused_ = paused;
    js_audio_pause(paused);
}

// clang-format on
