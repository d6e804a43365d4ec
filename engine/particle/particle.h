// The particle engine: particle types, particle systems with their emitters, attractors,
// destroyers, deflectors and changers, the update step, drawing with the depth walk, and the
// built-in effects. Every index names a slot of a table; a bad index does nothing (queries
// answer false, creators -1). All randomness comes from the engine's one generator.
#pragma once

#include <cstdint>

#include "engine/particle/particle_records.h"

struct SRunnerHooks;

// ---- start-up and shut-down
void Particle_Init();          // empties both tables
void Particle_InitTextures();  // the 14 shape textures from built-in images 1 to 14
void Particle_Free();          // every system, type and texture
void Particle_FreeTextures();  // before the device goes
// Start-up, the update once per step after End Step, and shut-down.
void Particle_InstallRunnerHooks(SRunnerHooks& hooks);

// ---- types
int ParticleType_Create();
void ParticleType_Destroy(int type);
bool ParticleType_Exists(int type);
void ParticleType_Clear(int type);
void ParticleType_FreeAll();
// The record of a slot in use or not; null outside the table.
const CParticleType* ParticleType_Data(int type);
void ParticleType_Shape(int type, int shape);
void ParticleType_Sprite(int type, int sprite, bool animate, bool stretch, bool random);
void ParticleType_Size(int type, float min, float max, float increase, float wiggle);
void ParticleType_Scale(int type, float xscale, float yscale);
void ParticleType_Life(int type, int min, int max);
void ParticleType_Step(int type, int number, int spawned);
void ParticleType_Death(int type, int number, int spawned);
void ParticleType_Speed(int type, float min, float max, float increase, float wiggle);
void ParticleType_Direction(int type, float min, float max, float increase, float wiggle);
void ParticleType_Orientation(int type, float min, float max, float increase, float wiggle,
                              bool relative);
void ParticleType_Gravity(int type, float amount, float direction);
void ParticleType_Colour1(int type, int c1);
void ParticleType_Colour2(int type, int c1, int c2);
void ParticleType_Colour3(int type, int c1, int c2, int c3);
void ParticleType_ColourRGB(int type, int rmin, int rmax, int gmin, int gmax, int bmin, int bmax);
void ParticleType_ColourHSV(int type, int hmin, int hmax, int smin, int smax, int vmin, int vmax);
void ParticleType_ColourMix(int type, int c1, int c2);
void ParticleType_Alpha1(int type, float alpha);
void ParticleType_Alpha2(int type, float start, float end);
void ParticleType_Alpha3(int type, float start, float middle, float end);
void ParticleType_Blend(int type, bool additive);

// A value of [min, max) spread by distribution 0 linear, 1 gaussian, 2 inverse gaussian;
// min without a draw when the range is empty.
float Particle_RandomRange(float min, float max, int distribution);
// Fills a particle from its type; nothing when the type does not exist.
void ParticleType_InitParticle(float x, float y, int type, CParticle* particle);
void Particle_ComputeColour(CParticle* particle);

// ---- systems
int ParticleSystem_Create();
void ParticleSystem_Destroy(int system);
bool ParticleSystem_Exists(int system);
void ParticleSystem_Clear(int system);
void ParticleSystem_FreeAll();
// The record of a system in use; null otherwise.
CParticleSystem* ParticleSystem_Data(int system);
void ParticleSystem_DrawOrder(int system, bool oldToNew);
void ParticleSystem_Depth(int system, float depth);
void ParticleSystem_Position(int system, float x, float y);
void ParticleSystem_AutomaticUpdate(int system, bool on);
void ParticleSystem_AutomaticDraw(int system, bool on);
void ParticleSystem_CreateParticles(int system, float x, float y, int type, int number);
void ParticleSystem_CreateParticlesColour(int system, float x, float y, int type, int colour,
                                          int number);
void ParticleSystem_ClearParticles(int system);
int ParticleSystem_ParticleCount(int system);
void ParticleSystem_Update(int system);
void ParticleSystem_UpdateAll();
// The most particles one life pass may spawn from deaths and steps, so a type that spawns
// its own kind cannot keep one pass going without end; finite chains below it play out.
void Particle_SetSpawnLimit(int64_t limit);
int64_t Particle_SpawnLimit();
inline constexpr int64_t kParticleDefaultSpawnLimit = 1000000;

// ---- drawing
void ParticleSystem_Draw(int system);
float ParticleSystem_FirstDrawDepth();  // -1e9 when no system draws automatically
float ParticleSystem_NextDrawDepth(float depth);
void ParticleSystem_DrawAtDepth(float depth);
bool Particle_TexturesReady();
// The texture of a built-in shape 0..13; null before the textures exist.
struct SDeviceTexture;
SDeviceTexture* Particle_ShapeTexture(int shape);

// ---- emitters
int ParticleEmitter_Create(int system);
void ParticleEmitter_Destroy(int system, int emitter);
void ParticleEmitter_DestroyAll(int system);
bool ParticleEmitter_Exists(int system, int emitter);
void ParticleEmitter_Clear(int system, int emitter);
void ParticleEmitter_Region(int system, int emitter, float xmin, float xmax, float ymin, float ymax,
                            int shape, int distribution);
void ParticleEmitter_Stream(int system, int emitter, int type, int number);
void ParticleEmitter_Burst(int system, int emitter, int type, int number);

// ---- attractors, destroyers, deflectors and changers
int ParticleAttractor_Create(int system);
void ParticleAttractor_Destroy(int system, int index);
void ParticleAttractor_DestroyAll(int system);
bool ParticleAttractor_Exists(int system, int index);
void ParticleAttractor_Clear(int system, int index);
void ParticleAttractor_Position(int system, int index, float x, float y);
void ParticleAttractor_Force(int system, int index, float force, float distance, int kind,
                             bool additive);

int ParticleDestroyer_Create(int system);
void ParticleDestroyer_Destroy(int system, int index);
void ParticleDestroyer_DestroyAll(int system);
bool ParticleDestroyer_Exists(int system, int index);
void ParticleDestroyer_Clear(int system, int index);
void ParticleDestroyer_Region(int system, int index, float xmin, float xmax, float ymin, float ymax,
                              int shape);

int ParticleDeflector_Create(int system);
void ParticleDeflector_Destroy(int system, int index);
void ParticleDeflector_DestroyAll(int system);
bool ParticleDeflector_Exists(int system, int index);
void ParticleDeflector_Clear(int system, int index);
void ParticleDeflector_Region(int system, int index, float xmin, float xmax, float ymin,
                              float ymax);
void ParticleDeflector_Kind(int system, int index, int kind);
void ParticleDeflector_Friction(int system, int index, float friction);

int ParticleChanger_Create(int system);
void ParticleChanger_Destroy(int system, int index);
void ParticleChanger_DestroyAll(int system);
bool ParticleChanger_Exists(int system, int index);
void ParticleChanger_Clear(int system, int index);
void ParticleChanger_Region(int system, int index, float xmin, float xmax, float ymin, float ymax,
                            int shape);
void ParticleChanger_Types(int system, int index, int from, int to);
void ParticleChanger_Kind(int system, int index, int kind);

// ---- built-in effects
void Effect_Create(bool below, int kind, float x, float y, int size, int colour);
void Effect_Clear();
float Effect_TimeScale();
// The two effect systems, -1 before the first effect.
int Effect_BelowSystem();
int Effect_AboveSystem();

// ---- builtins
void InitParticleFunctions();
