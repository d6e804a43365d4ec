// The twelve built-in effects: two systems (below and above the instances), 35 types made on
// first use, and builders that set their types and burst particles, timed to the room speed.
#include <cstdint>

#include "engine/base/game_loop_state.h"
#include "engine/code/random.h"
#include "engine/code/value_rules.h"
#include "engine/particle/particle_internal.h"
#include "engine/room/room_data.h"
#include "engine/room/room_switch.h"

namespace {

// Sets up particle types for a requested effect and bursts its particles into one of two shared
// systems. Each request first makes sure the systems and types exist, then packs place, size,
// colour and time factor into one record and hands it to the builder for its kind. Builders set
// their types again on every call before bursting, because the time factor may have changed.
// Properties a builder leaves alone keep what the type had at creation, which is why kinds with
// different needs use separate types.
enum EShape : int {
    kLine = 3,
    kStar = 4,
    kRing = 6,
    kFlare = 8,
    kSpark = 9,
    kExplosion = 10,
    kSnow = 13,
};

// Where each effect's types start in the block of 35: explosion 6, ten kinds of 3, rain, snow.
constexpr int kFirstOfKind[12] = {0, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 34};
// Kind 0 takes 6, kinds 1 to 9 take 3 each, and kinds 10 and 11 take one each: 6 + 27 + 2 = 35. An
// offset past a kind's share would reach into the types of the next kind.
constexpr int kEffectTypes = 35;

// -1 names no slot, so the existence check fails and the first effect creates both systems.
int g_below = -1, g_above = -1;
bool g_typesMade = false;
// Made one after another, but free slots are reused first, so they need not be adjacent.
int g_types[kEffectTypes] = {};

struct SEffect {
    int system;
    float x, y;
    int size;  // 0 small, 1 medium, 2 large
    int colour;
    // Speeds are multiplied by it and lifetimes divided. At 0.5 a speed of 4 over 20 steps becomes
    // 2 over 40, covering the same distance.
    float e;  // the time factor
    // Lifetimes are divided by the time factor and taken to the nearest whole number.
    int N(float steps) const { return Real_RoundToInt32(steps / e); }
    // The offset is normally the size: Type(9, 2) is entry 30 + 2 = 32.
    int Type(int kind, int offset = 0) const { return g_types[kFirstOfKind[kind] + offset]; }
    // Three values by size.
    float By(float small, float medium, float large) const {
        return size == 0 ? small : size == 2 ? large : medium;
    }
    // The literals in a call choose the overload, so all three must be of one kind; mixing whole
    // numbers and floats is ambiguous and does not compile.
    int By(int small, int medium, int large) const {
        return size == 0 ? small : size == 2 ? large : medium;
    }
    void Burst(int type, int number) const {
        ParticleSystem_CreateParticlesColour(system, x, y, type, colour, number);
    }
};

void Explosion(const SEffect& f) {
    // Types go in pairs by size: small uses 0 and 1, medium 2 and 3, large 4 and 5.
    const int burst = f.Type(0, 2 * f.size), core = burst + 1;
    const float e = f.e;
    ParticleType_Shape(burst, kExplosion);
    const float size = f.By(0.1f, 0.3f, 0.4f);
    ParticleType_Size(burst, size, size, f.By(0.05f, 0.1f, 0.2f) * e, 0);
    ParticleType_Orientation(burst, 0, 360, 0, 0, false);
    ParticleType_Direction(burst, 0, 360, 0, 0);
    const float speed = f.By(2.0f, 4.0f, 7.0f) * e;
    // The burst slows but dies while still moving: at time factor 1 a small one starts at 2 and
    // loses at most 15 * 0.1 = 1.5.
    ParticleType_Speed(burst, speed, speed, f.By(-0.1f, -0.18f, -0.2f) * e, 0);
    ParticleType_Alpha2(burst, 0.6f, 0);
    ParticleType_Life(burst, f.N(f.By(10.0f, 12.0f, 15.0f)), f.N(f.By(15.0f, 17.0f, 20.0f)));
    f.Burst(burst, 20);

    ParticleType_Shape(core, kExplosion);
    ParticleType_Size(core, size, size, f.By(0.1f, 0.2f, 0.4f) * e, 0);
    ParticleType_Orientation(core, 0, 360, 0, 0, false);
    ParticleType_Alpha2(core, 0.8f, 0);
    // Equal to the upper end of the burst's life, so the core lasts until the burst is over.
    const int life = f.N(f.By(15.0f, 17.0f, 20.0f));
    ParticleType_Life(core, life, life);
    // The core is a single particle in colour 0, black, whatever colour the effect was given.
    ParticleSystem_CreateParticlesColour(f.system, f.x, f.y, core, 0, 1);
}

void RingOrEllipse(const SEffect& f, int kind) {
    const int t = f.Type(kind, f.size);
    ParticleType_Shape(t, kRing);
    ParticleType_Alpha2(t, 1, 0);
    // The size starts at 0, so growth alone makes the shape visible: over 12 steps a small ring
    // reaches 12 * 0.15 = 1.8.
    const float increase = kind == 1 ? f.By(0.15f, 0.25f, 0.4f) : f.By(0.2f, 0.35f, 0.6f);
    ParticleType_Size(t, 0, 0, increase * f.e, 0);
    if (kind == 2) ParticleType_Scale(t, 1, 0.5f);
    ParticleType_Life(t, f.N(f.By(10.0f, 13.0f, 18.0f)), f.N(f.By(12.0f, 15.0f, 20.0f)));
    f.Burst(t, 1);
}

void Firework(const SEffect& f) {
    const int t = f.Type(3, f.size);
    ParticleType_Shape(t, kFlare);
    ParticleType_Size(t, 0.1f, 0.2f, 0, 0);
    ParticleType_Direction(t, 0, 360, 0, 0);
    ParticleType_Alpha2(t, 1, 0.4f);
    ParticleType_Speed(t, 0.5f * f.e, f.By(3.0f, 6.0f, 8.0f) * f.e, 0, 0);
    ParticleType_Life(t, f.N(f.By(15.0f, 20.0f, 30.0f)), f.N(f.By(25.0f, 30.0f, 40.0f)));
    // Direction 270 points down the screen, so the sparks spread evenly and then sink.
    ParticleType_Gravity(t, f.By(0.1f, 0.15f, 0.17f) * f.e, 270);
    f.Burst(t, f.By(75, 150, 250));
}

// Each puff at a random point of a square of side S around the position: dy drawn first.
void Smoke(const SEffect& f, bool up) {
    // Rising smoke has its own types, so the direction and speed set below never reach the types
    // of the still kind.
    const int t = f.Type(up ? 5 : 4, f.size);
    ParticleType_Shape(t, kExplosion);
    ParticleType_Size(t, f.By(0.2f, 0.4f, 0.4f), f.By(0.4f, 0.7f, 1.0f), -0.01f * f.e, 0);
    ParticleType_Alpha2(t, 0.4f, 0);
    const int life = f.N(f.By(25.0f, 30.0f, 50.0f));
    ParticleType_Life(t, life, life);
    if (up) {
        ParticleType_Direction(t, 90, 90, 0, 0);
        ParticleType_Speed(t, f.By(3.0f, 5.0f, 6.0f) * f.e, f.By(4.0f, 6.0f, 7.0f) * f.e, 0, 0);
    }
    const int side = f.By(10, 30, 60), count = f.By(6, 11, 16);
    for (int i = 0; i < count; ++i) {
        const auto dy = static_cast<float>(Random_IntBelow(side));
        const auto dx = static_cast<float>(Random_IntBelow(side));
        // Centres the square on the position: with side 10 the offsets run from -5 to 4.
        const float half = static_cast<float>(side) / 2;
        ParticleSystem_CreateParticlesColour(f.system, f.x - half + dx, f.y - half + dy, t,
                                             f.colour, 1);
    }
}

void StarSparkFlare(const SEffect& f, int kind) {
    const int t = f.Type(kind, f.size);
    ParticleType_Shape(t, kind == 6 ? kStar : kind == 7 ? kSpark : kFlare);
    ParticleType_Orientation(t, 0, 360, 0, 0, false);
    const float size = f.By(0.4f, 0.75f, 1.2f);
    // The shrinking uses up the size just as life ends: 0.4 = 20 * 0.02, 0.75 = 25 * 0.03 and 1.2
    // = 30 * 0.04. Change size, rate and life together, or the shape pops out early or reaches
    // zero too soon.
    ParticleType_Size(t, size, size, f.By(-0.02f, -0.03f, -0.04f) * f.e, 0);
    const int life = f.N(f.By(20.0f, 25.0f, 30.0f));
    ParticleType_Life(t, life, life);
    f.Burst(t, 1);
}

void Cloud(const SEffect& f) {
    const int t = f.Type(9, f.size);
    ParticleType_Shape(t, kExplosion);
    const float size = f.By(2.0f, 4.0f, 8.0f);
    ParticleType_Size(t, size, size, 0, 0);
    ParticleType_Scale(t, 1, 0.5f);
    // Fades in from nothing to 0.3 at mid-life and out again, so the cloud neither appears nor
    // vanishes abruptly.
    ParticleType_Alpha3(t, 0, 0.3f, 0);
    const int life = f.N(100);
    ParticleType_Life(t, life, life);
    f.Burst(t, 1);
}

// Rain and snow start just above the room, anywhere across 1.2 times its width: y first.
void Weather(const SEffect& f, bool snow) {
    const CRoomData* room = Room_Current();
    // Without a current room both measures are 0, which also makes the lifetime 0.
    const float width = room ? static_cast<float>(room->width) : 0;
    const float height = room ? static_cast<float>(room->height) : 0;
    const int t = f.Type(snow ? 11 : 10);
    if (snow) {
        ParticleType_Shape(t, kSnow);
        ParticleType_Size(t, 0.1f, 0.25f, 0, 0);
        ParticleType_Alpha1(t, 0.6f);
        ParticleType_Orientation(t, 0, 360, 0, 0, false);
        ParticleType_Speed(t, 2.5f * f.e, 3.0f * f.e, 0, 0);
        ParticleType_Direction(t, 240, 300, 0, 20);
    } else {
        ParticleType_Shape(t, kLine);
        ParticleType_Size(t, 0.2f, 0.3f, 0, 0);
        // Relative to the direction of travel, so the line lies along the path of the drop.
        ParticleType_Orientation(t, 0, 0, 0, 0, true);
        ParticleType_Speed(t, 7.0f * f.e, 7.0f * f.e, 0, 0);
        ParticleType_Direction(t, 260, 260, 0, 0);
        ParticleType_Alpha1(t, 0.4f);
    }
    // Long enough to cross the room: with height 480 and time factor 1, rain lives 96 steps and at
    // 7 a step travels 672. A change of speed needs a matching change here.
    const int life = f.N(height * (snow ? 0.5f : 0.2f));
    ParticleType_Life(t, life, life);
    const int count = snow ? f.By(1, 3, 7) : f.By(2, 5, 9);
    for (int i = 0; i < count; ++i) {
        // From -30 up to -10, above the top edge.
        const float y = static_cast<float>(Random_Real(20)) - 30;
        // For a width of 640 this spans 0 to 768. Rain drifts left as it falls, so the extra width
        // on the right keeps that side filled; snow drifts both ways and is shifted to -60 to 708.
        float x = static_cast<float>(Random_Real(1) * 1.2 * width);
        if (snow) x -= 60;
        ParticleSystem_CreateParticlesColour(f.system, x, y, t, f.colour, 1);
    }
}

void EnsureSystems() {
    // Checked on every effect, so a system destroyed in the meantime is replaced, and its depth is
    // set again.
    if (!ParticleSystem_Exists(g_below)) {
        g_below = ParticleSystem_Create();
        // The depth walk goes from high to low, so the system at 100000 is drawn early and lies
        // underneath, and the one at -100000 comes late and lies on top.
        ParticleSystem_Depth(g_below, 100000);
    }
    if (!ParticleSystem_Exists(g_above)) {
        g_above = ParticleSystem_Create();
        ParticleSystem_Depth(g_above, -100000);
    }
    if (g_typesMade) return;
    g_typesMade = true;
    for (int& type : g_types)
        type = ParticleType_Create();
}

}  // namespace

