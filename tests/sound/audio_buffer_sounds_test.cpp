// Sounds made at run time: buffer sounds hold their engine buffer in use, play queues report
// each finished buffer to scripts in play order and the unplayed ones at shut-down, and
// streams of files named at run time.
#include <utility>

#include "engine/buffer/buffer.h"
#include "engine/buffer/buffer_functions.h"
#include "engine/buffer/buffer_table.h"
#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/sound/audio_state.h"
#include "tests/code/builtin_call.h"
#include "tests/sound/audio_async_fixture.h"

using namespace audio_test;

namespace {

// An engine buffer of that many bytes of a quiet 16-bit ramp, all of them used.
int32_t SampleBuffer(int32_t bytes) {
    const int32_t id = Buffer_Create(bytes, 3, 1);
    CBuffer* buffer = Buffer_Get(id);
    // Bytes repeat 0 to 31, so little-endian 16-bit samples climb from 0x0100 (256) to 0x1f1e
    // (7966), about a quarter of full scale.
    for (int32_t k = 0; k < bytes; ++k)
        buffer->GetData()[k] = uint8_t(k & 0x1f);
    buffer->MarkUsed(bytes);
    return id;
}

class AudioBufferSounds : public AudioAsyncTest {
protected:
    void SetUp() override {
        // A test here frees the builtin table and makes its own: one an earlier suite of the
        // process registered goes before the blocks are counted, as in a process of its own.
        Code_Function_FreeAll();
        AudioAsyncTest::SetUp();
    }
    // The audio engine ends first, while the buffers its sounds and queues may still hold exist.
    // The buffers go next, and the base clears pending Async events and maps last, including any
    // raised by that shut-down.
    void TearDown() override {
        game_.reset();
        Buffer_FreeAll();
        AudioAsyncTest::TearDown();
    }
    // The game is walked in the CAudioGame constructor, after SetUp had silenced errors, so the
    // silence is set again here; otherwise the game's options could decide how a refused call
    // reports.
    void StartGame() {
        game_ = std::make_unique<CAudioGame>(TwoSoundGame());
        QuietErrors();
    }

