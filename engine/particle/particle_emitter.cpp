// Emitters: particles at random points of a region, all at once or a number every update.
#include <cmath>

#include "engine/code/random.h"
#include "engine/particle/particle_internal.h"

namespace {

CParticleEmitter* Emitter(int system, int emitter) {
    CParticleSystem* s = ParticleSystem_Data(system);
    return s ? Particle_Slot(s->emitters, emitter) : nullptr;
}

// A point of the unit square accepted by the shape, drawn in the fixed order: the two
// distribution values, then for the inverse gaussian the coin and its replacement value.
void DrawPoint(const CParticleEmitter& e, float* a, float* b) {
    for (;;) {
        *a = Particle_RandomRange(0, 1, e.distribution);
        *b = Particle_RandomRange(0, 1, e.distribution);
        // One axis even, the other at the edges: points spread along the border.
        if (e.distribution == 2 && e.shape != 3) {
            if (Random_Real(1) < 0.5)
                *a = static_cast<float>(Random_Real(1));
            else
                *b = static_cast<float>(Random_Real(1));
        }
        const float u = *a - 0.5f, v = *b - 0.5f;
        if (e.shape == 1 && u * u + v * v > 0.25f) continue;
        if (e.shape == 2 && std::fabs(u) + std::fabs(v) > 0.5f) continue;
        if (e.shape == 3) *b = *a;
        return;
    }
}

}  // namespace

int ParticleEmitter_Create(int system) {
    CParticleSystem* s = ParticleSystem_Data(system);
    return s ? Particle_TakeSlot(s->emitters) : -1;
}

void ParticleEmitter_Destroy(int system, int emitter) {
    if (CParticleEmitter* e = Emitter(system, emitter)) e->inUse = 0;
}

void ParticleEmitter_DestroyAll(int system) {
    if (CParticleSystem* s = ParticleSystem_Data(system)) ParticleEmitter_FreeAll(*s);
}

void ParticleEmitter_FreeAll(CParticleSystem& system) {
    Particle_FreeSlots(system.emitters);
}

bool ParticleEmitter_Exists(int system, int emitter) {
    return Emitter(system, emitter) != nullptr;
}

void ParticleEmitter_Clear(int system, int emitter) {
    if (CParticleEmitter* e = Emitter(system, emitter)) {
        *e = CParticleEmitter{};
        e->inUse = 1;
    }
}

void ParticleEmitter_Region(int system, int emitter, float xmin, float xmax, float ymin, float ymax,
                            int shape, int distribution) {
    if (CParticleEmitter* e = Emitter(system, emitter)) {
        e->xmin = xmin;
        e->xmax = xmax;
        e->ymin = ymin;
        e->ymax = ymax;
        e->shape = shape;
        e->distribution = distribution;
    }
}

void ParticleEmitter_Stream(int system, int emitter, int type, int number) {
    if (CParticleEmitter* e = Emitter(system, emitter)) {
        e->streamType = type;
        e->streamNumber = number;
    }
}

void ParticleEmitter_Burst(int system, int emitter, int type, int number) {
    const CParticleEmitter* found = Emitter(system, emitter);
    if (!found) return;
    // Creating particles may not touch the emitter, but a copy keeps it plain.
    const CParticleEmitter e = *found;
    if (number < 0) {
        if (Random_IntBelow(number) != 0) return;
        number = 1;
    }
    if (!ParticleSystem_ReserveForBurst(system, number)) return;
    for (int i = 0; i < number; ++i) {
        float a, b;
        DrawPoint(e, &a, &b);
        const float x = e.xmin + (e.xmax - e.xmin) * a;
        const float y = e.ymin + (e.ymax - e.ymin) * b;
        ParticleSystem_CreateParticles(system, x, y, type, 1);
    }
}

void ParticleEmitter_RunStreams(int system) {
    const CParticleSystem* s = ParticleSystem_Data(system);
    for (int i = 0; s && i < s->emitters.count; ++i) {
        const CParticleEmitter& e = s->emitters.items[i];
        if (e.inUse == 1 && e.streamNumber != 0)
            ParticleEmitter_Burst(system, i, e.streamType, e.streamNumber);
    }
}
