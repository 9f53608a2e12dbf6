#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/HeadlessServices.h"
#include <gtest/gtest.h>

TEST(Audio, SourcesPlayStopAndTheGlobalPauseReachesTheBackend) {
    HeadlessServices services;
    SilentAudio& silent = services.audio;
    Engine engine(services.Services());
    AudioSystem& audio = engine.context().audio;
    auto& o = engine.scene().CreateRoot("Reels");
    auto& run = o.AddComponent<AudioSource>("reel_run", true);
    run.Play();
    EXPECT_TRUE(run.isPlaying());
    run.PlayOneShot({"reel_stop"});
    run.Stop();
    EXPECT_FALSE(run.isPlaying());
    auto& once = o.AddComponent<AudioSource>("win");
    once.Play();
    EXPECT_FALSE(once.isPlaying()); // a one-shot has no length in the silent backend
    EXPECT_EQ(silent.played, (std::vector<std::string>{"reel_run", "reel_stop", "win"}));

    audio.SetPause(true);
    EXPECT_TRUE(silent.paused());
    SilentAudio other;
    audio.Use(other); // a backend swapped in later keeps the mute
    EXPECT_TRUE(other.paused());
    audio.SetPause(false);
    EXPECT_FALSE(other.paused());

    run.clip = {"reel_run"};
    run.Play();
    engine.scene().DestroyAll(); // a destroyed source stops its loop
    EXPECT_FALSE(other.IsPlaying(0));
}