    std::unique_ptr<CAudioGame> game_;
};

// Rates are pulled into 1000 to 48000 Hz, here 96000 to 48000 and 500 to 1000, while a bad format
// or channel layout gives -1 and a script error.
TEST_F(AudioBufferSounds, QueueSettingsAreClampedOrRefusedWithTheirTexts) {
    StartGame();
    const int32_t queue = Audio_CreatePlayQueue(4, 96000, 1);
    // Ids tell the kinds apart by range in these tests: buffer sounds start at 100000, queues at
    // 200000, streams at 300000, and voices lie above 400000.
    ASSERT_EQ(queue, 200000);
    EXPECT_EQ(Audio_GetSound(queue)->rate, 48000);
    EXPECT_NE(areas_.Log().find("create queue 200000\n"), std::string::npos);
    EXPECT_EQ(Audio_GetSound(Audio_CreatePlayQueue(1, 500, 0))->rate, 1000);
    EXPECT_EQ(Audio_CreatePlayQueue(4, 44100, 3), -1);
    EXPECT_TRUE(TookError(
        "audio_create_play_queue: channels should be audio_mono, audio_stereo, or audio_3d"));
    EXPECT_EQ(Audio_CreatePlayQueue(2, 44100, 0), -1);
    EXPECT_TRUE(
        TookError("audio_create_play_queue: unsupported format (use buffer_u8,buffer_s16)"));
    EXPECT_EQ(Audio_CreatePlayQueue(4, 44100, 0), 200002);  // refusals took no slot
}

// The hold is seen from the script side: buffer_delete fails while the sound exists and succeeds
// with the same id once the sound is freed.
TEST_F(AudioBufferSounds, ABufferSoundHoldsItsBufferInUseUntilFreed) {
    StartGame();
    Code_Function_FreeAll();
    InitBufferFunctions();
    const int32_t buffer = SampleBuffer(1000);
    // Length 0 from offset 100 takes bytes 100 .. 999: 900 bytes of 8-bit mono at 1000 Hz.
    const int32_t sound = Audio_CreateBufferSound(buffer, 1, 10, 100, 0, 0);
    ASSERT_EQ(sound, 100000);
    EXPECT_NEAR(Audio_SoundLength(sound), 0.9, 1e-6);
    EXPECT_EQ(Buffer_Get(buffer)->InUse(), 1);

    VMValue id;
    VMValue_SetReal(&id, buffer);
    CallBuiltin("buffer_delete", {&id});
    EXPECT_TRUE(TookError("Cannot delete buffer, it's in use"));
    ASSERT_NE(Buffer_Get(buffer), nullptr);
    // The sound plays from its own copy of the samples.
    const int32_t voice = Audio_PlaySimpleSound(sound, 1, true);
    EXPECT_TRUE(Audio_IsPlaying(voice));

    // Freeing the sound stops its voice at once, without a tick, and gives up the hold on the
    // buffer; a second free finds nothing and answers 0.
    EXPECT_EQ(Audio_FreeBufferSound(sound), 1);
    EXPECT_FALSE(Audio_IsPlaying(voice));
    EXPECT_EQ(Audio_FreeBufferSound(sound), 0);
    CallBuiltin("buffer_delete", {&id});
    EXPECT_EQ(CodeErrorState.lastError, "");
    EXPECT_EQ(Buffer_Get(buffer), nullptr);
    Code_Function_FreeAll();
}

TEST_F(AudioBufferSounds, BadBufferSoundRequestsAreRefused) {
    StartGame();
    const int32_t buffer = SampleBuffer(1000);
    const int32_t empty = Buffer_Create(16, 1, 1);
    // Shrinking to 0 gives a valid id with no used bytes, which separates the empty-buffer refusal
    // from that of the unknown id 77.
    Buffer_Get(empty)->Resize(0);
    ASSERT_EQ(Buffer_Get(empty)->UsedSize(), 0);
    EXPECT_EQ(Audio_CreateBufferSound(buffer, 2, 8000, 0, 0, 0), -1);
    EXPECT_TRUE(
        TookError("audio_create_buffer_sound: unsupported format (use buffer_u8,buffer_s16)"));
    EXPECT_EQ(Audio_CreateBufferSound(buffer, 4, 8000, 0, 0, 5), -1);
    EXPECT_TRUE(TookError(
        "audio_create_buffer_sound: channels should be audio_mono, audio_stereo, or audio_3d"));
    EXPECT_EQ(Audio_CreateBufferSound(77, 4, 8000, 0, 0, 0), -1);
    EXPECT_EQ(Audio_CreateBufferSound(empty, 4, 8000, 0, 0, 0), -1);
    // 600 + 500 = 1100 runs past the 1000 bytes.
    EXPECT_EQ(Audio_CreateBufferSound(buffer, 4, 8000, 600, 500, 0), -1);
    // 2147483000 + 2000 exceeds the largest int32_t, 2147483647, by 1353, so a wrapped 32-bit sum
    // would be negative and slip past a plain comparison with the size.
    EXPECT_EQ(Audio_CreateBufferSound(buffer, 4, 8000, 2147483000, 2000, 0), -1);
    const std::string log = areas_.Log();
    EXPECT_NE(log.find("audio_create_buffer_sound: Invalid buffer id: 77\n"), std::string::npos);
    EXPECT_NE(log.find("audio_create_buffer_sound: not queueing data, buffer 1 is empty\n"),
              std::string::npos);
    EXPECT_NE(log.find("not enough data in buffer to create sound with offset 600 length 500"),
              std::string::npos);
    EXPECT_EQ(Buffer_Get(buffer)->InUse(), 0);
}

TEST_F(AudioBufferSounds, AQueuePlayedToTheEndReportsEachBufferInPlayOrder) {
    StartGame();
    const int32_t queue = Audio_CreatePlayQueue(4, 48000, 1);
    // 40 ms of 16-bit stereo at 48 kHz each.
    const int32_t buffers[3] = {SampleBuffer(7680), SampleBuffer(7680), SampleBuffer(7680)};
    int32_t voice = -1;
    for (int32_t b : buffers)
        voice = Audio_QueueSound(queue, b, 0, 0);
    ASSERT_GE(voice, 400001);
    EXPECT_EQ(Buffer_Get(buffers[0])->InUse(), 1);
    ASSERT_GE(Audio_PlaySimpleSound(queue, 1, false), 400001);

    std::vector<SDelivered> seen;
    // Deliver drops its former results on each call, so they are gathered in seen across passes.
    // The wait ends at three or more, and the next assertion rejects extras.
    ASSERT_TRUE(TickUntil([&] {
        for (const SDelivered& d : Deliver())
            seen.push_back(d);
        return seen.size() >= 3;
    }));
    ASSERT_EQ(seen.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(seen[size_t(k)].subtype, 74);
        // Field values are text printed with %g: 200000 has six digits and stays plain, where
        // 1000000 would become 1e+06. A queue_shutdown of 0 marks a buffer that finished playing.
        EXPECT_EQ(seen[size_t(k)].fields,
                  (std::map<std::string, std::string>{{"buffer_id", std::to_string(buffers[k])},
                                                      {"queue_id", "200000"},
                                                      {"queue_shutdown", "0"}}));
        EXPECT_EQ(Buffer_Get(buffers[k])->InUse(), 0);
    }
    EXPECT_EQ(Audio_GetSound(100000), nullptr);  // no buffer sound left behind
    EXPECT_EQ(Audio_FreePlayQueue(queue), 1);
    EXPECT_TRUE(Deliver().empty());
    EXPECT_EQ(Audio_FreePlayQueue(queue), 0);
}

// The queue is never played, so both buffers, 0.1 s each (4800 16-bit mono samples at 48000 Hz),
// are still waiting when it is freed.
TEST_F(AudioBufferSounds, FreeingAQueueReportsItsUnplayedBuffersAsShutDown) {
    StartGame();
    const int32_t queue = Audio_CreatePlayQueue(4, 48000, 0);
    const int32_t first = SampleBuffer(9600), second = SampleBuffer(9600);
    Audio_QueueSound(queue, first, 0, 0);
    Audio_QueueSound(queue, second, 0, 0);
    // The refused call passes first to an unknown queue; it must add neither a report nor a hold,
    // as the two deliveries and the zero InUse below confirm.
    EXPECT_EQ(Audio_QueueSound(queue + 5, first, 0, 0), -1);
    EXPECT_NE(areas_.Log().find("audio_queue_buffer_sound : Invalid queue id: 200005\n"),
              std::string::npos);
    EXPECT_EQ(Audio_FreePlayQueue(queue), 1);
    Audio_Tick();
    std::vector<SDelivered> seen = Deliver();
    ASSERT_EQ(seen.size(), 2u);
    std::vector<std::string> ids;
    for (const SDelivered& d : seen) {
        EXPECT_EQ(d.subtype, 74);
        EXPECT_EQ(d.fields.at("queue_id"), "200000");
        EXPECT_EQ(d.fields.at("queue_shutdown"), "1");
        ids.push_back(d.fields.at("buffer_id"));
    }
    // The order of shut-down reports is left open, so the ids are sorted. They sort as text, which
    // fits single digits; 9 and 10 would come out as 10, 9.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{std::to_string(first), std::to_string(second)}));
    EXPECT_EQ(Buffer_Get(first)->InUse(), 0);
    EXPECT_EQ(Buffer_Get(second)->InUse(), 0);
}

// A missing file still gets a stream id, since creation does not need the file. Destroying an
// unknown id answers -1, unlike the 0 of the buffer-sound and queue calls.
TEST_F(AudioBufferSounds, AStreamHasNoLengthAndAnUnknownIdIsRefused) {
    StartGame();
    const int32_t stream = Audio_CreateStream("missing.ogg");
    ASSERT_EQ(stream, 300000);
    EXPECT_NE(areas_.Log().find("create stream 300000\n"), std::string::npos);
    EXPECT_EQ(Audio_SoundLength(stream), 0.0);
    EXPECT_EQ(Audio_GetType(stream), 1);
    EXPECT_EQ(Audio_DestroyStream(12), -1);
    EXPECT_NE(areas_.Log().find("audio_destroy_stream : Invalid stream id: 12\n"),
              std::string::npos);
    EXPECT_EQ(Audio_DestroyStream(stream), 1);
    EXPECT_EQ(Audio_DestroyStream(stream), -1);
    // The slot freed above is handed out again, so an old stream id can come to mean a new stream.
    EXPECT_EQ(Audio_CreateStream("again.ogg"), 300000);
}

TEST_F(AudioBufferSounds, AStreamPlaysItsFileAndIsFreedOnlyOnceItsThreadLetsGo) {
    StartGame();
    const std::vector<uint8_t> ogg = ReadFixture("tone.ogg");
    std::ofstream(areas_.Program("stream.ogg"), std::ios::binary)
        .write(reinterpret_cast<const char*>(ogg.data()), std::streamsize(ogg.size()));
    const int32_t stream = Audio_CreateStream("stream.ogg");
    const int32_t voice = Audio_PlaySimpleSound(stream, 1, true);
    ASSERT_GE(voice, 400001);
    // A position past 0.05 s shows that the stream is really being played, so the destroy below
    // meets one in use.
    EXPECT_TRUE(TickUntil([&] { return Audio_GetTrackPos(voice) > 0.05; }));
    EXPECT_EQ(Audio_DestroyStream(stream), 1);
    // The stream thread stops the voice a pass later; only then is the record freed.
    EXPECT_TRUE(TickUntil([&] { return !Audio_IsPlaying(voice); }));
    EXPECT_TRUE(TickUntil([] { return Audio_State().retiredStreams.empty(); }));
    // A missing file fails at play time, not at creation.
    const int32_t missing = Audio_CreateStream("missing.ogg");
    Audio_PlaySimpleSound(missing, 1, false);
    EXPECT_NE(areas_.Log().find("could not find audio file for sound missing.ogg"),
              std::string::npos);
}

}  // namespace
