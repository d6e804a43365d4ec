// The part_* and effect_* builtins: each converts its arguments (indices, kinds and counts
// rounded ties to even, flags true from 0.5, the rest as floats) and calls one operation.
#include "engine/code/code_function.h"
#include "engine/particle/particle.h"

namespace {

int I(VMValue* args, int i) {
    return Code_GetArgRoundedInt(args, i);
}
float F(VMValue* args, int i) {
    return static_cast<float>(Code_GetArgReal(args, i));
}
bool B(VMValue* args, int i) {
    return Code_GetArgReal(args, i) >= 0.5;
}
void Answer(VMValue* result, double value) {
    VMValue_SetReal(result, value);
}

// ---- types

CODE_BUILTIN(F_PartTypeCreate) {
    Answer(result, ParticleType_Create());
}
CODE_BUILTIN(F_PartTypeDestroy) {
    ParticleType_Destroy(I(args, 0));
}
CODE_BUILTIN(F_PartTypeExists) {
    Answer(result, ParticleType_Exists(I(args, 0)) ? 1 : 0);
}
CODE_BUILTIN(F_PartTypeClear) {
    ParticleType_Clear(I(args, 0));
}
CODE_BUILTIN(F_PartTypeShape) {
    ParticleType_Shape(I(args, 0), I(args, 1));
}
CODE_BUILTIN(F_PartTypeSprite) {
    ParticleType_Sprite(I(args, 0), I(args, 1), B(args, 2), B(args, 3), B(args, 4));
}
CODE_BUILTIN(F_PartTypeSize) {
    ParticleType_Size(I(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4));
}
CODE_BUILTIN(F_PartTypeScale) {
    ParticleType_Scale(I(args, 0), F(args, 1), F(args, 2));
}
CODE_BUILTIN(F_PartTypeLife) {
    ParticleType_Life(I(args, 0), I(args, 1), I(args, 2));
}
CODE_BUILTIN(F_PartTypeStep) {
    ParticleType_Step(I(args, 0), I(args, 1), I(args, 2));
}
CODE_BUILTIN(F_PartTypeDeath) {
    ParticleType_Death(I(args, 0), I(args, 1), I(args, 2));
}
CODE_BUILTIN(F_PartTypeSpeed) {
    ParticleType_Speed(I(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4));
}
CODE_BUILTIN(F_PartTypeDirection) {
    ParticleType_Direction(I(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4));
}
CODE_BUILTIN(F_PartTypeOrientation) {
    ParticleType_Orientation(I(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4),
                             B(args, 5));
}
CODE_BUILTIN(F_PartTypeGravity) {
    ParticleType_Gravity(I(args, 0), F(args, 1), F(args, 2));
}
CODE_BUILTIN(F_PartTypeColourMix) {
    ParticleType_ColourMix(I(args, 0), I(args, 1), I(args, 2));
}
CODE_BUILTIN(F_PartTypeColourRGB) {
    ParticleType_ColourRGB(I(args, 0), I(args, 1), I(args, 2), I(args, 3), I(args, 4), I(args, 5),
                           I(args, 6));
}
CODE_BUILTIN(F_PartTypeColourHSV) {
    ParticleType_ColourHSV(I(args, 0), I(args, 1), I(args, 2), I(args, 3), I(args, 4), I(args, 5),
                           I(args, 6));
}
CODE_BUILTIN(F_PartTypeColour1) {
    ParticleType_Colour1(I(args, 0), I(args, 1));
}
CODE_BUILTIN(F_PartTypeColour2) {
    ParticleType_Colour2(I(args, 0), I(args, 1), I(args, 2));
}
CODE_BUILTIN(F_PartTypeColour3) {
    ParticleType_Colour3(I(args, 0), I(args, 1), I(args, 2), I(args, 3));
}
CODE_BUILTIN(F_PartTypeAlpha1) {
    ParticleType_Alpha1(I(args, 0), F(args, 1));
}
CODE_BUILTIN(F_PartTypeAlpha2) {
    ParticleType_Alpha2(I(args, 0), F(args, 1), F(args, 2));
}
CODE_BUILTIN(F_PartTypeAlpha3) {
    ParticleType_Alpha3(I(args, 0), F(args, 1), F(args, 2), F(args, 3));
}
CODE_BUILTIN(F_PartTypeBlend) {
    ParticleType_Blend(I(args, 0), B(args, 1));
}

// ---- systems and particles

CODE_BUILTIN(F_PartSystemCreate) {
    Answer(result, ParticleSystem_Create());
}
CODE_BUILTIN(F_PartSystemDestroy) {
    ParticleSystem_Destroy(I(args, 0));
}
CODE_BUILTIN(F_PartSystemExists) {
    Answer(result, ParticleSystem_Exists(I(args, 0)) ? 1 : 0);
}
CODE_BUILTIN(F_PartSystemClear) {
    ParticleSystem_Clear(I(args, 0));
}
CODE_BUILTIN(F_PartSystemDrawOrder) {
    ParticleSystem_DrawOrder(I(args, 0), B(args, 1));
}
CODE_BUILTIN(F_PartSystemDepth) {
    ParticleSystem_Depth(I(args, 0), F(args, 1));
}
CODE_BUILTIN(F_PartSystemPosition) {
    ParticleSystem_Position(I(args, 0), F(args, 1), F(args, 2));
}
CODE_BUILTIN(F_PartSystemAutomaticUpdate) {
    ParticleSystem_AutomaticUpdate(I(args, 0), B(args, 1));
}
CODE_BUILTIN(F_PartSystemAutomaticDraw) {
    ParticleSystem_AutomaticDraw(I(args, 0), B(args, 1));
}
CODE_BUILTIN(F_PartSystemUpdate) {
    ParticleSystem_Update(I(args, 0));
}
CODE_BUILTIN(F_PartSystemDrawit) {
    ParticleSystem_Draw(I(args, 0));
}
CODE_BUILTIN(F_PartParticlesCreate) {
    ParticleSystem_CreateParticles(I(args, 0), F(args, 1), F(args, 2), I(args, 3), I(args, 4));
}
CODE_BUILTIN(F_PartParticlesCreateColour) {
    ParticleSystem_CreateParticlesColour(I(args, 0), F(args, 1), F(args, 2), I(args, 3), I(args, 4),
                                         I(args, 5));
}
CODE_BUILTIN(F_PartParticlesClear) {
    ParticleSystem_ClearParticles(I(args, 0));
}
CODE_BUILTIN(F_PartParticlesCount) {
    Answer(result, ParticleSystem_ParticleCount(I(args, 0)));
}

// ---- emitters

CODE_BUILTIN(F_PartEmitterCreate) {
    Answer(result, ParticleEmitter_Create(I(args, 0)));
}
CODE_BUILTIN(F_PartEmitterDestroy) {
    ParticleEmitter_Destroy(I(args, 0), I(args, 1));
}
CODE_BUILTIN(F_PartEmitterDestroyAll) {
    ParticleEmitter_DestroyAll(I(args, 0));
}
CODE_BUILTIN(F_PartEmitterExists) {
    Answer(result, ParticleEmitter_Exists(I(args, 0), I(args, 1)) ? 1 : 0);
}
CODE_BUILTIN(F_PartEmitterClear) {
    ParticleEmitter_Clear(I(args, 0), I(args, 1));
}
CODE_BUILTIN(F_PartEmitterRegion) {
    ParticleEmitter_Region(I(args, 0), I(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5),
                           I(args, 6), I(args, 7));
}
CODE_BUILTIN(F_PartEmitterBurst) {
    ParticleEmitter_Burst(I(args, 0), I(args, 1), I(args, 2), I(args, 3));
}
CODE_BUILTIN(F_PartEmitterStream) {
    ParticleEmitter_Stream(I(args, 0), I(args, 1), I(args, 2), I(args, 3));
}

// ---- attractors

CODE_BUILTIN(F_PartAttractorCreate) {
    Answer(result, ParticleAttractor_Create(I(args, 0)));
}
CODE_BUILTIN(F_PartAttractorDestroy) {
    ParticleAttractor_Destroy(I(args, 0), I(args, 1));
}
CODE_BUILTIN(F_PartAttractorDestroyAll) {
    ParticleAttractor_DestroyAll(I(args, 0));
}
CODE_BUILTIN(F_PartAttractorExists) {
    Answer(result, ParticleAttractor_Exists(I(args, 0), I(args, 1)) ? 1 : 0);
}
CODE_BUILTIN(F_PartAttractorClear) {
    ParticleAttractor_Clear(I(args, 0), I(args, 1));
}
CODE_BUILTIN(F_PartAttractorPosition) {
    ParticleAttractor_Position(I(args, 0), I(args, 1), F(args, 2), F(args, 3));
}
CODE_BUILTIN(F_PartAttractorForce) {
    ParticleAttractor_Force(I(args, 0), I(args, 1), F(args, 2), F(args, 3), I(args, 4), B(args, 5));
}

// ---- destroyers

CODE_BUILTIN(F_PartDestroyerCreate) {
    Answer(result, ParticleDestroyer_Create(I(args, 0)));
}
CODE_BUILTIN(F_PartDestroyerDestroy) {
    ParticleDestroyer_Destroy(I(args, 0), I(args, 1));
}
CODE_BUILTIN(F_PartDestroyerDestroyAll) {
    ParticleDestroyer_DestroyAll(I(args, 0));
}
CODE_BUILTIN(F_PartDestroyerExists) {
    Answer(result, ParticleDestroyer_Exists(I(args, 0), I(args, 1)) ? 1 : 0);
}
CODE_BUILTIN(F_PartDestroyerClear) {
    ParticleDestroyer_Clear(I(args, 0), I(args, 1));
}
CODE_BUILTIN(F_PartDestroyerRegion) {
    ParticleDestroyer_Region(I(args, 0), I(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5),
                             I(args, 6));
}

// ---- deflectors

CODE_BUILTIN(F_PartDeflectorCreate) {
    Answer(result, ParticleDeflector_Create(I(args, 0)));
}
CODE_BUILTIN(F_PartDeflectorDestroy) {
    ParticleDeflector_Destroy(I(args, 0), I(args, 1));
}
CODE_BUILTIN(F_PartDeflectorDestroyAll) {
    ParticleDeflector_DestroyAll(I(args, 0));
}
CODE_BUILTIN(F_PartDeflectorExists) {
    Answer(result, ParticleDeflector_Exists(I(args, 0), I(args, 1)) ? 1 : 0);
}
CODE_BUILTIN(F_PartDeflectorClear) {
    ParticleDeflector_Clear(I(args, 0), I(args, 1));
}
CODE_BUILTIN(F_PartDeflectorRegion) {
    ParticleDeflector_Region(I(args, 0), I(args, 1), F(args, 2), F(args, 3), F(args, 4),
                             F(args, 5));
}
CODE_BUILTIN(F_PartDeflectorKind) {
    ParticleDeflector_Kind(I(args, 0), I(args, 1), I(args, 2));
}
CODE_BUILTIN(F_PartDeflectorFriction) {
    ParticleDeflector_Friction(I(args, 0), I(args, 1), F(args, 2));
}

// ---- changers

CODE_BUILTIN(F_PartChangerCreate) {
    Answer(result, ParticleChanger_Create(I(args, 0)));
}
CODE_BUILTIN(F_PartChangerDestroy) {
    ParticleChanger_Destroy(I(args, 0), I(args, 1));
}
CODE_BUILTIN(F_PartChangerDestroyAll) {
    ParticleChanger_DestroyAll(I(args, 0));
}
CODE_BUILTIN(F_PartChangerExists) {
    Answer(result, ParticleChanger_Exists(I(args, 0), I(args, 1)) ? 1 : 0);
}
CODE_BUILTIN(F_PartChangerClear) {
    ParticleChanger_Clear(I(args, 0), I(args, 1));
}
CODE_BUILTIN(F_PartChangerRegion) {
    ParticleChanger_Region(I(args, 0), I(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5),
                           I(args, 6));
}
CODE_BUILTIN(F_PartChangerKind) {
    ParticleChanger_Kind(I(args, 0), I(args, 1), I(args, 2));
}
CODE_BUILTIN(F_PartChangerTypes) {
    ParticleChanger_Types(I(args, 0), I(args, 1), I(args, 2), I(args, 3));
}

// ---- effects

CODE_BUILTIN(F_EffectCreateBelow) {
    Effect_Create(true, I(args, 0), F(args, 1), F(args, 2), I(args, 3), I(args, 4));
}
CODE_BUILTIN(F_EffectCreateAbove) {
    Effect_Create(false, I(args, 0), F(args, 1), F(args, 2), I(args, 3), I(args, 4));
}
CODE_BUILTIN(F_EffectClear) {
    Effect_Clear();
}

}  // namespace

