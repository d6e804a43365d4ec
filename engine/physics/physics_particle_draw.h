// Drawing the physics particles as textured quads of one sprite frame.
#pragma once

#include <cstdint>

class CPhysicsWorld;

struct SParticleDrawStyle {
    uint32_t typeMask = 0;
    int32_t category = 0;
    // The extended form: scaled and turned quads in one colour (0xBBGGRR) and alpha.
    bool extended = false;
    float xscale = 1.0f, yscale = 1.0f;
    float angle = 0.0f;  // radians, counter-clockwise on screen
    uint32_t colour = 0xffffff;
    double alpha = 1.0;
};

// A particle is drawn when its flags are 0 or meet the type mask, and the category is 0 or
// its own. A sprite without the frame, or whose texture is gone, draws nothing.
void Physics_DrawParticles(const CPhysicsWorld& world, const SParticleDrawStyle& style,
                           int32_t sprite, int32_t subimage);
