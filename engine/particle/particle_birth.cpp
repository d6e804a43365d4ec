// How a type becomes a particle: the random range rule, the initial values in their fixed
// order of draws, and the colour rule over a particle's life.
#include <cmath>
#include <cstdint>

#include "engine/code/random.h"
#include "engine/code/value_rules.h"
#include "engine/graphics/device/colour.h"
#include "engine/particle/particle_internal.h"

namespace {

// Turns the ranges stored in a type into one particle's starting values, and works out a
// particle's colour both at birth and while it ages. The initial values pass through the range
// function one after another, and all of them draw from one shared generator, so adding, dropping
// or swapping a draw changes the random results that follow. The colour step reads the particle's
// type, age and lifetime, so those must be set before it runs.
constexpr float kSixth = 0.1666666716337204f;

float Unit() {
    return static_cast<float>(Random_Real(1));
}

// A bell-shaped x in [-3, 3) by rejection; each attempt draws two numbers.
float BellDraw() {
    for (;;) {
        // The chance to keep x is exp(-x*x/2): certain at 0, about 0.14 at 2. An attempt succeeds
        // about 42 times in 100, so the number of draws used varies from call to call.
        const float x = static_cast<float>((Random_Real(1) - 0.5) * 6);
        const float e = std::exp(-0.5f * x * x);
        const float u = Unit();
        if (u < e) return x;
    }
}

// A channel of an RGB or HSV range: whole numbers from min up to max, the ends read as
// unsigned, cut to the low byte.
uint32_t ChannelDraw(int32_t min, int32_t max) {
    // Equal ends take no draw, and only the low byte survives: 300 to 300 gives 300 & 0xFF = 44.
    const float value = Particle_RandomRange(static_cast<float>(static_cast<uint32_t>(min)),
                                             static_cast<float>(static_cast<uint32_t>(max)), 0);
    return static_cast<uint32_t>(Real_ToInt64(value)) & 0xFF;
}

}  // namespace

float Particle_RandomRange(float min, float max, int distribution) {
    const float range = max - min;
    // Equal or reversed ends use up no random number, so giving a type a single value instead of a
    // range shifts the draws after it. Written as a negation so that a range that is not a number
    // also returns min.
    if (!(range > 0)) return min;
    if (distribution != 1 && distribution != 2) return min + Unit() * range;
    float x = BellDraw();
    // Moves [-3, 3) onto [0, 1). For the range 10 to 20, x = 0 gives 10 + 3/6 * 10 = 15, the
    // middle.
    if (distribution == 1) return min + (x + 3) * kSixth * range;
    // Moving the negative half up by 6 puts the peak at both ends: x = 0.1 lands near min, while x
    // = -0.1 becomes 5.9 and lands near max.
    if (x < 0) x += 6;
    return min + x * kSixth * range;
}

void ParticleType_InitParticle(float x, float y, int type, CParticle* p) {
    if (!ParticleType_Exists(type)) return;
    const CParticleType& t = *ParticleType_Data(type);
    p->inUse = 1;
    p->type = type;
    p->x = p->xPrevious = x;
    p->y = p->yPrevious = y;
    p->speed = Particle_RandomRange(t.speedMin, t.speedMax, 0);
    p->direction = Particle_RandomRange(t.directionMin, t.directionMax, 0);
    p->orientation = Particle_RandomRange(t.orientationMin, t.orientationMax, 0);
    const float life =
        Particle_RandomRange(static_cast<float>(t.lifeMin), static_cast<float>(t.lifeMax), 0);
    p->lifetime = Real_ToInt32(life);
    p->age = 0;
    // Must follow lifetime and age: age 0 selects the birth colour. Its own draws, if any, fall
    // between those for life and size.
    Particle_ComputeColour(p);
    p->alpha = t.alphaStart;
    p->size = Particle_RandomRange(t.sizeMin, t.sizeMax, 0);
    p->frame = t.randomFrame ? static_cast<int32_t>(Random_IntBelow(10000)) : 0;
    p->wigglePhase = static_cast<int32_t>(Random_IntBelow(100000));
}

void Particle_ComputeColour(CParticle* p) {
    const CParticleType& t = ParticleType_ForParticle(p->type);
    const auto c = [&t](int i) { return static_cast<uint32_t>(t.colours[i]); };
    // Kinds 3, 4 and 5 keep their birth colour here, since working it out again would draw new
    // random numbers and make the particle flicker.
    if (p->age > 0 && p->lifetime > 0) {
        if (t.colourKind == 1) {
            float f = static_cast<float>(p->age) / static_cast<float>(p->lifetime);
            if (f > 1) f = 1;
            p->colour = Colour_Merge(c(0), c(1), f);
        } else if (t.colourKind == 2) {
            // Runs from 0 to 2 over the life. With lifetime 20, age 5 gives 0.5, halfway from the
            // first colour to the second, and age 15 gives 1.5, halfway from the second to the
            // third.
            const float f = 2.0f * static_cast<float>(p->age) / static_cast<float>(p->lifetime);
            if (f > 2)
                p->colour = Colour_Merge(c(1), c(2), 1);
            else if (f >= 1)
                p->colour = Colour_Merge(c(1), c(2), f - 1);
            else
                p->colour = Colour_Merge(c(0), c(1), f);
        }
        return;
    }
    switch (t.colourKind) {
        case 0:
        case 1:
        case 2:
            p->colour = c(0);
            break;
        case 3:
        case 4: {
            // Three separate draws, in channel order.
            const uint32_t first = ChannelDraw(t.colours[0], t.colours[1]);
            const uint32_t second = ChannelDraw(t.colours[2], t.colours[3]);
            const uint32_t third = ChannelDraw(t.colours[4], t.colours[5]);
            if (t.colourKind == 3) {
                p->colour = first | second << 8 | third << 16;
            } else {
                SHSVTriple hsv;
                Colour_HSVTripleFromArgs(&hsv, static_cast<int>(third), static_cast<int>(second),
                                         static_cast<int>(first));
                p->colour = Colour_FromHSV(hsv);
            }
            break;
        }
        case 5:
            p->colour = Colour_Merge(c(0), c(1), Unit());
            break;
        default:
            break;
    }
}
