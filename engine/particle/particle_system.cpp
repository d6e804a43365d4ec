// The particle system table, particle creation and the passes of one update step.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/base/profile_markers.h"
#include "engine/code/random.h"
#include "engine/code/value_rules.h"
#include "engine/particle/particle_internal.h"
#include "engine/platform/console_log.h"

namespace {

// Keeps a table of particle systems addressed by index, fills them with particles and advances
// them one step at a time. The table holds pointers to separately allocated records, so a record
// keeps its address while the table grows, whereas a system's particle array can move whenever it
// grows. Lookups go through ParticleSystem_Data, which yields null for an index without a live
// system. An update ages and spawns first, then moves, applies the system's parts, refreshes the
// appearance and runs the emitter streams last. Destroyed slots stay in the table for reuse until
// everything is freed.
CParticleSystem** g_systems = nullptr;
int g_systemCount = 0;
// Each ageing pass of one system starts with this many spawns. Particles created directly do not
// count against it.
int64_t g_spawnLimit = kParticleDefaultSpawnLimit;

// The particle array is one managed block, so a system holds at most what one block can.
constexpr int64_t kMostParticles =
    static_cast<int64_t>(kMemoryMaxBlockSize / sizeof(CParticle)) - 1;

// Leaves inUse and the owned arrays alone, so a cleared system stays live under the same index.
void ResetSettings(CParticleSystem& s) {
    s.oldToNew = 1;
    s.depth = 0;
    s.x = s.y = 0;
    s.automaticUpdate = 1;
    s.automaticDraw = 1;
}

// Capacity has to drop to zero together with the pointer, because Create decides by it whether
// there is memory to write to.
void FreeParticles(CParticleSystem& s) {
    MemoryManager_Release(s.particles);
    s.particles = nullptr;
    s.capacity = 0;
    s.count = 0;
}

void FreeEverything(CParticleSystem& s) {
    FreeParticles(s);
    ParticleEmitter_FreeAll(s);
    ParticleParts_FreeAll(s);
}

// Room for `wanted` particles; false when that is more than one system may hold.
bool Reserve(CParticleSystem& s, int64_t wanted) {
    // Tested before the multiplication and the narrowing to 32 bits, so neither sees an oversized
    // count. A refusal leaves the system unchanged.
    if (wanted > kMostParticles) return false;
    if (wanted > s.capacity) {
        MEM_RESIZE(s.particles, sizeof(CParticle) * static_cast<size_t>(wanted));
        s.capacity = static_cast<int32_t>(wanted);
    }
    return true;
}

// Appends particles one by one, each filled before the next draws its values; the colour
// variant overwrites the colour after the colour rule has drawn.
void Create(int system, float x, float y, int type, int number, const int* colour) {
    CParticleSystem* s = ParticleSystem_Data(system);
    if (!s) {
        RunnerConsole().Output("part_particles_create :: particle system does not exist!\n");
        return;
    }
    // The type is checked only at creation. Later passes look it up through
    // ParticleType_ForParticle, which also copes with a type destroyed meanwhile.
    if (!ParticleType_Exists(type)) {
        RunnerConsole().Output("part_particles_create :: particle type does not exist!\n");
        return;
    }
    for (int i = 0; i < number; ++i) {
        // Grows in steps of 100: 250 particles in an empty system take the capacity to 100, 200
        // and 300. If a step is refused, the particles made so far remain.
        if (s->count >= s->capacity && !Reserve(*s, int64_t{s->capacity} + 100)) return;
        CParticle* p = &s->particles[s->count++];
        *p = CParticle{};
        ParticleType_InitParticle(x, y, type, p);
        if (colour) p->colour = static_cast<uint32_t>(*colour);
    }
}

// A type's death or step spawn: n particles, or for negative n one with a chance of 1 in -n.
// The pass's budget bounds what chains of spawning can add.
void Spawn(int system, float x, float y, int type, int number, int64_t* budget) {
    if (number == 0) return;
    if (number < 0) {
        // For number -4 the product runs from 0 to 4 and only an integer result of 0 spawns.
        // Converting to double before negating keeps the lowest int from overflowing.
        const double chance = Random_Real(1) * -static_cast<double>(number);
        if (Real_ToInt64(chance) != 0) return;
        number = 1;
    }
    if (*budget <= 0) return;
    // With 30 left in the budget and 50 wanted, 30 are spawned and the budget is used up. It is
    // charged before Create runs, so a creation that is refused still counts.
    const int allowed = static_cast<int>(std::min<int64_t>(number, *budget));
    *budget -= allowed;
    Create(system, x, y, type, allowed, nullptr);
}

// The system must exist, since the record is used without a null check. Dead particles are only
// marked during the loop and removed at its end, so indices stay stable while spawning appends.
void AgeParticles(int system) {
    int64_t budget = g_spawnLimit;
    CParticleSystem* s = ParticleSystem_Data(system);
    // The count is read afresh: particles spawned in this pass are aged in it too.
    for (int i = 0; i < s->count; ++i) {
        CParticle& p = s->particles[i];
        ++p.age;
        const CParticleType& t = ParticleType_ForParticle(p.type);
        // Copied because Spawn may move the array and leave p dangling; p must not be touched
        // after either call below.
        const float x = p.x, y = p.y;
        // A particle with lifetime 100 dies when its age reaches 100, and in that step it makes
        // its death spawn but no step spawn.
        if (p.age >= p.lifetime) {
            p.inUse = 0;
            Spawn(system, x, y, t.deathType, t.deathNumber, &budget);
        } else {
            Spawn(system, x, y, t.stepType, t.stepNumber, &budget);
        }
    }
    ParticleSystem_Compact(*s);
}

// The triangle wave of period n: -1 at 0, +1 at n / 2, back to -1.
float Wave(int64_t k, int n) {
    // Expects k of at least 0 and n above 0. With n = 20, k = 5 gives 0, k = 10 gives 1 and k = 15
    // gives 0 again.
    const float r = static_cast<float>(k % n);
    float m = r / (static_cast<float>(n) / 4);
    if (m > 2) m = 4 - m;
    return m - 1;
}

// Turns a velocity back into direction and speed. Screen y grows downward while angles run
// counter-clockwise, so (1, 1) becomes 315 degrees and (0, -1) becomes 90.
void VectorToDirection(float vx, float vy, CParticle& p) {
    float direction = p.direction;
    if (vx != 0) {
        const float t = std::atan2(vy, vx) * 180.0f / kParticlePi;
        direction = t <= 0 ? -t : 360.0f - t;
    } else if (vy > 0) {
        direction = 270;
    } else if (vy < 0) {
        direction = 90;
    }
    // With no motion at all the direction is kept.
    p.direction = direction - std::floor(direction / 360.0f) * 360.0f;
    p.speed = std::sqrt(vx * vx + vy * vy);
}

void MoveParticles(CParticleSystem& s) {
    const bool attractors = s.attractors.count > 0;
    for (int i = 0; i < s.count; ++i) {
        CParticle& p = s.particles[i];
        const CParticleType& t = ParticleType_ForParticle(p.type);
        p.xPrevious = p.x;
        p.yPrevious = p.y;
        // A negative increase slows the particle to a standstill but cannot make it run backwards.
        p.speed = std::max(p.speed + t.speedIncrease, 0.0f);
        p.direction += t.directionIncrease;
        p.orientation += t.orientationIncrease;
        float ox = 0, oy = 0;
        // Without gravity or attractors the conversion to a vector and back is skipped, and the
        // direction is then not wrapped into 0 to 360.
        if (t.gravityAmount != 0 || attractors) {
            const float d = p.direction * kParticlePi / 180.0f;
            float vx = p.speed * std::cos(d), vy = -p.speed * std::sin(d);
            if (t.gravityAmount != 0) {
                const float g = t.gravityDirection * kParticlePi / 180.0f;
                vx += t.gravityAmount * std::cos(g);
                vy -= t.gravityAmount * std::sin(g);
            }
            // Changes to vx and vy are stored back as direction and speed and so persist, while ox
            // and oy shift the position in this step only.
            ParticleSystem_ApplyAttractors(s, p.x, p.y, &vx, &vy, &ox, &oy);
            VectorToDirection(vx, vy, p);
        }
        const int64_t phase = p.wigglePhase, age = p.age;
        // The wiggle bends this step's displacement without being stored, so it does not build up.
        // Speed 5 with wiggle 2 swings between 3 and 7 over 20 steps. The phase shifts particles
        // of equal age against each other.
        const float v = p.speed + t.speedWiggle * Wave(age + 4 * phase, 20);
        const float d =
            (p.direction + t.directionWiggle * Wave(age + 3 * phase, 24)) * kParticlePi / 180.0f;
        p.x += v * std::cos(d) + ox;
        p.y += -v * std::sin(d) + oy;
    }
}

// Blends in two halves of the life. With lifetime 100, age 25 gives f = 0.5, midway between start
// and middle, and age 75 gives 1.5, midway between middle and end. The first test also prevents a
// division by zero.
float AlphaOverLife(const CParticle& p, const CParticleType& t) {
    if (p.lifetime < 1) return t.alphaMiddle;
    const float f = 2.0f * static_cast<float>(p.age) / static_cast<float>(p.lifetime);
    if (f < 1) return (1 - f) * t.alphaStart + f * t.alphaMiddle;
    return (2 - f) * t.alphaMiddle + (f - 1) * t.alphaEnd;
}

void UpdateAppearance(CParticleSystem& s) {
    for (int i = 0; i < s.count; ++i) {
        CParticle& p = s.particles[i];
        const CParticleType& t = ParticleType_ForParticle(p.type);
        p.size = std::max(p.size + t.sizeIncrease, 0.0f);
        Particle_ComputeColour(&p);
        p.alpha = AlphaOverLife(p, t);
    }
}

}  // namespace

