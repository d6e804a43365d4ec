// The particle type table and its setters.
#include <cstddef>
#include <initializer_list>

#include "engine/particle/particle_internal.h"

namespace {

// Records are freed only with the table, so an index once handed out keeps naming one.
CParticleType** g_types = nullptr;
// Counts the slots, destroyed ones included; it falls only when the whole table is freed.
int g_typeCount = 0;

// Fields not named here are zero, among them inUse, speed and gravity amount. Copying this record
// therefore also marks the target as unused.
CParticleType DefaultType() {
    CParticleType t{};
    t.sprite = -1;
    t.animate = 1;
    t.sizeMin = t.sizeMax = 1;
    t.xscale = t.yscale = 1;
    t.lifeMin = t.lifeMax = 100;
    // Straight down on the screen, though without effect until a gravity amount is set.
    t.gravityDirection = 270;
    t.colours[0] = t.colours[1] = t.colours[2] = 0xFFFFFF;
    t.alphaStart = t.alphaMiddle = t.alphaEnd = 1;
    return t;
}

// Serves both as the source for resetting a record and as the answer for an index outside the
// table.
const CParticleType kDefaultType = DefaultType();

// The setters go through this, so writing to a destroyed or unknown type does nothing.
CParticleType* Live(int type) {
    if (type < 0 || type >= g_typeCount || g_types[type]->inUse != 1) return nullptr;
    return g_types[type];
}

}  // namespace

int ParticleType_Create() {
    int index = 0;
    while (index < g_typeCount && g_types[index]->inUse == 1)
        ++index;
    if (index == g_typeCount) {
        // Only the pointer array moves. Records stay where they are, so a reference to a type
        // remains valid while others are created.
        MEM_RESIZE(g_types, sizeof(CParticleType*) * static_cast<size_t>(g_typeCount + 1));
        g_types[index] = static_cast<CParticleType*>(MEM_ALLOC_CLEAR(sizeof(CParticleType)));
        ++g_typeCount;
    }
    // Set before the clear, which skips records that are not live.
    g_types[index]->inUse = 1;
    ParticleType_Clear(index);
    return index;
}

// The record stays in place with default values, so particles still carrying this type go on with
// those. Once the slot is reused, they follow the new type instead.
void ParticleType_Destroy(int type) {
    CParticleType* t = Live(type);
    if (!t) return;
    *t = kDefaultType;
    t->inUse = 0;
}

bool ParticleType_Exists(int type) {
    return Live(type) != nullptr;
}

void ParticleType_Clear(int type) {
    CParticleType* t = Live(type);
    if (!t) return;
    *t = kDefaultType;
    // The copied defaults carry inUse 0, so the mark has to be restored.
    t->inUse = 1;
}

void ParticleType_FreeAll() {
    for (int i = 0; i < g_typeCount; ++i)
        MemoryManager_Release(g_types[i]);
    MemoryManager_Release(g_types);
    g_types = nullptr;
    g_typeCount = 0;
}

// Unlike Live, this also returns destroyed records, since particles may outlive their type.
const CParticleType* ParticleType_Data(int type) {
    if (type < 0 || type >= g_typeCount) return nullptr;
    return g_types[type];
}

// Never fails, which lets the update passes use the result without a check.
const CParticleType& ParticleType_ForParticle(int type) {
    const CParticleType* t = ParticleType_Data(type);
    return t ? *t : kDefaultType;
}

void ParticleType_Shape(int type, int shape) {
    if (CParticleType* t = Live(type)) {
        t->shape = shape;
        // A sprite set earlier is dropped here, while ParticleType_Sprite leaves the shape stored.
        t->sprite = -1;
    }
}

void ParticleType_Sprite(int type, int sprite, bool animate, bool stretch, bool random) {
    if (CParticleType* t = Live(type)) {
        t->sprite = sprite;
        t->animate = animate;
        t->stretch = stretch;
        t->randomFrame = random;
    }
}

// The increase is read from the type at each update, so a change also reaches particles already
// alive.
void ParticleType_Size(int type, float min, float max, float increase, float wiggle) {
    if (CParticleType* t = Live(type)) {
        t->sizeMin = min;
        t->sizeMax = max;
        t->sizeIncrease = increase;
        t->sizeWiggle = wiggle;
    }
}

void ParticleType_Scale(int type, float xscale, float yscale) {
    if (CParticleType* t = Live(type)) {
        t->xscale = xscale;
        t->yscale = yscale;
    }
}

