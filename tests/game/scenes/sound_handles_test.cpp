// The sound-handle scripts on the null audio device: the four that reach the engine and the
// fixed answers of the rest.
#include <string>

#include "game/resource_index.h"
#include "tests/game/shared/shared_fixture.h"

namespace game_test {
namespace {

using gm::Value;

class SoundHandleScripts : public SharedScriptsTest {
protected:
    // Starts and stops reach the voices in the frame's audio update.
    bool Playing(double sound) {
        Frames(1);
        return CallReal("audio_is_playing", {sound}) > 0.5;
    }
};

TEST_F(SoundHandleScripts, MembersWithoutAnEngineCounterpartAnswerTheirFixedResults) {
    StartRoom();
    const int s = res::sound::snd_coin;
    const std::pair<const char*, Value> answers[] = {
        {"SS_SetSoundFreq", "0"},  {"SS_SetSoundPan", "0"},    {"SS_SetSoundVol", "0"},
        {"SS_FreeSound", "0"},     {"SS_GetSoundVol", "-1"},   {"SS_GetSoundPan", "0"},
        {"SS_IsSoundLooping", -1}, {"SS_GetSoundFreq", -1},    {"SS_GetSoundPosition", -1},
        {"SS_GetSoundLength", 0},  {"SS_SetSoundPosition", 0}, {"SS_GetSoundBytesPerSecond", 0},
        {"SS_IsHandleValid", -1},  {"SS_IsSoundPaused", -1},   {"SS_PauseSound", -1},
        {"SS_ResumeSound", -1},
    };
    const double voice = Run("SS_PlaySound", self_, {s}).Real();
    Frames(1);
    const double gain = CallReal("audio_sound_get_gain", {voice});
    for (const auto& [script, answer] : answers) {
        for (const Value& handle : {Value(s), Value("cave")}) {
            const Value got = Run(script, self_, {handle, 5000});
            EXPECT_EQ(got.IsString(), answer.IsString()) << script;
            EXPECT_EQ(got.Str(), answer.Str()) << script;
        }
    }
    // None of them touched the playing voice.
    EXPECT_TRUE(Playing(s));
    EXPECT_EQ(CallReal("audio_sound_get_gain", {voice}), gain);
}

TEST_F(SoundHandleScripts, PlayLoopStopAndQueryActOnEveryVoiceOfTheSound) {
    StartRoom();
    const int s = res::sound::snd_jump;
    Record({"show_debug_message"});
    EXPECT_TRUE(Run("SS_LoopSound", self_, {-1}).IsUndefined());
    ASSERT_EQ(Recorded().size(), 1u);
    EXPECT_EQ(Recorded()[0].texts[0], "Loop: -1");
    EXPECT_TRUE(Run("SS_PlaySound", self_, {-1}).IsUndefined());
    EXPECT_TRUE(Run("SS_IsSoundPlaying", self_, {-1}).IsUndefined());
    EXPECT_EQ(Run("SS_IsSoundPlaying", self_, {s}).Real(), 0);

    const double first = Run("SS_PlaySound", self_, {s}).Real();
    const double looped = Run("SS_LoopSound", self_, {s}).Real();
    EXPECT_EQ(Recorded().back().texts[0], "Loop: " + std::to_string(s));
    EXPECT_GT(first, 0);
    EXPECT_NE(looped, first);
    EXPECT_TRUE(Playing(first));
    EXPECT_TRUE(Playing(looped));
    EXPECT_EQ(Run("SS_IsSoundPlaying", self_, {s}).Real(), 1);
    Run("SS_StopSound", self_, {s});
    EXPECT_FALSE(Playing(first));
    EXPECT_FALSE(Playing(looped));
    EXPECT_EQ(Run("SS_IsSoundPlaying", self_, {s}).Real(), 0);
    // A number that is no sound, or no sound at all, is left alone.
    Run("SS_StopSound", self_, {-1});
    Run("SS_StopSound", self_, {100000});
}

}  // namespace
}  // namespace game_test