int ParticleSystem_Create() {
    int index = 0;
    // The first free slot is taken, so the index of a destroyed system can later name a new one.
    while (index < g_systemCount && g_systems[index]->inUse != 0)
        ++index;
    if (index == g_systemCount) {
        MEM_RESIZE(g_systems, sizeof(CParticleSystem*) * static_cast<size_t>(g_systemCount + 1));
        g_systems[index] = static_cast<CParticleSystem*>(MEM_ALLOC_CLEAR(sizeof(CParticleSystem)));
        ++g_systemCount;
    }
    // Must be set before the clear, which finds the record through ParticleSystem_Data and would
    // otherwise do nothing.
    g_systems[index]->inUse = 1;
    ParticleSystem_Clear(index);
    return index;
}

CParticleSystem* ParticleSystem_Data(int system) {
    if (system < 0 || system >= g_systemCount || g_systems[system]->inUse != 1) return nullptr;
    return g_systems[system];
}

void ParticleSystem_Destroy(int system) {
    if (CParticleSystem* s = ParticleSystem_Data(system)) {
        // Clearing comes first because it no longer reaches the record once inUse is 0.
        ParticleSystem_Clear(system);
        s->inUse = 0;
    }
}

bool ParticleSystem_Exists(int system) {
    return ParticleSystem_Data(system) != nullptr;
}

