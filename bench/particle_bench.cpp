// Per-frame cost of one particle system of 10,000 particles: the update step alone, the
// update with drawing through the software device (small flare shapes into a 320 x 240
// target), against the floor of a plain loop that only moves 10,000 points.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/code/random.h"
#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/device_texture.h"
#include "engine/graphics/device/render_state_cache.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/graphics/device/view_2d.h"
#include "engine/particle/particle.h"

namespace {

constexpr int kParticles = 10000;

// A system of 10,000 long-lived particles with speed, gravity, wiggles and a colour fade,
// spread over the target by an emitter.
int MakeSystem() {
    Particle_Init();
    Random_SetSeed(1);
    const int system = ParticleSystem_Create();
    const int type = ParticleType_Create();
    ParticleType_Shape(type, 8);
    ParticleType_Size(type, 0.08f, 0.12f, 0, 0.02f);
    ParticleType_Life(type, 1000000, 1000000);
    ParticleType_Speed(type, 0.5f, 1.5f, 0, 0.2f);
    ParticleType_Direction(type, 0, 360, 0.5f, 10);
    ParticleType_Gravity(type, 0.001f, 270);
    ParticleType_Colour2(type, 0xFFFFFF, 0x0080FF);
    ParticleType_Alpha2(type, 1, 0.5f);
    const int emitter = ParticleEmitter_Create(system);
    ParticleEmitter_Region(system, emitter, 0, 320, 0, 240, 0, 0);
    ParticleEmitter_Burst(system, emitter, type, kParticles);
    return system;
}

void BM_ParticleUpdate(benchmark::State& state) {
    const int system = MakeSystem();
    for (auto _ : state) {
        ParticleSystem_Update(system);
        benchmark::DoNotOptimize(ParticleSystem_Data(system)->particles);
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
    Particle_Free();
}
BENCHMARK(BM_ParticleUpdate)->Unit(benchmark::kMicrosecond);

void BM_ParticleUpdateAndDraw(benchmark::State& state) {
    if (!GR_D3D_Init(nullptr, 320, 240, 0)) {
        state.SkipWithError("no drawing device");
        return;
    }
    GR_Texture_SetBuiltinImages(GR_Texture_RunnerBuiltinTable());
    const int system = MakeSystem();
    Particle_InitTextures();
    GR_D3D_SetViewport(0, 0, 320, 240);
    GR_D3D_SetView2D(0, 0, 320, 240, 0);
    for (auto _ : state) {
        ParticleSystem_Update(system);
        ParticleSystem_Draw(system);
        GR_D3D_FlushBatch();
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
    Particle_Free();
    GR_D3D_Shutdown();
}
BENCHMARK(BM_ParticleUpdateAndDraw)->Unit(benchmark::kMicrosecond);

// The floor: 10,000 points moved by their velocity, nothing else.
void BM_MovePointsFloor(benchmark::State& state) {
    struct SPoint {
        float x, y, vx, vy;
    };
    std::vector<SPoint> points(kParticles);
    for (int i = 0; i < kParticles; ++i) {
        const float a = static_cast<float>(i) * 0.01f;
        points[static_cast<size_t>(i)] = {0, 0, std::cos(a), std::sin(a)};
    }
    for (auto _ : state) {
        for (SPoint& p : points) {
            p.x += p.vx;
            p.y += p.vy;
        }
        benchmark::DoNotOptimize(points.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_MovePointsFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
