// Audio on the null device: the engine's per-frame tick with 128 voices playing, and one play
// call once the voice table is full (each play steals a voice), with its allocations counted.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/allocation_count.h"
#include "engine/run/game_options.h"
#include "engine/sound/audio_engine.h"
#include "engine/sound/audio_state.h"
#include "engine/sound/sound.h"

namespace {

// One second of a looping 16-bit mono tone.
std::vector<uint8_t> ToneWave() {
    const uint32_t rate = 22050, frames = rate;
    std::vector<uint8_t> out;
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

}  // namespace
