// Particle actions: one particle system for all of them, and two tables that map the
// action's type and emitter numbers 0..15 to particle type and emitter ids.
#include <string>

#include "engine/action/action_builtins.h"
#include "engine/code/code_error.h"
#include "engine/particle/particle.h"

namespace {

constexpr int kTableSize = 16;

int32_t g_system = -1;
int32_t g_types[kTableSize] = {};
int32_t g_emitters[kTableSize] = {};

void EnsureSystem() {
    if (g_system < 0) g_system = ParticleSystem_Create();
}

// Numbers outside the tables are refused with a report; the action then does nothing.
bool InTable(int32_t number, const char* what) {
    if (number >= 0 && number < kTableSize) return true;
    Code_Error_Report(std::string("Particle ") + what + " number " + std::to_string(number) +
                          " is outside 0 to 15.",
                      false);
    return false;
}

// The type entry of a type action, created on first use; -1 for a number outside the table
// (every setting ignores that index).
int32_t TypeFor(VMValue* args) {
    const int32_t number = ActionRounded(args, 0);
    if (!InTable(number, "type")) return -1;
    EnsureSystem();
    if (g_types[number] < 0) g_types[number] = ParticleType_Create();
    return g_types[number];
}

// Burst and stream: the emitter must exist; the type entry is used as it stands.
void Emit(VMValue* args, void (*emit)(int, int, int, int)) {
    const int32_t emitter = ActionRounded(args, 0), type = ActionRounded(args, 1);
    if (!InTable(emitter, "emitter") || !InTable(type, "type")) return;
    EnsureSystem();
    if (g_emitters[emitter] < 0) {
        Code_Error_Report("The particle emitter must first be created.", false);
        return;
    }
    emit(g_system, g_emitters[emitter], g_types[type], ActionRounded(args, 2));
}

}  // namespace

void Action_ResetParticleState() {
    g_system = -1;
    for (int i = 0; i < kTableSize; ++i)
        g_types[i] = g_emitters[i] = 0;
}

CODE_BUILTIN(F_ActionPartsystCreate) {
    EnsureSystem();
    ParticleSystem_Clear(g_system);
    ParticleSystem_Depth(g_system, static_cast<float>(ActionRounded(args, 0)));
    for (int i = 0; i < kTableSize; ++i)
        g_types[i] = g_emitters[i] = -1;
}

// The tables keep their ids: the next system-create refills them.
CODE_BUILTIN(F_ActionPartsystDestroy) {
    if (g_system >= 0) ParticleSystem_Destroy(g_system);
    g_system = -1;
}

CODE_BUILTIN(F_ActionPartsystClear) {
    if (g_system >= 0) ParticleSystem_ClearParticles(g_system);
}

CODE_BUILTIN(F_ActionParttypeCreateOld) {
    const int32_t type = TypeFor(args);
    ParticleType_Shape(type, ActionRounded(args, 1));
    ParticleType_Size(type, ActionFloat(args, 2), ActionFloat(args, 3), 0, 0);
    ParticleType_Colour2(type, ActionRounded(args, 4), ActionRounded(args, 5));
}

CODE_BUILTIN(F_ActionParttypeCreate) {
    const int32_t type = TypeFor(args);
    ParticleType_Shape(type, ActionRounded(args, 1));
    ParticleType_Sprite(type, ActionRounded(args, 2), true, false, false);
    ParticleType_Size(type, ActionFloat(args, 3), ActionFloat(args, 4), ActionFloat(args, 5), 0);
}

// Kind 0 mixes the two colours; any other kind fades from one to the other.
CODE_BUILTIN(F_ActionParttypeColor) {
    const int32_t type = TypeFor(args);
    const auto colour = ActionRounded(args, 1) == 0 ? ParticleType_ColourMix : ParticleType_Colour2;
    colour(type, ActionRounded(args, 2), ActionRounded(args, 3));
    ParticleType_Alpha2(type, ActionFloat(args, 4), ActionFloat(args, 5));
}

CODE_BUILTIN(F_ActionParttypeLife) {
    const int32_t type = TypeFor(args);
    ParticleType_Life(type, ActionRounded(args, 1), ActionRounded(args, 2));
}

// Friction slows the particle: it is a negative speed increase.
CODE_BUILTIN(F_ActionParttypeSpeed) {
    const int32_t type = TypeFor(args);
    ParticleType_Speed(type, ActionFloat(args, 1), ActionFloat(args, 2), -ActionFloat(args, 5), 0);
    ParticleType_Direction(type, ActionFloat(args, 3), ActionFloat(args, 4), 0, 0);
}

CODE_BUILTIN(F_ActionParttypeGravity) {
    const int32_t type = TypeFor(args);
    ParticleType_Gravity(type, ActionFloat(args, 1), ActionFloat(args, 2));
}

// The step and death types are read as they stand, not created.
CODE_BUILTIN(F_ActionParttypeSecondary) {
    const int32_t stepType = ActionRounded(args, 1), deathType = ActionRounded(args, 3);
    if (!InTable(stepType, "type") || !InTable(deathType, "type")) return;
    const int32_t type = TypeFor(args);
    ParticleType_Step(type, ActionRounded(args, 2), g_types[stepType]);
    ParticleType_Death(type, ActionRounded(args, 4), g_types[deathType]);
}

CODE_BUILTIN(F_ActionPartemitCreate) {
    const int32_t number = ActionRounded(args, 0);
    if (!InTable(number, "emitter")) return;
    EnsureSystem();
    if (g_emitters[number] < 0) g_emitters[number] = ParticleEmitter_Create(g_system);
    ParticleEmitter_Region(g_system, g_emitters[number], ActionFloat(args, 2), ActionFloat(args, 3),
                           ActionFloat(args, 4), ActionFloat(args, 5), ActionRounded(args, 1), 0);
}

// The entry keeps its id after the emitter is gone.
CODE_BUILTIN(F_ActionPartemitDestroy) {
    const int32_t number = ActionRounded(args, 0);
    if (!InTable(number, "emitter")) return;
    EnsureSystem();
    if (g_emitters[number] >= 0) ParticleEmitter_Destroy(g_system, g_emitters[number]);
}

CODE_BUILTIN(F_ActionPartemitBurst) {
    Emit(args, ParticleEmitter_Burst);
}

CODE_BUILTIN(F_ActionPartemitStream) {
    Emit(args, ParticleEmitter_Stream);
}

CODE_BUILTIN(F_ActionEffect) {
    float x = ActionFloat(args, 1), y = ActionFloat(args, 2);
    Action_RelativePoint(self, &x, &y);
    Effect_Create(ActionReal(args, 5) < 0.5, ActionRounded(args, 0), x, y, ActionRounded(args, 3),
                  ActionRounded(args, 4));
}