float Effect_TimeScale() {
    const CRoomData* room = Room_Current();
    const float rs = room ? static_cast<float>(room->speed) : 0;
    const float fps = static_cast<float>(g_GameLoop.fps);
    // While the measured rate keeps close to the room speed, the room speed decides: 60 at 55 fps
    // gives 30/60 = 0.5. When it lags by a fifth or more, the measured rate does: 60 at 40 fps
    // gives 30/40 = 0.75. With either at 30 or below the factor is 1.
    if (rs > 30 && fps > 30) return rs / fps < 1.2f ? 30 / rs : 30 / fps;
    return 1;
}

void Effect_Create(bool below, int kind, float x, float y, int size, int colour) {
    EnsureSystems();
    // Sizes other than 0 and 2 become 1, which keeps the type offsets within a kind's share.
    const SEffect f{below ? g_below : g_above,         x,      y,
                    size == 0 ? 0 : size == 2 ? 2 : 1, colour, Effect_TimeScale()};
    switch (kind) {
        case 0:
            return Explosion(f);
        case 1:
        case 2:
            return RingOrEllipse(f, kind);
        case 3:
            return Firework(f);
        case 4:
        case 5:
            return Smoke(f, kind == 5);
        case 6:
        case 7:
        case 8:
            return StarSparkFlare(f, kind);
        case 9:
            return Cloud(f);
        case 10:
        case 11:
            return Weather(f, kind == 11);
        // An unknown kind bursts nothing, though the systems and types have been made by then.
        default:
            return;
    }
}

// Removes the particles but keeps systems and types for the next effect. Before the first effect
// both indices are -1 and nothing happens.
void Effect_Clear() {
    ParticleSystem_ClearParticles(g_below);
    ParticleSystem_ClearParticles(g_above);
}

int Effect_BelowSystem() {
    return g_below;
}

int Effect_AboveSystem() {
    return g_above;
}

// Only forgets the indices and destroys nothing. It belongs with emptying the tables; otherwise
// the old systems and types stay in use while the next effect makes new ones.
void Effect_Reset() {
    g_below = g_above = -1;
    g_typesMade = false;
}
