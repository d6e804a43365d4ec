// Voices on the null device: ids, stops, the voice limit with priorities and stealing, fades
// counted in frames, emitters and the listener, damaged sounds, and the silent run.
#include <utility>

#include "engine/room/room_data.h"
#include "engine/room/room_switch.h"
#include "engine/sound/audio_state.h"
#include "tests/sound/audio_fixture.h"

using namespace audio_test;

namespace {

// The log in areas_ is created before each test's game and outlives it, so messages from loading
// can be checked too.
class AudioVoices : public ::testing::Test {
protected:
    CFileAreas areas_;
};

TEST_F(AudioVoices, FirstPlayIsVoice400001AndAStopEndsItAtOnce) {
    CAudioGame game(TwoSoundGame());
    ASSERT_TRUE(game.Walked());
    ASSERT_TRUE(Audio_System());
    const int32_t voice = Audio_PlaySimpleSound(0, 1, false);
    EXPECT_EQ(voice, 400001);
    EXPECT_TRUE(Audio_IsPlaying(voice));
    EXPECT_TRUE(Audio_IsPlaying(0));
    // Both queries turn false before any tick has run, so callers need not wait for the voice to
    // be freed.
    Audio_StopSound(voice);
    EXPECT_FALSE(Audio_IsPlaying(voice));
    EXPECT_FALSE(Audio_Exists(voice));
    // The hard stop follows at the next tick; the freed voice gets a new id, never the old.
    Audio_Tick();
    EXPECT_EQ(Audio_PlaySimpleSound(0, 1, false), 400002);
    EXPECT_EQ(Audio_GetName(400002), "snd_tone");
    EXPECT_NEAR(Audio_SoundLength(0), 0.5, 1e-3);
    EXPECT_EQ(Audio_FindSound("mus_tone"), 1);
}

TEST_F(AudioVoices, AFullTableRefusesEqualPriorityAndStealsForAHigherOne) {
    CAudioGame game(TwoSoundGame());
    std::vector<int32_t> voices;
    // These plays fill all 128 places at priority 1, giving ids 400001 to 400128.
    for (int k = 0; k < 128; ++k)
        voices.push_back(Audio_PlaySimpleSound(0, 1, true));
    EXPECT_EQ(voices.front(), 400001);
    EXPECT_EQ(voices.back(), 400128);
    EXPECT_EQ(Audio_PlaySimpleSound(0, 1, true), -1);
    const int32_t high = Audio_PlaySimpleSound(0, 2, true);
    EXPECT_EQ(high, 400129);  // the refused play used up no voice id
    EXPECT_TRUE(Audio_IsPlaying(high));
    // The first voice of lowest priority in table order was the one stopped.
    EXPECT_FALSE(Audio_IsPlaying(voices.front()));
    EXPECT_TRUE(Audio_IsPlaying(voices[1]));
    // A priority-2 voice is not stolen by another priority-2 play.
    EXPECT_EQ(Audio_PlaySimpleSound(0, 2, true), 400130);
    // With the first voice already replaced, voices[1] is the next one of lowest priority in table
    // order, so this play takes its place.
    EXPECT_FALSE(Audio_IsPlaying(voices[1]));
}

// A fade takes milliseconds / (1000 / room speed) frames: 30 frames for a second with no
// room (speed 30) and 1000 / 16 = 62 in a room at speed 60.
TEST_F(AudioVoices, SoundGainFadesOverTheFramesOfTheRoomSpeed) {
    CAudioGame game(TwoSoundGame());
    CRoomData room;
    room.speed = 60;
    // Both divisions drop the remainder: 1000 / 30 is 33 and 1000 / 33 is 30 frames, while 1000 /
    // 60 is 16 and 1000 / 16 is 62.
    for (const auto& [current, frames] : {std::pair{(CRoomData*)nullptr, 30}, {&room, 62}}) {
        SetCurrentRoom(current);
        // A time of 0 sets the gain without a fade, so the second pass starts from 1.0 again
        // rather than from the 0.5 the first one left.
        Audio_SoundGain(0, 1.0, 0);
        ASSERT_FLOAT_EQ(float(Audio_SoundGetGain(0)), 1.0f);
        Audio_SoundGain(0, 0.5, 1000);
        for (int frame = 1; frame <= frames; ++frame) {
            Audio_Tick();
            // The gain falls in equal steps: after 15 of 30 frames, or 31 of 62, it is 1.0 - 0.25
            // = 0.75.
            EXPECT_NEAR(Audio_SoundGetGain(0), 1.0 - frame * (0.5 / frames), 1e-5) << frame;
        }
        // One tick beyond the end must leave the gain at its target, not carry on down.
        Audio_Tick();
        EXPECT_NEAR(Audio_SoundGetGain(0), 0.5, 1e-5) << frames;
    }
    // The room is a local of this test, so the global pointer to it is cleared before it goes out
    // of scope.
    SetCurrentRoom(nullptr);
    // The sound is held at 0.5 while its voice reads 1.0 below, which shows that a voice's gain is
    // kept apart from its sound's.
    Audio_SoundGain(0, 0.5, 0);

    // A voice's own gain fades the same way; a time under one frame takes one frame.
    const int32_t voice = Audio_PlaySimpleSound(0, 1, true);
    // With no room a frame lasts 33 ms, so 10 / 33 gives 0 frames, which is raised to 1: the gain
    // is unchanged until the tick and complete after it.
    Audio_SoundGain(voice, 0.25, 10);
    EXPECT_FLOAT_EQ(float(Audio_SoundGetGain(voice)), 1.0f);
    Audio_Tick();
    EXPECT_FLOAT_EQ(float(Audio_SoundGetGain(voice)), 0.25f);
    Audio_SoundGain(voice, 2.0, 0);  // set directly: not clamped
    EXPECT_FLOAT_EQ(float(Audio_SoundGetGain(voice)), 2.0f);
}

TEST_F(AudioVoices, PitchAndChannelCountAreClamped) {
    CAudioGame game(TwoSoundGame());
    Audio_SoundPitch(0, 1000);
    EXPECT_FLOAT_EQ(float(Audio_SoundGetPitch(0)), 256.0f);
    Audio_SoundPitch(0, 0);
    EXPECT_FLOAT_EQ(float(Audio_SoundGetPitch(0)), 0.0039f);
    // A request for 1 is raised to 2, so two plays find a source and the third, of equal priority,
    // is refused.
    Audio_SetChannelCount(1);
    EXPECT_NE(Audio_PlaySimpleSound(0, 1, true), -1);
    EXPECT_NE(Audio_PlaySimpleSound(0, 1, true), -1);
    EXPECT_EQ(Audio_PlaySimpleSound(0, 1, true), -1);  // two sources
    EXPECT_TRUE(areas_.Log().find("Audio setting channel count to 2\n") != std::string::npos);
}

TEST_F(AudioVoices, EmittersAreReusedGrowByEightAndScaleTheirVoices) {
    CAudioGame game(TwoSoundGame());
    const int32_t first = Audio_EmitterCreate();
    EXPECT_EQ(first, 0);
    Audio_EmitterPosition(first, 10, 20, 30);
    Audio_EmitterFree(first);
    EXPECT_FALSE(Audio_EmitterExists(first));
    // The freed slot is handed out again with its old position still in it, so code that creates
    // an emitter must set the position itself.
    EXPECT_EQ(Audio_EmitterCreate(), 0);
    float at[3];
    Audio_EmitterGetPosition(0, at);
    EXPECT_EQ(at[0], 10.0f);
    EXPECT_EQ(at[2], 30.0f);
    for (int k = 1; k < 9; ++k)
        EXPECT_EQ(Audio_EmitterCreate(), k);
    // A negative gain is ignored rather than clamped to 0, so the emitter keeps 1.0.
    Audio_EmitterGain(0, -1);
    EXPECT_EQ(Audio_EmitterGetGain(0), 1.0);
    Audio_SoundPitch(0, 0.5);
    const int32_t voice = Audio_PlaySoundOn(0, 0, true, 1);
    ASSERT_GE(voice, 400001);
    // The voice is already playing, so the emitter's new pitch has to reach its source: 0.5 from
    // the sound times 2 from the emitter gives 1.0. The value is read from OpenAL itself, not from
    // the engine's own record.
    Audio_EmitterPitch(0, 2);
    ALfloat pitch = 0;
    alGetSourcef(Audio_State().sources[0], AL_PITCH, &pitch);  // the first voice's source
    EXPECT_FLOAT_EQ(pitch, 1.0f);
    EXPECT_EQ(Audio_PlaySoundOn(20, 0, false, 1), -1);
    Audio_EmitterFree(0);
    EXPECT_FALSE(Audio_IsPlaying(voice));  // soft-stopped with its emitter

    Audio_ListenerSetPosition(1, 5, 5, 5);  // only listener 0 exists
    // An absent listener reads as gain 0.0, whereas its data and info calls below return -1
    // instead of a map.
    EXPECT_EQ(Audio_GetMasterGain(1), 0.0);
    EXPECT_EQ(Audio_GetMasterGain(0), 1.0);
    const int data = Audio_ListenerGetData(0), info = Audio_GetListenerInfo(0);
    EXPECT_EQ(MapText(data),
              "lookat_x=0 lookat_y=0 lookat_z=1 up_x=0 up_y=1 up_z=0 vx=0 vy=0 vz=0 x=0 y=0 z=0");
    EXPECT_EQ(MapText(info), "index=0 mask=1 name=\"default\"");
    EXPECT_EQ(Audio_ListenerGetData(1), -1);
    EXPECT_EQ(Audio_GetListenerInfo(1), -1);
    // The maps belong to the caller, who must destroy them.
    DS_DestroyMap(data);
    DS_DestroyMap(info);
    Audio_SetFalloffModel(7);
    EXPECT_TRUE(areas_.Log().find("Attempting to set audio falloff to unknown model\n") !=
                std::string::npos);
}

TEST_F(AudioVoices, ADamagedSoundIsRefusedAndTheRestPlays) {
    SPackGame g = TwoSoundGame();
    std::vector<uint8_t> bad = SineWave(0.1);
    // Bytes 40 to 43 of a plain 44-byte WAV header hold the data size, low byte first. Setting the
    // lowest two to 0xff makes it at least 65535.
    bad[40] = 0xff;  // the data chunk claims more bytes than the file holds
    bad[41] = 0xff;
    g.sounds[0].fileName = "snd_bad.wav";
    g.audio[0] = bad;
    // The last field picks the audio entry: 2 is the wave appended on the next line, after the two
    // the game already has.
    g.sounds.push_back({2, "snd_good", 101, ".wav", "snd_good.wav", 0, 1.0f, 0, 0, 2});
    g.audio.push_back(SineWave(0.1));
    CAudioGame game(g);
    ASSERT_TRUE(game.Walked());
    EXPECT_TRUE(
        areas_.Log().find("Audio: sound snd_bad.wav refused: a chunk runs past the data\n") !=
        std::string::npos)
        << areas_.Log();
    EXPECT_FALSE(Audio_IsPlaying(Audio_PlaySimpleSound(0, 1, false)));
    EXPECT_EQ(Audio_SoundLength(0), -1.0);
    EXPECT_TRUE(Audio_IsPlaying(Audio_PlaySimpleSound(2, 1, false)));
    // An unknown sound gives 0, unlike the -1 of a play refused for want of a voice.
    EXPECT_EQ(Audio_PlaySimpleSound(7, 1, false), 0);
    EXPECT_TRUE(areas_.Log().find("Error: no sound exists for soundid 7\n") != std::string::npos);
}

// Each case changes one byte of a fresh, valid wave, so the reason reported can only come from
// that byte.
TEST_F(AudioVoices, WaveChecksRefuseBadHeaders) {
    struct SCase {
        const char* name;
        size_t at;
        uint8_t value;
        const char* reason;  // null: accepted
    };
    // The offsets follow the standard header: 0 starts the RIFF tag, 7 is the top byte of the RIFF
    // size, 22 the channel count, 34 the bits per sample and 36 the first letter of the data tag.
    // The intact case writes back the R that is already there.
    const SCase cases[] = {
        {"intact", 0, 'R', nullptr},
        {"not RIFF", 0, 'X', "not a RIFF WAVE file"},
        {"RIFF size too big", 7, 0x7f, "RIFF size runs past the data"},
        {"three channels", 22, 3, "unsupported sample format"},
        {"24 bits", 34, 24, "unsupported sample format"},
        {"no data chunk", 36, 'x', "format or data chunk missing"},
    };
    for (const SCase& c : cases) {
        std::vector<uint8_t> wave = SineWave(0.01);
        wave[c.at] = c.value;
        std::string reason;
        EXPECT_EQ(Audio_CheckWave(wave.data(), uint32_t(wave.size()), &reason), c.reason == nullptr)
            << c.name;
        if (c.reason) {
            EXPECT_EQ(reason, c.reason) << c.name;
        }
    }
}

// The failure values differ by call: -1 where an id, type or length is expected, but neutral ones
// such as pitch 1.0 and listener mask 1 where a script may go on to calculate with the result.
TEST_F(AudioVoices, WithoutAudioEveryOperationGivesItsFailureValue) {
    CAudioGame game(TwoSoundGame(), /*noAudio=*/true);
    ASSERT_TRUE(game.Walked());
    EXPECT_TRUE(areas_.Log().find("Sound: audio is off (-noaudio); the game runs silent\n") !=
                std::string::npos);
    EXPECT_FALSE(Audio_System());
    EXPECT_EQ(Audio_PlaySimpleSound(0, 1, false), -1);
    EXPECT_EQ(Audio_PlaySoundAt(0, 0, 0, 0, 1, 100, 1, false, 1), -1);
    EXPECT_EQ(Audio_PlaySoundOn(0, 0, false, 1), -1);
    EXPECT_FALSE(Audio_IsPlaying(0));
    EXPECT_FALSE(Audio_IsPaused(0));
    EXPECT_FALSE(Audio_Exists(0));
    EXPECT_FALSE(Audio_SoundExists(0));
    EXPECT_EQ(Audio_GetType(0), -1);
    EXPECT_EQ(Audio_SoundLength(0), -1.0);
    EXPECT_EQ(Audio_GetName(0), "<undefined>");
    EXPECT_EQ(Audio_SoundGetGain(0), 0.0);
    EXPECT_EQ(Audio_SoundGetPitch(0), 1.0);
    EXPECT_EQ(Audio_GetTrackPos(0), 0.0);
    EXPECT_EQ(Audio_EmitterCreate(), -1);
    EXPECT_EQ(Audio_EmitterGetPitch(0), 1.0);
    EXPECT_EQ(Audio_EmitterGetListenerMask(0), 1u);
    EXPECT_EQ(Audio_SoundGetListenerMask(400001), 1u);
    EXPECT_FALSE(Audio_GroupLoad(1));
    // Group 0 counts as fully loaded even now, so a game that waits for it does not hang in a
    // silent run.
    EXPECT_TRUE(Audio_GroupIsLoaded(0));
    EXPECT_EQ(Audio_GroupLoadProgress(0), 100.0);
    // These calls return nothing to compare; the test only needs them to come back with no audio
    // system behind them.
    Audio_StopAll(false);
    Audio_SoundGain(0, 0.5, 100);
    Audio_Tick();
    Sound_Update();
}

}  // namespace
