// Attractors, destroyers, deflectors and changers: their slot tables, and how each acts on
// the particles of its system during the update step.
#include <cmath>

#include "engine/particle/particle_internal.h"

namespace {

template <class T>
T* Part(int system, TParticleSlots<T> CParticleSystem::*slots, int index) {
    CParticleSystem* s = ParticleSystem_Data(system);
    return s ? Particle_Slot(s->*slots, index) : nullptr;
}

template <class T>
int CreatePart(int system, TParticleSlots<T> CParticleSystem::*slots, const T& cleared) {
    CParticleSystem* s = ParticleSystem_Data(system);
    if (!s) return -1;
    const int index = Particle_TakeSlot(s->*slots);
    (s->*slots).items[index] = cleared;
    return index;
}

template <class T>
void DestroyPart(int system, TParticleSlots<T> CParticleSystem::*slots, int index) {
    if (T* part = Part(system, slots, index)) part->inUse = 0;
}

template <class T>
void DestroyAllParts(int system, TParticleSlots<T> CParticleSystem::*slots) {
    if (CParticleSystem* s = ParticleSystem_Data(system)) Particle_FreeSlots(s->*slots);
}

template <class T>
void ClearPart(int system, TParticleSlots<T> CParticleSystem::*slots, int index, const T& cleared) {
    if (T* part = Part(system, slots, index)) *part = cleared;
}

// The values after create or clear, marked in use.
const CParticleAttractor kAttractor{1, 0, 0, 0, 0, 0, 1};
const CParticleDestroyer kDestroyer{1, 0, 0, 0, 0, 0};
const CParticleDeflector kDeflector{1, 0, 0, 0, 0, 0, 0};
const CParticleChanger kChanger{1, 0, 0, 0, 0, 0, -1, -1, 0};

template <class T>
void SetRegion(T* part, float xmin, float xmax, float ymin, float ymax) {
    part->xmin = xmin;
    part->xmax = xmax;
    part->ymin = ymin;
    part->ymax = ymax;
}

void Normalise(const CParticle& p, float xmin, float xmax, float ymin, float ymax, float* u,
               float* v) {
    *u = (p.x - (xmin + xmax) / 2) * 2 / (xmax - xmin);
    *v = (p.y - (ymin + ymax) / 2) * 2 / (ymax - ymin);
}

template <class T>
bool Acts(const T& part) {
    return part.inUse == 1 && Particle_RegionActive(part.xmin, part.xmax, part.ymin, part.ymax);
}

template <class T>
bool Inside(const CParticle& p, const T& part) {
    return Particle_InRegion(p, part.xmin, part.xmax, part.ymin, part.ymax);
}

}  // namespace

bool Particle_RegionActive(float xmin, float xmax, float ymin, float ymax) {
    return xmin < xmax && ymin < ymax;
}

bool Particle_InRegion(const CParticle& p, float xmin, float xmax, float ymin, float ymax) {
    return xmin <= p.x && p.x <= xmax && ymin <= p.y && p.y <= ymax;
}

bool Particle_InEllipse(const CParticle& p, float xmin, float xmax, float ymin, float ymax) {
    float u, v;
    Normalise(p, xmin, xmax, ymin, ymax, &u, &v);
    return u * u + v * v <= 1;
}

bool Particle_InDiamond(const CParticle& p, float xmin, float xmax, float ymin, float ymax) {
    float u, v;
    Normalise(p, xmin, xmax, ymin, ymax, &u, &v);
    return std::fabs(u) + std::fabs(v) <= 1;
}

void ParticleParts_FreeAll(CParticleSystem& s) {
    Particle_FreeSlots(s.attractors);
    Particle_FreeSlots(s.destroyers);
    Particle_FreeSlots(s.deflectors);
    Particle_FreeSlots(s.changers);
}

// ---- attractors

