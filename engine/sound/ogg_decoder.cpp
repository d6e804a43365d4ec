// Ogg Vorbis decoding over files and memory with the integer decoder.
#include "engine/sound/ogg_decoder.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/platform/console_log.h"
#include "engine/sound/audio_engine.h"
#include "engine/sound/audio_types.h"

namespace {

// Larger decoded sounds are refused: a damaged header must not ask for gigabytes.
constexpr int64_t kMaxDecodedBytes = int64_t(256) << 20;

// The format must take exactly one long; text beyond 255 characters is cut, and a null log drops
// the message.
void Append(std::string* log, const char* format, long value) {
    if (!log) return;
    char line[256];
    std::snprintf(line, sizeof line, format, value);
    log->append(line);
}

// Expects a stream that was just opened. On refusal it clears the decoder and resets the open
// flag, so a later Ogg_Close does not clear it twice.
bool TakeInfo(SOggStream& stream, std::string* error) {
    const vorbis_info* info = ov_info(&stream.file, -1);
    if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0) {
        if (error) *error = "unsupported Ogg stream format\n";
        ov_clear(&stream.file);
        stream.open = false;
        return false;
    }
    stream.channels = info->channels;
    stream.rate = int(info->rate);
    const ogg_int64_t total = ov_pcm_total(&stream.file, -1);
    // The decoder answers with a negative code when the length is unknown; all such codes become
    // -1.
    stream.totalFrames = total < 0 ? -1 : int64_t(total);
    return true;
}

}  // namespace

// Stands in for fread over the sound's bytes. The result counts bytes, which equals the item count
// for an item size of 1. With 10 bytes, position 6 and a request for 8, it copies 4 and returns 4;
// at the end it returns 0.
size_t Ogg_MemRead(void* destination, size_t size, size_t count, void* source) {
    auto* s = static_cast<SOggStream*>(source);
    // Relies on the position never passing the size, which Ogg_MemSeek also keeps; otherwise this
    // would wrap to a huge count.
    const size_t left = s->size - s->position;
    size_t want = size * count;
    if (size != 0 && want / size != count) want = left;  // overflow: as much as is left
    const size_t n = want < left ? want : left;
    std::memcpy(destination, s->data + s->position, n);
    s->position += n;
    return n;
}

// Returns 0 or -1 as fseek does. For 100 bytes, an offset of -20 from the end lands on 80, and
// exactly 100 is allowed. A target before the start leaves the position alone, while one past the
// end moves it to the end and still fails.
int Ogg_MemSeek(void* source, ogg_int64_t offset, int whence) {
    auto* s = static_cast<SOggStream*>(source);
    ogg_int64_t target;
    switch (whence) {
        case SEEK_SET:
            target = offset;
            break;
        case SEEK_CUR:
            target = ogg_int64_t(s->position) + offset;
            break;
        case SEEK_END:
            target = ogg_int64_t(s->size) + offset;
            break;
        default:
            return -1;
    }
    // Tested before the unsigned comparison below, where a negative target would look enormous.
    if (target < 0) return -1;
    if (uint64_t(target) > s->size) {
        s->position = s->size;
        return -1;
    }
    s->position = size_t(target);
    return 0;
}

int Ogg_MemClose(void*) {
    // The bytes belong to the sound, so there is nothing to release.
    return 0;
}

long Ogg_MemTell(void* source) {
    return long(static_cast<SOggStream*>(source)->position);
}

namespace {
// Streams opened and closed by every thread since the start (leak checks).
std::atomic<int64_t> g_streamsOpened{0}, g_streamsClosed{0};
}  // namespace

// The message pointer may be null. For a memory source the stream borrows the sound's bytes and
// the decoder keeps the stream's address, so the bytes must stay alive and the stream must not be
// moved or copied until it is closed.
bool Ogg_Open(SOggStream& stream, const SAudioSound& sound, std::string* error) {
    char line[512];
    if (sound.streamed) {
        FILE* file = std::fopen(sound.resolvedPath.c_str(), "rb");
        if (!file) {
            std::snprintf(line, sizeof line, "Could not open Ogg file %s\n",
                          sound.resolvedPath.c_str());
            if (error) *error = line;
            return false;
        }
        const int result = ov_open(file, &stream.file, nullptr, 0);
        if (result != 0) {
            stream.openError = result;
            // The decoder owns the file only after a successful open, when ov_clear closes it;
            // after a failure it must be closed here.
            std::fclose(file);
            std::snprintf(line, sizeof line, "ov_open error %d\n", result);
            if (error) *error = line;
            return false;
        }
    } else {
        if (!sound.oggData || sound.oggSize <= 0) {
            if (error) *error = "ov_open_callbacks error: no data\n";
            return false;
        }
        stream.data = sound.oggData;
        stream.size = size_t(sound.oggSize);
        // Set before the open call, which already reads the headers through Ogg_MemRead.
        stream.position = 0;
        const ov_callbacks callbacks = {Ogg_MemRead, Ogg_MemSeek, Ogg_MemClose, Ogg_MemTell};
        const int result = ov_open_callbacks(&stream, &stream.file, nullptr, 0, callbacks);
        if (result != 0) {
            stream.openError = result;
            std::snprintf(line, sizeof line, "ov_open_callbacks error %d\n", result);
            if (error) *error = line;
            return false;
        }
    }
    stream.open = true;
    g_streamsOpened.fetch_add(1, std::memory_order_relaxed);
    // An opened stream can still be refused here for its format, so the result of TakeInfo is the
    // final answer.
    return TakeInfo(stream, error);
}

