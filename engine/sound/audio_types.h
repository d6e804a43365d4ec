// The records of the audio engine: a sound of the sound table, a voice, an emitter and the
// listener. Only the audio module's own files include this header.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

// The first voice id; the first one handed out is one above it.
inline constexpr int32_t kAudioFirstVoiceId = 400000;
inline constexpr int32_t kAudioBufferSoundBase = 100000;
inline constexpr int32_t kAudioQueueBase = 200000;
inline constexpr int32_t kAudioStreamBase = 300000;
inline constexpr int kAudioDefaultSources = 128;
inline constexpr float kAudioDefaultMaxDistance = 100000.0f;

struct SAudioEmitter;
class CBuffer;

struct SAudioSound {
    std::string fileName;  // empty: the record had none
    float gain = 1.0f;
    float pitch = 1.0f;
    // The sound file image of its AUDO entry (game data or group file); null until bound.
    const uint8_t* entry = nullptr;
    uint32_t entrySize = 0;
    int32_t bufferId = -1;  // buffer sounds only
    // The engine buffer whose use count this sound holds; compared with the table's buffer of
    // that id before the count is given back, so a reused id is never released by mistake.
    const CBuffer* engineBuffer = nullptr;
    int32_t audioIndex = -1;
    // The loader thread of the sound's group writes it while the main thread may ask the
    // sound's length, so it is atomic. -1: none made yet, 0: made from a record.
    std::atomic<int32_t> alBuffer{-1};
    float gainStep = 0.0f;
    int32_t gainSteps = 0;
    bool streamed = false, compressed = false, decompressAtLoad = false;
    const uint8_t* oggData = nullptr;
    int32_t oggSize = 0;
    std::string resolvedPath;  // of a streamed file, found at the first play or length query
    float length = -1.0f;
    int32_t rate = 0, channels = 1;
    int64_t totalFrames = 0;
    float startPosition = 0.0f;
    int32_t group = 0;
    // Play queues: the sample format (1 u8, 4 s16), the layout (0 mono, 1 stereo, 2 3D) and
    // the id of the voice the queue plays on (-1 before the first buffer is queued).
    int32_t queueFormat = 0, queueLayout = 0, queueVoice = -1;
    bool isQueue = false;

    bool UsesOgg() const { return streamed || compressed; }
};

struct SAudioVoice {
    bool loop = false;
    bool active = false;  // plays or is paused
    int32_t stopCountdown = 0;
    bool ogg = false;       // plays through a stream thread
    bool stopping = false;  // a hard stop of an Ogg voice not yet completed
    int32_t source = -1;
    uint32_t id = 0;
    int32_t soundId = 0;
    float priority = 1.0f;
    float pitch = 1.0f;
    float gain = 1.0f;
    float gainStep = 0.0f;
    int32_t gainSteps = 0;
    int32_t syncGroup = -1;
    uint32_t listenerMask = 1;
    SAudioEmitter* emitter = nullptr;
};

struct SAudioEmitter {
    float x = 0, y = 0, z = 0;
    float vx = 0, vy = 0, vz = 0;
    bool active = false;
    float referenceDistance = 100.0f;
    float maxDistance = kAudioDefaultMaxDistance;
    float falloffFactor = 1.0f;
    float gain = 1.0f;
    float pitch = 1.0f;
    uint32_t listenerMask = 1;
    std::vector<SAudioVoice*> voices;  // owned by the voice table; slots may be empty

    void AddVoice(SAudioVoice* voice);
    void RemoveVoice(SAudioVoice* voice);
    void Reset(uint32_t globalMask);
};

struct SAudioListener {
    float x = 0, y = 0, z = 0;
    float vx = 0, vy = 0, vz = 0;
    float atX = 0, atY = 0, atZ = -1.0f;
    float upX = 0, upY = 0, upZ = 1.0f;
    float gain = 1.0f;
};
