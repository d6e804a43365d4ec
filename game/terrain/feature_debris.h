// Debris the level features leave: pieces jittered about a block's centre or scattered over
// its cell, and the three-piece rubble burst.
#pragma once

class CObjectInstance;

// The clean flags: the block's own `cleanDeath` or the game clearing solids itself.
bool Terrain_CleanRemoval(CObjectInstance* self);

// Creates `object` at the caller's centre moved by up to 8 px each way (rand(0, 8) - rand(0, 8),
// the y numbers drawn first); answers the new instance's id.
double Terrain_CreateJittered(CObjectInstance* self, CObjectInstance* other, int object);

// Creates `count` of `object` at (x + rand(0, 16), y + rand(0, 16)), y drawn first.
void Terrain_CreateScattered(CObjectInstance* self, CObjectInstance* other, int object, int count);

// One oRubble and then two oRubbleSmall, each jittered; the sprites are set unless negative.
void Terrain_RubbleBurst(CObjectInstance* self, CObjectInstance* other, int bigSprite,
                         int smallSprite);

// The tan burst of the altars, signs and graves.
void Terrain_TanRubble(CObjectInstance* self, CObjectInstance* other);
