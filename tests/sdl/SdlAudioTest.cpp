#include "SdlFixture.h"

#include "engine/AudioClip.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>

namespace {

AudioClip Generated(const std::string& name) {
    return {"Sounds/" + name, std::filesystem::path(TAPCRAWL_GENERATED_ASSETS_DIR) / "Sounds" / (name + ".wav")};
}

TEST(SdlAudioTest, MusicLoopsUntilStoppedAndEffectsOverlap) {
    UseHeadlessSdl();
    SdlAudio audio;
    ASSERT_TRUE(audio.IsOpen());
    const VoiceId music = audio.Play(Generated("BGM"), 0.5f, true);
    audio.StartPendingMusic();
    const VoiceId attack = audio.Play(Generated("Attack"), 1.0f, false);
    const VoiceId coin = audio.Play(Generated("Coin"), 1.0f, false);
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_TRUE(audio.IsPlaying(attack));
    EXPECT_TRUE(audio.IsPlaying(coin)) << "a second effect cut off the first";
    audio.SetVolume(music, 0.2f);
    audio.Stop(music);
    EXPECT_FALSE(audio.IsPlaying(music));
    EXPECT_TRUE(audio.IsPlaying(attack));
}

TEST(SdlAudioTest, MusicStreamsFromTheEndOfTheFrameItWasAskedIn) {
    UseHeadlessSdl();
    SdlAudio audio;
    ASSERT_TRUE(audio.IsOpen());
    const VoiceId music = audio.Play(Generated("BGM"), 0.5f, true);
    EXPECT_TRUE(audio.IsPlaying(music)) << "asked for, it counts as playing";
    EXPECT_EQ(Mix_PlayingMusic(), 0) << "nothing is opened or decoded yet";
    audio.SetVolume(music, 0.25f);
    audio.StartPendingMusic();
    EXPECT_NE(Mix_PlayingMusic(), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4) << "the volume set while waiting";
    EXPECT_TRUE(audio.IsPlaying(music));

    // Stopped before its start, it never starts.
    audio.Stop(music);
    const VoiceId later = audio.Play(Generated("BGM"), 0.5f, true);
    audio.Stop(later);
    audio.StartPendingMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_FALSE(audio.IsPlaying(later));
}

TEST(SdlAudioTest, ALoopWhileTheMusicStreamsPlaysBesideItAndStopsAlone) {
    UseHeadlessSdl();
    SdlAudio audio;
    ASSERT_TRUE(audio.IsOpen());
    const VoiceId music = audio.Play(Generated("BGM"), 0.5f, true);
    audio.StartPendingMusic();
    const VoiceId second = audio.Play(Generated("Win"), 0.5f, true);
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_TRUE(audio.IsPlaying(second));
    audio.Stop(second);
    EXPECT_FALSE(audio.IsPlaying(second));
    EXPECT_TRUE(audio.IsPlaying(music));
    audio.Stop(music);
    EXPECT_FALSE(audio.IsPlaying(music));
    // The stream is free again for the next music.
    const VoiceId again = audio.Play(Generated("BGM"), 0.5f, true);
    EXPECT_TRUE(audio.IsPlaying(again));
    EXPECT_FALSE(audio.IsPlaying(music)) << "an old voice does not come back with the new one";
}

TEST(SdlAudioTest, MissingOrBrokenClipsAreSilentVoices) {
    UseHeadlessSdl();
    SdlAudio audio;
    const VoiceId none = audio.Play(AudioClip{"Sounds/Nothing", {}}, 1.0f, true);
    const AudioClip notSound{"Json/Heroes", ResourceStore::DefaultRoot() / "Json/Heroes.json"};
    const VoiceId broken = audio.Play(notSound, 1.0f, false);
    const VoiceId brokenMusic = audio.Play(notSound, 1.0f, true);
    audio.StartPendingMusic();
    EXPECT_NE(none, broken);
    EXPECT_FALSE(audio.IsPlaying(none));
    EXPECT_FALSE(audio.IsPlaying(broken));
    EXPECT_FALSE(audio.IsPlaying(brokenMusic));
    audio.Stop(none);
}

TEST(SdlAudioTest, EveryCueAndTheMusicAreGenerated) {
    for (const char* name : {"BGM", "Attack", "Boss", "Click", "Coin", "Dash", "Dead", "Door", "Eat", "Equip",
                             "Heal", "Inventory", "Miss", "Move", "Poison", "Positive", "ShieldBlock", "Throw", "Up1",
                             "Win"}) {
        const auto file = Generated(name).file;
        ASSERT_TRUE(std::filesystem::is_regular_file(file)) << file;
        EXPECT_GT(std::filesystem::file_size(file), 1000u) << file;
    }
}

}  // namespace
