// The sprite table as the rest of the runner sees it: the pixel mask tests of instance
// collisions, the sprite facts and frame drawing of instances and of sprite fonts, and the
// start-up texture step.
#pragma once

class CObjectInstance;
class ICollisionMasks;
class IFontSprites;
class IInstanceSprites;
struct SSpritePlacement;

ICollisionMasks& Sprite_CollisionMasks();
IInstanceSprites& Sprite_InstanceSprites();
IFontSprites& Sprite_FontSprites();
// Where an instance puts its mask sprite (its mask, else its sprite) for a collision test.
SSpritePlacement Sprite_PlaceInstance(const CObjectInstance& instance);
// Installs the instance and font services (start-up, before the data is read); the run's
// wiring gives the mask tests to the room's collisions and the texture step to the loader.
void Sprite_InstallServices();
