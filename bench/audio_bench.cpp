// Audio on the null device: the engine's per-frame tick with 128 voices playing, one play
// call once the voice table is full (each play steals a voice), with its allocations counted,
// and the mixing of 128 voices for one frame through a loopback device on the calling thread.
#include <AL/alc.h>
#include <AL/alext.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/allocation_count.h"
#include "engine/base/game_options.h"
#include "engine/sound/audio_engine.h"
#include "engine/sound/audio_state.h"
#include "engine/sound/sound.h"

namespace {

// One second of a looping 16-bit mono tone.
std::vector<uint8_t> ToneWave() {
    const uint32_t rate = 22050, frames = rate;
    std::vector<uint8_t> out;
    out.reserve(44 + frames * 2);
    auto u32 = [&](uint32_t v) {
        for (int k = 0; k < 4; ++k)
            out.push_back(uint8_t(v >> (8 * k)));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    u32(36 + frames * 2);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u32(1 | (1u << 16));
    u32(rate);
    u32(rate * 2);
    u32(2 | (16u << 16));
    tag("data");
    u32(frames * 2);
    for (uint32_t k = 0; k < frames; ++k) {
        const auto s = int16_t(16000 * std::sin(2 * M_PI * 440.0 * k / rate));
        out.push_back(uint8_t(s & 0xff));
        out.push_back(uint8_t((s >> 8) & 0xff));
    }
    return out;
}

// The engine started on the null device with one prepared sound at index 0.
class CBenchAudio {
public:
    CBenchAudio() : wave_(ToneWave()) {
        setenv("ALSOFT_DRIVERS", "null", 0);
        g_GameOptions.flags |= option_flag::kNewAudio;
        Sound_CreateHardware();
        auto sound = std::make_unique<SAudioSound>();
        sound->alBuffer = 0;
        sound->entry = wave_.data();
        sound->entrySize = uint32_t(wave_.size());
        Audio_PrepareSound(sound.get(), 0);
        Audio_State().sounds.push_back(std::move(sound));
        Audio_State().names.push_back("snd_bench");
        Audio_State().named.push_back(true);
    }
    ~CBenchAudio() { Sound_QuitHardware(); }

private:
    std::vector<uint8_t> wave_;
};

void BM_AudioTick128Voices(benchmark::State& state) {
    CBenchAudio audio;
    for (int k = 0; k < 128; ++k)
        Audio_PlaySimpleSound(0, 1, true);
    for (auto _ : state)
        Audio_Tick();
    state.counters["voices"] = double(Audio_State().voices.size());
}
BENCHMARK(BM_AudioTick128Voices)->Unit(benchmark::kMicrosecond);

void BM_AudioPlayWithFullTable(benchmark::State& state) {
    CBenchAudio audio;
    for (int k = 0; k < 128; ++k)
        Audio_PlaySimpleSound(0, 1, true);
    // Every play asks a higher priority than any voice holds, so each one steals.
    double priority = 2;
    int32_t last = 0;
    const long before = Bench_HeapAllocations();
    for (auto _ : state) {
        last = Audio_PlaySimpleSound(0, priority, true);
        priority += 1;
        benchmark::DoNotOptimize(last);
    }
    const long allocations = Bench_HeapAllocations() - before;
    state.counters["allocs_per_play"] = double(allocations) / double(state.iterations());
    if (last < 400001) state.SkipWithError("a play was refused");
}
BENCHMARK(BM_AudioPlayWithFullTable)->Unit(benchmark::kMicrosecond);

// One 60 Hz frame of 44.1 kHz stereo mixed from 128 looping voices: what the mixer costs the
// thread that renders, without the null device's own timing in the way.
void BM_AudioMix128VoicesLoopback(benchmark::State& state) {
    const auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    const auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = open ? open(nullptr) : nullptr;
    if (!device || !render) {
        state.SkipWithError("no loopback device");
        return;
    }
    constexpr ALCint kRate = 44100, kFrameSamples = kRate / 60;
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 kRate,
                                 ALC_MONO_SOURCES,
                                 128,
                                 0};
    ALCcontext* previous = alcGetCurrentContext();
    ALCcontext* context = alcCreateContext(device, attributes);
    alcMakeContextCurrent(context);
    const std::vector<uint8_t> wave = ToneWave();
    const auto* samples = reinterpret_cast<const int16_t*>(wave.data() + 44);
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, samples, ALsizei(wave.size() - 44), 22050);
    std::vector<ALuint> sources(128);
    alGenSources(ALsizei(sources.size()), sources.data());
    for (size_t k = 0; k < sources.size(); ++k) {
        alSourcei(sources[k], AL_BUFFER, ALint(buffer));
        alSourcei(sources[k], AL_LOOPING, AL_TRUE);
        alSourcef(sources[k], AL_PITCH, 0.5f + float(k) / 128.0f);  // resampled, as games are
        alSourcePlay(sources[k]);
    }
    const ALenum error = alGetError();
    std::vector<int16_t> out(size_t(kFrameSamples) * 2);
    for (auto _ : state) {
        render(device, out.data(), kFrameSamples);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = double(sources.size());
    if (error != AL_NO_ERROR) state.SkipWithError("the voices could not be made");
    alDeleteSources(ALsizei(sources.size()), sources.data());
    alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(previous);
    alcDestroyContext(context);
    alcCloseDevice(device);
}
BENCHMARK(BM_AudioMix128VoicesLoopback)->Unit(benchmark::kMicrosecond);

}  // namespace