int ParticleAttractor_Create(int system) {
    return CreatePart(system, &CParticleSystem::attractors, kAttractor);
}
void ParticleAttractor_Destroy(int system, int index) {
    DestroyPart(system, &CParticleSystem::attractors, index);
}
void ParticleAttractor_DestroyAll(int system) {
    DestroyAllParts(system, &CParticleSystem::attractors);
}
bool ParticleAttractor_Exists(int system, int index) {
    return Part(system, &CParticleSystem::attractors, index) != nullptr;
}
void ParticleAttractor_Clear(int system, int index) {
    ClearPart(system, &CParticleSystem::attractors, index, kAttractor);
}
void ParticleAttractor_Position(int system, int index, float x, float y) {
    if (CParticleAttractor* a = Part(system, &CParticleSystem::attractors, index)) {
        a->x = x;
        a->y = y;
    }
}
void ParticleAttractor_Force(int system, int index, float force, float distance, int kind,
                             bool additive) {
    if (CParticleAttractor* a = Part(system, &CParticleSystem::attractors, index)) {
        a->force = force;
        a->distance = distance;
        a->kind = kind;
        a->additive = additive;
    }
}

void ParticleSystem_ApplyAttractors(const CParticleSystem& s, float px, float py, float* vx,
                                    float* vy, float* ox, float* oy) {
    for (int i = 0; i < s.attractors.count; ++i) {
        const CParticleAttractor& a = s.attractors.items[i];
        if (a.inUse == 0) continue;
        const float dx = a.x - px, dy = a.y - py;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d > a.distance || d == 0 || a.force == 0 || a.distance == 0) continue;
        float fx = a.force * dx / d, fy = a.force * dy / d;
        const float falloff = (a.distance - d) / a.distance;
        if (a.kind == 1) {
            fx *= falloff;
            fy *= falloff;
        } else if (a.kind == 2) {
            fx *= falloff * falloff;
            fy *= falloff * falloff;
        }
        if (a.additive) {
            *vx += fx;
            *vy += fy;
        } else {
            *ox += fx;
            *oy += fy;
        }
    }
}

// ---- destroyers

int ParticleDestroyer_Create(int system) {
    return CreatePart(system, &CParticleSystem::destroyers, kDestroyer);
}
void ParticleDestroyer_Destroy(int system, int index) {
    DestroyPart(system, &CParticleSystem::destroyers, index);
}
void ParticleDestroyer_DestroyAll(int system) {
    DestroyAllParts(system, &CParticleSystem::destroyers);
}
bool ParticleDestroyer_Exists(int system, int index) {
    return Part(system, &CParticleSystem::destroyers, index) != nullptr;
}
void ParticleDestroyer_Clear(int system, int index) {
    ClearPart(system, &CParticleSystem::destroyers, index, kDestroyer);
}
void ParticleDestroyer_Region(int system, int index, float xmin, float xmax, float ymin, float ymax,
                              int shape) {
    if (CParticleDestroyer* d = Part(system, &CParticleSystem::destroyers, index)) {
        SetRegion(d, xmin, xmax, ymin, ymax);
        d->shape = shape;
    }
}

void ParticleSystem_ApplyDestroyers(CParticleSystem& s) {
    for (int i = 0; i < s.destroyers.count && s.count > 0; ++i) {
        const CParticleDestroyer& d = s.destroyers.items[i];
        if (!Acts(d)) continue;
        for (int k = 0; k < s.count; ++k) {
            CParticle& p = s.particles[k];
            if (!Inside(p, d)) continue;
            const bool dies =
                d.shape == 0 ||
                (d.shape == 1 && Particle_InEllipse(p, d.xmin, d.xmax, d.ymin, d.ymax)) ||
                (d.shape == 2 && Particle_InDiamond(p, d.xmin, d.xmax, d.ymin, d.ymax));
            if (dies) p.inUse = 0;
        }
    }
    ParticleSystem_Compact(s);
}

// ---- deflectors

int ParticleDeflector_Create(int system) {
    return CreatePart(system, &CParticleSystem::deflectors, kDeflector);
}
void ParticleDeflector_Destroy(int system, int index) {
    DestroyPart(system, &CParticleSystem::deflectors, index);
}
void ParticleDeflector_DestroyAll(int system) {
    DestroyAllParts(system, &CParticleSystem::deflectors);
}
bool ParticleDeflector_Exists(int system, int index) {
    return Part(system, &CParticleSystem::deflectors, index) != nullptr;
}
void ParticleDeflector_Clear(int system, int index) {
    ClearPart(system, &CParticleSystem::deflectors, index, kDeflector);
}
void ParticleDeflector_Region(int system, int index, float xmin, float xmax, float ymin,
                              float ymax) {
    if (CParticleDeflector* d = Part(system, &CParticleSystem::deflectors, index))
        SetRegion(d, xmin, xmax, ymin, ymax);
}
void ParticleDeflector_Kind(int system, int index, int kind) {
    if (CParticleDeflector* d = Part(system, &CParticleSystem::deflectors, index)) d->kind = kind;
}
void ParticleDeflector_Friction(int system, int index, float friction) {
    if (CParticleDeflector* d = Part(system, &CParticleSystem::deflectors, index))
        d->friction = friction;
}