void ParticleSystem_Clear(int system) {
    if (CParticleSystem* s = ParticleSystem_Data(system)) {
        FreeEverything(*s);
        ResetSettings(*s);
    }
}

void ParticleSystem_FreeAll() {
    for (int i = 0; i < g_systemCount; ++i) {
        ParticleSystem_Destroy(i);
        // Destroy passes over slots that are not live, so the contents are released here for each
        // record before the record itself goes.
        FreeEverything(*g_systems[i]);
        MemoryManager_Release(g_systems[i]);
    }
    MemoryManager_Release(g_systems);
    g_systems = nullptr;
    g_systemCount = 0;
}

// Like the setters below, this silently ignores an index without a live system.
void ParticleSystem_DrawOrder(int system, bool oldToNew) {
    if (CParticleSystem* s = ParticleSystem_Data(system)) s->oldToNew = oldToNew;
}

void ParticleSystem_Depth(int system, float depth) {
    if (CParticleSystem* s = ParticleSystem_Data(system)) s->depth = depth;
}

void ParticleSystem_Position(int system, float x, float y) {
    if (CParticleSystem* s = ParticleSystem_Data(system)) {
        s->x = x;
        s->y = y;
    }
}

// Affects only ParticleSystem_UpdateAll; a direct call of ParticleSystem_Update still advances the
// system.
void ParticleSystem_AutomaticUpdate(int system, bool on) {
    if (CParticleSystem* s = ParticleSystem_Data(system)) s->automaticUpdate = on;
}