// Ageing compares against the particle's own lifetime, not these bounds.
void ParticleType_Life(int type, int min, int max) {
    if (CParticleType* t = Live(type)) {
        t->lifeMin = min;
        t->lifeMax = max;
    }
}

// A positive number spawns that many per particle and step; -5 spawns one with a chance of 1 in 5.
// The spawned type is not checked here but when the spawn happens, and it may be the type itself.
void ParticleType_Step(int type, int number, int spawned) {
    if (CParticleType* t = Live(type)) {
        t->stepNumber = number;
        t->stepType = spawned;
    }
}

// Read at the moment a particle reaches its lifetime, with the same meaning of negative numbers as
// for step spawning.
void ParticleType_Death(int type, int number, int spawned) {
    if (CParticleType* t = Live(type)) {
        t->deathNumber = number;
        t->deathType = spawned;
    }
}

void ParticleType_Speed(int type, float min, float max, float increase, float wiggle) {
    if (CParticleType* t = Live(type)) {
        t->speedMin = min;
        t->speedMax = max;
        t->speedIncrease = increase;
        t->speedWiggle = wiggle;
    }
}

// Degrees, counter-clockwise with 0 to the right. The increase adds up step by step, while the
// wiggle only swings around the current direction.
void ParticleType_Direction(int type, float min, float max, float increase, float wiggle) {
    if (CParticleType* t = Live(type)) {
        t->directionMin = min;
        t->directionMax = max;
        t->directionIncrease = increase;
        t->directionWiggle = wiggle;
    }
}

void ParticleType_Orientation(int type, float min, float max, float increase, float wiggle,
                              bool relative) {
    if (CParticleType* t = Live(type)) {
        t->orientationMin = min;
        t->orientationMax = max;
        t->orientationIncrease = increase;
        t->orientationWiggle = wiggle;
        t->orientationRelative = relative;
    }
}

// The pull is added to the velocity at each step, so it accumulates. An amount of 0 switches it
// off whatever the direction.
void ParticleType_Gravity(int type, float amount, float direction) {
    if (CParticleType* t = Live(type)) {
        t->gravityAmount = amount;
        t->gravityDirection = direction;
    }
}

namespace {

// A colour setter writes its kind and only the values it names.
void SetColours(int type, int kind, std::initializer_list<int> values) {
    CParticleType* t = Live(type);
    if (!t) return;
    // Slots beyond the given values keep what an earlier setter left, so the kind decides which of
    // them mean anything.
    t->colourKind = kind;
    size_t i = 0;
    for (int v : values)
        t->colours[i++] = v;
}

}  // namespace

void ParticleType_Colour1(int type, int c1) {
    SetColours(type, 0, {c1});
}
void ParticleType_Colour2(int type, int c1, int c2) {
    SetColours(type, 1, {c1, c2});
}
void ParticleType_Colour3(int type, int c1, int c2, int c3) {
    SetColours(type, 2, {c1, c2, c3});
}
// The ranges share their slots with the plain colours: rmin lies where the first colour of the
// other kinds does.
void ParticleType_ColourRGB(int type, int rmin, int rmax, int gmin, int gmax, int bmin, int bmax) {
    SetColours(type, 3, {rmin, rmax, gmin, gmax, bmin, bmax});
}
void ParticleType_ColourHSV(int type, int hmin, int hmax, int smin, int smax, int vmin, int vmax) {
    SetColours(type, 4, {hmin, hmax, smin, smax, vmin, vmax});
}
void ParticleType_ColourMix(int type, int c1, int c2) {
    SetColours(type, 5, {c1, c2});
}

void ParticleType_Alpha1(int type, float alpha) {
    ParticleType_Alpha3(type, alpha, alpha, alpha);
}
// The midpoint makes both halves of the life one straight ramp: from 1 to 0 the middle is 0.5, and
// a quarter of the way through alpha is 0.75.
void ParticleType_Alpha2(int type, float start, float end) {
    ParticleType_Alpha3(type, start, (start + end) / 2, end);
}
// Alpha is recomputed from these values at each update, so living particles follow a change.
void ParticleType_Alpha3(int type, float start, float middle, float end) {
    if (CParticleType* t = Live(type)) {
        t->alphaStart = start;
        t->alphaMiddle = middle;
        t->alphaEnd = end;
    }
}

void ParticleType_Blend(int type, bool additive) {
    if (CParticleType* t = Live(type)) t->additive = additive;
}