// No test of the side the particle came from: one still inside bounces again next step.
void ParticleSystem_ApplyDeflectors(CParticleSystem& s) {
    for (int i = 0; i < s.deflectors.count; ++i) {
        const CParticleDeflector& d = s.deflectors.items[i];
        if (!Acts(d)) continue;
        for (int k = 0; k < s.count; ++k) {
            CParticle& p = s.particles[k];
            if (!Inside(p, d)) continue;
            if (d.kind == 1) {
                p.direction = 180 - p.direction;
                if (p.direction < 0) p.direction += 360;
                p.x = p.xPrevious - (p.x - p.xPrevious);
            } else {
                p.direction = 360 - p.direction;
                p.y = p.yPrevious - (p.y - p.yPrevious);
            }
            p.speed -= d.friction;
            if (p.speed < 0) p.speed = 0;
        }
    }
}

// ---- changers

int ParticleChanger_Create(int system) {
    return CreatePart(system, &CParticleSystem::changers, kChanger);
}
void ParticleChanger_Destroy(int system, int index) {
    DestroyPart(system, &CParticleSystem::changers, index);
}
void ParticleChanger_DestroyAll(int system) {
    DestroyAllParts(system, &CParticleSystem::changers);
}
bool ParticleChanger_Exists(int system, int index) {
    return Part(system, &CParticleSystem::changers, index) != nullptr;
}
void ParticleChanger_Clear(int system, int index) {
    ClearPart(system, &CParticleSystem::changers, index, kChanger);
}
void ParticleChanger_Region(int system, int index, float xmin, float xmax, float ymin, float ymax,
                            int shape) {
    if (CParticleChanger* c = Part(system, &CParticleSystem::changers, index)) {
        SetRegion(c, xmin, xmax, ymin, ymax);
        c->shape = shape;
    }
}
void ParticleChanger_Types(int system, int index, int from, int to) {
    if (CParticleChanger* c = Part(system, &CParticleSystem::changers, index)) {
        c->typeFrom = from;
        c->typeTo = to;
    }
}
void ParticleChanger_Kind(int system, int index, int kind) {
    if (CParticleChanger* c = Part(system, &CParticleSystem::changers, index)) c->kind = kind;
}

void ParticleSystem_ApplyChangers(CParticleSystem& s) {
    for (int i = 0; i < s.changers.count; ++i) {
        const CParticleChanger& c = s.changers.items[i];
        if (!Acts(c)) continue;
        for (int k = 0; k < s.count; ++k) {
            CParticle& p = s.particles[k];
            if (!Inside(p, c)) continue;
            if (c.shape == 1 && !Particle_InEllipse(p, c.xmin, c.xmax, c.ymin, c.ymax)) continue;
            if (c.shape == 2 && !Particle_InDiamond(p, c.xmin, c.xmax, c.ymin, c.ymax)) continue;
            if (p.type != c.typeFrom) continue;
            // A type to that does not exist leaves the fresh particle zero-filled.
            CParticle fresh{};
            ParticleType_InitParticle(p.x, p.y, c.typeTo, &fresh);
            p.type = fresh.type;
            if (c.kind == 0) {
                const float x = p.x, y = p.y;
                p = fresh;
                p.x = p.xPrevious = x;
                p.y = p.yPrevious = y;
            } else if (c.kind == 1) {
                p.colour = fresh.colour;
                p.alpha = fresh.alpha;
                p.size = fresh.size;
                p.frame = fresh.frame;
                p.orientation = fresh.orientation;
            } else {
                p.speed = fresh.speed;
                p.direction = fresh.direction;
            }
        }
    }
}