void ParticleSystem_AutomaticDraw(int system, bool on) {
    if (CParticleSystem* s = ParticleSystem_Data(system)) s->automaticDraw = on;
}

void ParticleSystem_CreateParticles(int system, float x, float y, int type, int number) {
    Create(system, x, y, type, number, nullptr);
}

void ParticleSystem_CreateParticlesColour(int system, float x, float y, int type, int colour,
                                          int number) {
    Create(system, x, y, type, number, &colour);
}

// Emitters, other parts and settings survive, unlike with ParticleSystem_Clear.
void ParticleSystem_ClearParticles(int system) {
    if (CParticleSystem* s = ParticleSystem_Data(system)) FreeParticles(*s);
}

int ParticleSystem_ParticleCount(int system) {
    const CParticleSystem* s = ParticleSystem_Data(system);
    return s ? s->count : 0;
}

// Creates nothing, but spares Create its repeated growth: with 50 particles and capacity 100, a
// burst of 500 grows once to 550 instead of five times.
bool ParticleSystem_ReserveForBurst(int system, int64_t number) {
    CParticleSystem* s = ParticleSystem_Data(system);
    if (!s) return false;
    const int64_t wanted = int64_t{s->count} + number;
    return wanted < s->capacity || Reserve(*s, wanted);
}

// Survivors keep their relative order and slide down in place, which works because kept never
// passes i. The capacity is not reduced.
void ParticleSystem_Compact(CParticleSystem& s) {
    int kept = 0;
    for (int i = 0; i < s.count; ++i)
        if (s.particles[i].inUse == 1) s.particles[kept++] = s.particles[i];
    s.count = kept;
}

void ParticleSystem_Update(int system) {
    if (!ParticleSystem_Exists(system)) return;
    AgeParticles(system);
    // Spawning may have moved the array: the record is taken again.
    CParticleSystem& s = *ParticleSystem_Data(system);
    MoveParticles(s);
    if (s.deflectors.count > 0) ParticleSystem_ApplyDeflectors(s);
    if (s.changers.count > 0) ParticleSystem_ApplyChangers(s);
    if (s.destroyers.count > 0) ParticleSystem_ApplyDestroyers(s);
    UpdateAppearance(s);
    // Run last, so particles the streams add are first aged and moved in the next step.
    ParticleEmitter_RunStreams(system);
}

void ParticleSystem_UpdateAll() {
    const SProfileSection profile(kSectionParticleUpdateAll);
    // The count is read afresh after each system.
    for (int i = 0; i < g_systemCount; ++i)
        if (g_systems[i]->inUse == 1 && g_systems[i]->automaticUpdate == 1)
            ParticleSystem_Update(i);
}

void Particle_SetSpawnLimit(int64_t limit) {
    // A negative limit becomes 0, which stops step and death spawning but not direct creation.
    g_spawnLimit = std::max<int64_t>(limit, 0);
}

int64_t Particle_SpawnLimit() {
    return g_spawnLimit;
}

// Counts destroyed slots too, so a caller walking the indices has to test each with
// ParticleSystem_Exists.
int ParticleSystem_SlotCount() {
    return g_systemCount;
}