// Scripts bind builtins by index: this order is part of the data format.
void InitParticleFunctions() {
    const struct {
        const char* name;
        TBuiltinFunction function;
        int argCount;
    } kFunctions[] = {
        {"part_type_create", F_PartTypeCreate, 0},
        {"part_type_destroy", F_PartTypeDestroy, 1},
        {"part_type_exists", F_PartTypeExists, 1},
        {"part_type_clear", F_PartTypeClear, 1},
        {"part_type_shape", F_PartTypeShape, 2},
        {"part_type_sprite", F_PartTypeSprite, 5},
        {"part_type_size", F_PartTypeSize, 5},
        {"part_type_scale", F_PartTypeScale, 3},
        {"part_type_life", F_PartTypeLife, 3},
        {"part_type_step", F_PartTypeStep, 3},
        {"part_type_death", F_PartTypeDeath, 3},
        {"part_type_speed", F_PartTypeSpeed, 5},
        {"part_type_direction", F_PartTypeDirection, 5},
        {"part_type_orientation", F_PartTypeOrientation, 6},
        {"part_type_gravity", F_PartTypeGravity, 3},
        {"part_type_color_mix", F_PartTypeColourMix, 3},
        {"part_type_color_rgb", F_PartTypeColourRGB, 7},
        {"part_type_color_hsv", F_PartTypeColourHSV, 7},
        {"part_type_color1", F_PartTypeColour1, 2},
        {"part_type_color2", F_PartTypeColour2, 3},
        {"part_type_color3", F_PartTypeColour3, 4},
        {"part_type_color", F_PartTypeColour3, 4},
        {"part_type_colour_mix", F_PartTypeColourMix, 3},
        {"part_type_colour_rgb", F_PartTypeColourRGB, 7},
        {"part_type_colour_hsv", F_PartTypeColourHSV, 7},
        {"part_type_colour1", F_PartTypeColour1, 2},
        {"part_type_colour2", F_PartTypeColour2, 3},
        {"part_type_colour3", F_PartTypeColour3, 4},
        {"part_type_colour", F_PartTypeColour3, 4},
        {"part_type_alpha1", F_PartTypeAlpha1, 2},
        {"part_type_alpha2", F_PartTypeAlpha2, 3},
        {"part_type_alpha3", F_PartTypeAlpha3, 4},
        {"part_type_alpha", F_PartTypeAlpha3, 4},
        {"part_type_blend", F_PartTypeBlend, 2},
        {"part_system_create", F_PartSystemCreate, 0},
        {"part_system_destroy", F_PartSystemDestroy, 1},
        {"part_system_exists", F_PartSystemExists, 1},
        {"part_system_clear", F_PartSystemClear, 1},
        {"part_system_draw_order", F_PartSystemDrawOrder, 2},
        {"part_system_depth", F_PartSystemDepth, 2},
        {"part_system_position", F_PartSystemPosition, 3},
        {"part_system_automatic_update", F_PartSystemAutomaticUpdate, 2},
        {"part_system_automatic_draw", F_PartSystemAutomaticDraw, 2},
        {"part_system_update", F_PartSystemUpdate, 1},
        {"part_system_drawit", F_PartSystemDrawit, 1},
        {"part_particles_create", F_PartParticlesCreate, 5},
        {"part_particles_create_color", F_PartParticlesCreateColour, 6},
        {"part_particles_create_colour", F_PartParticlesCreateColour, 6},
        {"part_particles_clear", F_PartParticlesClear, 1},
        {"part_particles_count", F_PartParticlesCount, 1},
        {"part_emitter_create", F_PartEmitterCreate, 1},
        {"part_emitter_destroy", F_PartEmitterDestroy, 2},
        {"part_emitter_destroy_all", F_PartEmitterDestroyAll, 1},
        {"part_emitter_exists", F_PartEmitterExists, 2},
        {"part_emitter_clear", F_PartEmitterClear, 2},
        {"part_emitter_region", F_PartEmitterRegion, 8},
        {"part_emitter_burst", F_PartEmitterBurst, 4},
        {"part_emitter_stream", F_PartEmitterStream, 4},
        {"part_attractor_create", F_PartAttractorCreate, 1},
        {"part_attractor_destroy", F_PartAttractorDestroy, 2},
        {"part_attractor_destroy_all", F_PartAttractorDestroyAll, 1},
        {"part_attractor_exists", F_PartAttractorExists, 2},
        {"part_attractor_clear", F_PartAttractorClear, 2},
        {"part_attractor_position", F_PartAttractorPosition, 4},
        {"part_attractor_force", F_PartAttractorForce, 6},
        {"part_destroyer_create", F_PartDestroyerCreate, 1},
        {"part_destroyer_destroy", F_PartDestroyerDestroy, 2},
        {"part_destroyer_destroy_all", F_PartDestroyerDestroyAll, 1},
        {"part_destroyer_exists", F_PartDestroyerExists, 2},
        {"part_destroyer_clear", F_PartDestroyerClear, 2},
        {"part_destroyer_region", F_PartDestroyerRegion, 7},
        {"part_deflector_create", F_PartDeflectorCreate, 1},
        {"part_deflector_destroy", F_PartDeflectorDestroy, 2},
        {"part_deflector_destroy_all", F_PartDeflectorDestroyAll, 1},
        {"part_deflector_exists", F_PartDeflectorExists, 2},
        {"part_deflector_clear", F_PartDeflectorClear, 2},
        {"part_deflector_region", F_PartDeflectorRegion, 6},
        {"part_deflector_kind", F_PartDeflectorKind, 3},
        {"part_deflector_friction", F_PartDeflectorFriction, 3},
        {"part_changer_create", F_PartChangerCreate, 1},
        {"part_changer_destroy", F_PartChangerDestroy, 2},
        {"part_changer_destroy_all", F_PartChangerDestroyAll, 1},
        {"part_changer_exists", F_PartChangerExists, 2},
        {"part_changer_clear", F_PartChangerClear, 2},
        {"part_changer_region", F_PartChangerRegion, 7},
        {"part_changer_kind", F_PartChangerKind, 3},
        {"part_changer_types", F_PartChangerTypes, 4},
        {"effect_create_below", F_EffectCreateBelow, 5},
        {"effect_create_above", F_EffectCreateAbove, 5},
        {"effect_clear", F_EffectClear, 0},
    };
    for (const auto& f : kFunctions)
        Code_Function_Register(f.name, f.function, f.argCount);
}