// Does nothing for a stream that failed to open or was closed before.
void Ogg_Close(SOggStream& stream) {
    if (stream.open) {
        ov_clear(&stream.file);
        g_streamsClosed.fetch_add(1, std::memory_order_relaxed);
    }
    stream.open = false;
}

// The two counters are read one after the other, so the pair may not show a single moment while
// other threads open or close streams.
void Ogg_StreamCounts(int64_t* opened, int64_t* closed) {
    *opened = g_streamsOpened.load(std::memory_order_relaxed);
    *closed = g_streamsClosed.load(std::memory_order_relaxed);
}

bool Ogg_SeekMs(SOggStream& stream, int64_t milliseconds) {
    // This integer decoder takes its time in whole milliseconds, so no conversion is needed.
    return stream.open && ov_time_seek(&stream.file, ogg_int64_t(milliseconds)) == 0;
}

ALenum Ogg_Format(const SOggStream& stream) {
    // TakeInfo lets through one or two channels only, so anything but mono is stereo.
    return stream.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}

// One ov_read call may give far less than asked for, so this repeats until the block is full. A
// looping sound of 1500 bytes fills a 4096-byte block with 1500, 1500 and 1096 bytes, leaving no
// gap at the seam. A result below capacity means the end or a failed rewind, and 0 can also mean a
// read error.
size_t Ogg_DecodeBlock(SOggStream& stream, uint8_t* buffer, size_t capacity, bool loop,
                       std::string* log) {
    size_t held = 0;
    bool rewound = false;
    while (held < capacity) {
        int section = 0;
        const long read = ov_read(&stream.file, reinterpret_cast<char*>(buffer + held),
                                  int(capacity - held), &section);
        if (read < 0) {
            Append(log, "ov_read error: %ld\n", read);
            // Drops what this block already held, so the caller does not get a partly filled block
            // after an error.
            return 0;
        }
        if (read == 0) {
            // A stream that ends at once after a rewind holds nothing to loop over.
            if (!loop || rewound) break;
            const int result = ov_raw_seek(&stream.file, 0);
            if (result != 0) {
                Append(log, "ov_raw_seek error %ld\n", result);
                break;
            }
            // Set until some data arrives; without it, a looping stream with no samples would
            // rewind forever.
            rewound = true;
            continue;
        }
        rewound = false;
        held += size_t(read);
    }
    return held;
}

void Ogg_ReadSoundInfo(SAudioSound* sound) {
    SOggStream stream;
    if (!Ogg_Open(stream, *sound, nullptr)) return;
    sound->rate = stream.rate;
    sound->channels = stream.channels;
    sound->totalFrames = stream.totalFrames < 0 ? 0 : stream.totalFrames;
    // In seconds: 88200 frames at 44100 per second give 2.0. An unknown length is stored as 0.
    sound->length = stream.totalFrames < 0 ? 0.0f : float(stream.totalFrames) / float(stream.rate);
    Ogg_Close(stream);
}

ALuint Ogg_Decompress(SAudioSound* sound) {
    if (!sound->oggData || sound->oggSize == 0) return 0;
    RunnerConsole().Output("Decoding ogg %s ...\n", sound->fileName.c_str());
    SOggStream stream;
    std::string error;
    SAudioSound memory;
    // Only the bytes and their size are passed on, so the sound's own path and streamed flag play
    // no part in this open.
    memory.oggData = sound->oggData;
    memory.oggSize = sound->oggSize;
    if (!Ogg_Open(stream, memory, &error)) {
        RunnerConsole().Output("Error %d opening ogg stream for %s\n", stream.openError,
                               sound->fileName.c_str());
        return 0;
    }
    // Two bytes per sample and channel: one second of stereo at 44100 frames needs 176400 bytes.
    const int64_t frameBytes = stream.channels == 1 ? 2 : 4;
    const int64_t expected = stream.totalFrames * frameBytes;
    // An unknown length of -1 makes the expected size negative, so it must be refused before the
    // cast to size_t below. The upper limit also keeps the sizes within the int that ov_read and
    // OpenAL take.
    if (stream.totalFrames < 0 || expected > kMaxDecodedBytes) {
        RunnerConsole().Output("ERROR: failed to allocate buffer of %lld bytes for sound %s\n",
                               static_cast<long long>(expected), sound->fileName.c_str());
        Ogg_Close(stream);
        return 0;
    }
    std::vector<uint8_t> decoded(static_cast<size_t>(expected));
    int64_t total = 0;
    while (total < expected) {
        int section = 0;
        const long read = ov_read(&stream.file, reinterpret_cast<char*>(decoded.data() + total),
                                  int(expected - total), &section);
        if (read == 0) break;
        if (read < 0) {
            RunnerConsole().Output("ov_read error: %ld\n", read);
            break;
        }
        total += read;
    }
    // A short result is reported but still used: only the bytes really decoded go into the buffer.
    if (total != expected)
        RunnerConsole().Output("Ogg unexpected decompressed size: %lld (expected: %lld)\n",
                               static_cast<long long>(total), static_cast<long long>(expected));
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // OpenAL copies the samples, so the vector can go when this returns; the caller then owns the
    // buffer name.
    alBufferData(buffer, Ogg_Format(stream), decoded.data(), ALsizei(total), stream.rate);
    Audio_CheckALError("DecompressOgg: alBufferData");
    Ogg_Close(stream);
    return buffer;
}
