// The particle engine's life in the runner: emptied at start-up, updated once per step after
// End Step, freed at shut-down.
#include "engine/base/runner_hooks.h"
#include "engine/particle/particle_internal.h"

void Particle_Init() {
    ParticleType_FreeAll();
    ParticleSystem_FreeAll();
    // The effect types went with the table: they are made again on the next effect.
    Effect_Reset();
}

void Particle_Free() {
    ParticleSystem_FreeAll();
    ParticleType_FreeAll();
    Particle_FreeTextures();
    Effect_Reset();
}

void Particle_InstallRunnerHooks(SRunnerHooks& hooks) {
    hooks.initParticles = Particle_Init;
    hooks.initParticleTextures = Particle_InitTextures;
    hooks.updateParticleSystems = ParticleSystem_UpdateAll;
    hooks.freeParticles = Particle_Free;
}
