// The SDL_mixer backend on SDL's dummy audio driver: voices, loops, the global pause, and clip
// names that cannot leave the audio folder.
#include "platform/Log.h"
#include "platform/sdl/SdlAudio.h"
#include "tests/unit/sdl/SdlTestKit.h"
#include <fstream>

using namespace sdltest;

namespace {
// A mono 16-bit clip of silence, `seconds` long.
void WriteWav(const fs::path& file, double seconds) {
    const uint32_t rate = 22050, samples = uint32_t(rate * seconds), bytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16); // format chunk size
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2); // bytes a second
    u16(2);        // bytes a frame
    u16(16);       // bits a sample
    out.write("data", 4);
    u32(bytes);
    const std::vector<char> silence(bytes, 0);
    out.write(silence.data(), std::streamsize(silence.size()));
}

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        fs::create_directories(fs::path(assets.path()) / "audio");
        WriteWav(fs::path(assets.path()) / "audio/long.wav", 5.0);
        std::string error;
        audio = SdlMixerAudio::Open(assets.path(), &error);
        ASSERT_TRUE(audio) << error;
    }
    void TearDown() override { Log::SetEcho(true); }
    AssetDir assets;
    std::unique_ptr<SdlMixerAudio> audio;
};
} // namespace

TEST_F(AudioTest, VoicesPlayStopAndNeverStandForAnotherSound) {
    const int loop = audio->Play("long", true, 0.5f);
    const int shot = audio->Play("long", false, 1.0f);
    ASSERT_GE(loop, 0);
    ASSERT_GE(shot, 0);
    EXPECT_NE(loop, shot);
    EXPECT_TRUE(audio->IsPlaying(loop));
    audio->Stop(shot);
    EXPECT_FALSE(audio->IsPlaying(shot));
    EXPECT_TRUE(audio->IsPlaying(loop));
    // The stopped voice's channel goes to the next sound; the old handle stays stopped.
    const int next = audio->Play("long", false, 1.0f);
    EXPECT_TRUE(audio->IsPlaying(next));
    EXPECT_FALSE(audio->IsPlaying(shot));
    audio->Stop(shot); // must not stop `next`
    EXPECT_TRUE(audio->IsPlaying(next));
}

TEST_F(AudioTest, ThePauseHoldsEverySoundIncludingOnesStartedDuringIt) {
    const int before = audio->Play("long", true, 1.0f);
    audio->SetPaused(true);
    const int during = audio->Play("long", false, 1.0f);
    EXPECT_EQ(Mix_Paused(-1), 2) << "every playing channel is held";
    EXPECT_TRUE(audio->IsPlaying(before)) << "a held sound is not over";
    audio->SetPaused(false);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_TRUE(audio->IsPlaying(during));
}

TEST_F(AudioTest, MissingOrOddClipNamesPlayNothingAndAreReportedOnce) {
    const size_t from = Log::Lines().size();
    for (const char* name : {"no_such_clip", "../audio/long", "/etc/passwd", "no_such_clip"})
        EXPECT_EQ(audio->Play(name, false, 1.0f), -1) << name;
    int reports = 0;
    for (size_t i = from; i < Log::Lines().size(); ++i)
        reports += Log::Lines()[i].text.find("no_such_clip") != std::string::npos;
    EXPECT_EQ(reports, 1);
}
