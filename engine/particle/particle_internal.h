// What the particle engine's files share and no other module needs: the slot arrays of a
// system's parts, the type a particle reads its settings from, the region tests and the
// passes that run inside one update step.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/particle/particle.h"
#include "engine/platform/memory_manager.h"

// Takes the first slot not in use, else grows the array by one; the slot gets a new
// zero-filled record marked in use. Returns its index.
template <class T>
int Particle_TakeSlot(TParticleSlots<T>& slots) {
    int index = 0;
    while (index < slots.count && slots.items[index].inUse == 1)
        ++index;
    if (index == slots.count) {
        MEM_RESIZE(slots.items, sizeof(T) * static_cast<size_t>(slots.count + 1));
        ++slots.count;
    }
    slots.items[index] = T{};
    slots.items[index].inUse = 1;
    return index;
}

template <class T>
T* Particle_Slot(TParticleSlots<T>& slots, int index) {
    if (index < 0 || index >= slots.count || slots.items[index].inUse != 1) return nullptr;
    return &slots.items[index];
}

template <class T>
void Particle_FreeSlots(TParticleSlots<T>& slots) {
    MemoryManager_Release(slots.items);
    slots = TParticleSlots<T>{};
}

// The settings a particle of this type index moves and draws by: the slot's record, in use
// or not (a destroyed type keeps its reset record); the defaults for an index outside the
// table, so no pass ever reads past it.
const CParticleType& ParticleType_ForParticle(int type);

// Region tests of destroyers, deflectors and changers: inactive when the region is empty;
// closed bounds; the shapes on the region normalised to [-1, 1].
bool Particle_RegionActive(float xmin, float xmax, float ymin, float ymax);
bool Particle_InRegion(const CParticle& p, float xmin, float xmax, float ymin, float ymax);
bool Particle_InEllipse(const CParticle& p, float xmin, float xmax, float ymin, float ymax);
bool Particle_InDiamond(const CParticle& p, float xmin, float xmax, float ymin, float ymax);

// The pull of the system's attractors on a particle at (px, py), added to the motion vector
// (additive ones) or to the position offset.
void ParticleSystem_ApplyAttractors(const CParticleSystem& system, float px, float py, float* vx,
                                    float* vy, float* ox, float* oy);
void ParticleSystem_ApplyDeflectors(CParticleSystem& system);
void ParticleSystem_ApplyChangers(CParticleSystem& system);
void ParticleSystem_ApplyDestroyers(CParticleSystem& system);
// Drops the particles not in use; the survivors keep their order.
void ParticleSystem_Compact(CParticleSystem& system);
void ParticleEmitter_FreeAll(CParticleSystem& system);
void ParticleParts_FreeAll(CParticleSystem& system);
void ParticleEmitter_RunStreams(int system);
// Room made once for a burst of `number` more; false when the system cannot hold them.
bool ParticleSystem_ReserveForBurst(int system, int64_t number);
int ParticleSystem_SlotCount();

// The effects forget their systems and types when the engine is emptied again.
void Effect_Reset();

// Degrees to radians with pi in single precision.
inline constexpr float kParticlePi = 3.1415927f;
