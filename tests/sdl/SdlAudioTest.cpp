/*
 * Plays generated sounds through SdlAudio on SDL's dummy driver and checks which voices count as
 * playing, then inspects the generated WAV files directly. Each playback test chooses the driver
 * before it opens the audio, because SDL reads that setting on opening.
 */
#include "SdlFixture.h"

#include "engine/AudioClip.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <fstream>

#include <string>

namespace {

// "BGM" becomes the clip "Sounds/BGM" with the file Sounds/BGM.wav under the generated assets
// folder.
AudioClip Generated(const std::string& name) {
    return {"Sounds/" + name, std::filesystem::path(TAPCRAWL_GENERATED_ASSETS_DIR) / "Sounds" / (name + ".wav")};
}

TEST(SdlAudioTest, MusicLoopsUntilStoppedAndEffectsOverlap) {
    UseHeadlessSdl();
    SdlAudio audio;
    ASSERT_TRUE(audio.IsOpen());
    const VoiceId music = audio.Play(Generated("BGM"), 0.5f, true);
    const VoiceId attack = audio.Play(Generated("Attack"), 1.0f, false);
    const VoiceId coin = audio.Play(Generated("Coin"), 1.0f, false);
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_TRUE(audio.IsPlaying(attack));
    EXPECT_TRUE(audio.IsPlaying(coin)) << "a second effect cut off the first";
    audio.SetVolume(music, 0.2f);
    // 0.2 of full scale (128), rounded.
    EXPECT_EQ(Mix_VolumeMusic(-1), 26) << "the streamed music takes its voice's volume";
    audio.Stop(music);
    EXPECT_FALSE(audio.IsPlaying(music));
    EXPECT_TRUE(audio.IsPlaying(attack));
}

TEST(SdlAudioTest, MissingOrBrokenClipsAreSilentVoices) {
    UseHeadlessSdl();
    SdlAudio audio;
    // One clip has no file at all, the other an existing file that is not audio; both must still
    // get distinct voice ids.
    const VoiceId none = audio.Play(AudioClip{"Sounds/Nothing", {}}, 1.0f, true);
    const VoiceId broken = audio.Play(AudioClip{"Json/Heroes", ResourceStore::DefaultRoot() / "Json/Heroes.json"}, 1.0f, false);
    EXPECT_NE(none, broken);
    EXPECT_FALSE(audio.IsPlaying(none));
    EXPECT_FALSE(audio.IsPlaying(broken));
    // Stopping a voice that never sounded must be accepted.
    audio.Stop(none);
}

TEST(SdlAudioTest, EveryCueAndTheMusicAreGenerated) {
    for (const char* name : {"BGM", "Attack", "Boss", "Click", "Coin", "Dash", "Dead", "Door", "Eat", "Equip",
                             "Heal", "Inventory", "Miss", "Move", "Poison", "Positive", "ShieldBlock", "Throw", "Up1",
                             "Win"}) {
        const auto file = Generated(name).file;
        ASSERT_TRUE(std::filesystem::is_regular_file(file)) << file;
        EXPECT_GT(std::filesystem::file_size(file), 1000u) << file;
        // Made at the device's rate, nothing is resampled as it loads or plays.
        std::ifstream wav(file, std::ios::binary);
        // A plain WAV header keeps its sample rate in bytes 24 to 27, lowest first: 44 AC 00 00 in
        // hex is 44100. Zeroing makes a short read give a wrong rate.
        unsigned char header[28] = {};
        wav.read(reinterpret_cast<char*>(header), sizeof header);
        const int rate = header[24] | header[25] << 8 | header[26] << 16 | header[27] << 24;
        EXPECT_EQ(rate, SdlAudio::kDeviceRate) << file;
    }
}

}  // namespace
