// Ogg voices: streaming on the thread that serves their source, release once the channel goes
// idle, many plays and stops, a damaged stream and a damaged whole-sound decode, and the
// decoder's memory callbacks.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/sound/audio_state.h"
#include "engine/sound/ogg_decoder.h"
#include "engine/sound/ogg_streams.h"
#include "tests/sound/audio_fixture.h"

using namespace audio_test;

namespace {

class AudioOgg : public ::testing::Test {
protected:
    CFileAreas areas_;
};

bool AnyVoiceActive() {
    for (const auto& voice : Audio_State().voices) {
        if (voice->active) return true;
    }
    return false;
}

TEST_F(AudioOgg, AVoiceStreamsOnTheThreadOfItsSourceAndIsReleasedWhenIdle) {
    CAudioGame game(TwoSoundGame());
    EXPECT_EQ(OggAudio_StartedThreads(), 0);
    EXPECT_NEAR(Audio_SoundLength(1), 1.0, 1e-3);
    const int32_t first = Audio_PlaySimpleSound(1, 1, false);
    const int32_t second = Audio_PlaySimpleSound(1, 1, true);
    ASSERT_EQ(first, 400001);
    ASSERT_EQ(second, 400002);
    // Sources 0 and 1: slot 0 of threads 0 and 1; no other thread was started.
    EXPECT_EQ(OggAudio_StartedThreads(), 2);
    SOggChannelView channel;
    ASSERT_TRUE(OggAudio_FindChannel(1, &channel));
    EXPECT_EQ(channel.thread, 1);
    EXPECT_EQ(channel.slot, 0);
    // The thread opened the stream and queued its decoded block on source 0.
    ASSERT_TRUE(TickUntil([] {
        ALint queued = 0;
        alGetSourcei(Audio_State().sources[0], AL_BUFFERS_QUEUED, &queued);
        return queued >= 1;
    }));
    ASSERT_TRUE(OggAudio_FindChannel(0, &channel));
    EXPECT_EQ(channel.thread, 0);
    EXPECT_EQ(channel.state, 1);
    EXPECT_TRUE(Audio_IsPlaying(first));

    Audio_StopSound(second);
    ASSERT_TRUE(TickUntil([&] { return !Audio_State().voices[1]->active; }));
    // The one-second sound plays out, its channel goes idle, and the next tick frees the voice.
    EXPECT_TRUE(Audio_IsPlaying(first));
    ASSERT_TRUE(TickUntil([&] { return !Audio_IsPlaying(first); }, 5000));
    ASSERT_TRUE(OggAudio_FindChannel(0, &channel));
    EXPECT_FALSE(channel.active);
    EXPECT_EQ(channel.state, 0);
}

// Plays reach the stream threads in rounds of 100 (the threads open and decode each one)
// before they are stopped, so every stream is opened and closed again.
TEST_F(AudioOgg, AThousandPlaysAndStopsLeaveNothingBehind) {
    CAudioGame game(TwoSoundGame());
    int64_t opened0 = 0, closed0 = 0;
    Ogg_StreamCounts(&opened0, &closed0);
    for (int round = 0; round < 10; ++round) {
        std::vector<int32_t> voices;
        for (int k = 0; k < 100; ++k) {
            const int32_t voice = Audio_PlaySimpleSound(1, 1, k % 2 == 0);
            ASSERT_GE(voice, 400001) << round << " " << k;
            voices.push_back(voice);
        }
        ASSERT_TRUE(TickUntil([&] {
            int64_t opened = 0, closed = 0;
            Ogg_StreamCounts(&opened, &closed);
            return opened - opened0 >= 100 * (round + 1);
        })) << round;
        for (int32_t voice : voices)
            Audio_StopSound(voice);
        ASSERT_TRUE(TickUntil([] { return !AnyVoiceActive(); }, 5000)) << round;
    }
    int64_t opened = 0, closed = 0;
    Ogg_StreamCounts(&opened, &closed);
    EXPECT_GE(opened - opened0, 900);
    EXPECT_GE(closed - closed0, 900);
    EXPECT_EQ(opened - opened0, closed - closed0) << "every opened stream was closed";
    EXPECT_EQ(Audio_PlaySimpleSound(1, 1, false), 400001 + 1000);
}

// A soft stop reads as stopped at once, by voice and by sound, on every tick after it, also
// while the stream thread has not yet let go of the voice.
TEST_F(AudioOgg, ASoftStoppedVoiceIsNotPlayingOnAnyLaterTick) {
    CAudioGame game(TwoSoundGame());
    const int32_t voice = Audio_PlaySimpleSound(1, 1, true);
    ASSERT_GE(voice, 400001);
    ASSERT_TRUE(TickUntil([] {
        SOggChannelView channel;
        return OggAudio_FindChannel(0, &channel) && channel.state != 0;
    }));
    ASSERT_TRUE(Audio_IsPlaying(voice));
    Audio_StopSound(voice);
    bool heldByTheThread = false;
    for (int tick = 1; tick <= 20; ++tick) {
        Audio_Tick();  // far faster than the thread's pass
        heldByTheThread = heldByTheThread || Audio_State().voices[0]->active;
        EXPECT_FALSE(Audio_IsPlaying(voice)) << "tick " << tick;
        EXPECT_FALSE(Audio_IsPlaying(1)) << "tick " << tick;
    }
    EXPECT_TRUE(heldByTheThread) << "the race was not reached";
}

TEST_F(AudioOgg, ADamagedStreamEndsItsVoiceWithTheThreadsMessage) {
    SPackGame g = TwoSoundGame();
    g.audio[1].resize(64);  // the first page only, cut short
    CAudioGame game(g);
    const int32_t voice = Audio_PlaySimpleSound(1, 1, false);
    ASSERT_EQ(voice, 400001);
    ASSERT_TRUE(TickUntil([] { return !AnyVoiceActive(); }));
    EXPECT_TRUE(areas_.Log().find("(0): ov_open_callbacks error") != std::string::npos)
        << areas_.Log();
    EXPECT_EQ(Audio_SoundLength(1), -1.0);
}

// Decoding a whole sound at preparation names the decoder's own code when the data do not open.
TEST_F(AudioOgg, DecompressingDamagedDataLogsTheDecodersCode) {
    std::vector<uint8_t> cut = ReadFixture("tone.ogg");
    cut.resize(64);  // the first page only, cut short
    SAudioSound sound;
    sound.fileName = "cut.ogg";
    sound.oggData = cut.data();
    sound.oggSize = int32_t(cut.size());
    SOggStream probe;
    ASSERT_FALSE(Ogg_Open(probe, sound, nullptr));
    ASSERT_LT(probe.openError, 0);
    EXPECT_EQ(Ogg_Decompress(&sound), 0u);
    const std::string line =
        "Error " + std::to_string(probe.openError) + " opening ogg stream for cut.ogg\n";
    EXPECT_NE(areas_.Log().find(line), std::string::npos) << areas_.Log();
}

TEST_F(AudioOgg, MemoryCallbacksKeepTheReadPositionInsideTheData) {
    const uint8_t bytes[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    SOggStream stream;
    stream.data = bytes;
    stream.size = sizeof bytes;
    uint8_t out[16] = {};
    EXPECT_EQ(Ogg_MemRead(out, 4, 2, &stream), 8u);
    EXPECT_EQ(Ogg_MemTell(&stream), 8);
    EXPECT_EQ(Ogg_MemRead(out, 1, 16, &stream), 2u);
    EXPECT_EQ(out[1], 9);
    EXPECT_EQ(Ogg_MemSeek(&stream, 3, SEEK_SET), 0);
    EXPECT_EQ(Ogg_MemSeek(&stream, 2, SEEK_CUR), 0);
    EXPECT_EQ(Ogg_MemTell(&stream), 5);
    EXPECT_EQ(Ogg_MemSeek(&stream, -1, SEEK_END), 0);
    EXPECT_EQ(Ogg_MemTell(&stream), 9);
    EXPECT_EQ(Ogg_MemSeek(&stream, 20, SEEK_SET), -1);
    EXPECT_EQ(Ogg_MemTell(&stream), 10);
    EXPECT_EQ(Ogg_MemSeek(&stream, 0, 7), -1);
    EXPECT_EQ(Ogg_MemClose(&stream), 0);
}

}  // namespace
