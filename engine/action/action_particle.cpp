// Particle actions: one particle system for all of them, and two tables that map the
// action's type and emitter numbers 0..15 to particle type and emitter ids.
#include <string>

#include "engine/action/action_builtins.h"
#include "engine/action/action_hooks.h"
#include "engine/code/code_error.h"

namespace {

constexpr int kTableSize = 16;

int32_t g_system = -1;
int32_t g_types[kTableSize] = {};
int32_t g_emitters[kTableSize] = {};

const SActionParticleHooks& Hooks() {
    return Action_Hooks().particles;
}

void EnsureSystem() {
    if (g_system < 0 && Hooks().systemCreate) g_system = Hooks().systemCreate();
}

// Numbers outside the tables are refused with a report; the action then does nothing.
bool InTable(int32_t number, const char* what) {
    if (number >= 0 && number < kTableSize) return true;
    Code_Error_Report(std::string("Particle ") + what + " number " + std::to_string(number) +
                          " is outside 0 to 15.",
                      false);
    return false;
}

// The type entry of a type action, created on first use; -1 when it cannot be had.
int32_t TypeFor(VMValue* args) {
    const int32_t number = ActionRounded(args, 0);
    if (!InTable(number, "type")) return -1;
    EnsureSystem();
    if (g_types[number] < 0 && Hooks().typeCreate) g_types[number] = Hooks().typeCreate();
    return g_types[number];
}

// Calls a type setting when its hook exists and the type could be had.
template <class Hook, class... Args>
void TypeSetting(Hook hook, int32_t type, Args... values) {
    if (hook && type >= 0) hook(type, values...);
}

// Burst and stream: the emitter must exist; the type entry is used as it stands.
void Emit(VMValue* args, void (*emit)(int32_t, int32_t, int32_t, int32_t)) {
    const int32_t emitter = ActionRounded(args, 0), type = ActionRounded(args, 1);
    if (!InTable(emitter, "emitter") || !InTable(type, "type")) return;
    EnsureSystem();
    if (g_emitters[emitter] < 0) {
        Code_Error_Report("The particle emitter must first be created.", false);
        return;
    }
    if (emit) emit(g_system, g_emitters[emitter], g_types[type], ActionRounded(args, 2));
}

}  // namespace

void Action_ResetParticleState() {
    g_system = -1;
    for (int i = 0; i < kTableSize; ++i)
        g_types[i] = g_emitters[i] = 0;
}

CODE_BUILTIN(F_ActionPartsystCreate) {
    EnsureSystem();
    if (Hooks().systemClear) Hooks().systemClear(g_system);
    if (Hooks().systemDepth) Hooks().systemDepth(g_system, ActionRounded(args, 0));
    for (int i = 0; i < kTableSize; ++i)
        g_types[i] = g_emitters[i] = -1;
}

// The tables keep their ids: the next system-create refills them.
CODE_BUILTIN(F_ActionPartsystDestroy) {
    if (g_system >= 0 && Hooks().systemDestroy) Hooks().systemDestroy(g_system);
    g_system = -1;
}

CODE_BUILTIN(F_ActionPartsystClear) {
    if (g_system >= 0 && Hooks().systemClearParticles) Hooks().systemClearParticles(g_system);
}

CODE_BUILTIN(F_ActionParttypeCreateOld) {
    const int32_t type = TypeFor(args);
    TypeSetting(Hooks().typeShape, type, ActionRounded(args, 1));
    TypeSetting(Hooks().typeSize, type, ActionReal(args, 2), ActionReal(args, 3), 0.0, 0.0);
    TypeSetting(Hooks().typeColour2, type, ActionRounded(args, 4), ActionRounded(args, 5));
}

CODE_BUILTIN(F_ActionParttypeCreate) {
    const int32_t type = TypeFor(args);
    TypeSetting(Hooks().typeShape, type, ActionRounded(args, 1));
    TypeSetting(Hooks().typeSprite, type, ActionRounded(args, 2), true, false, false);
    TypeSetting(Hooks().typeSize, type, ActionReal(args, 3), ActionReal(args, 4),
                ActionReal(args, 5), 0.0);
}

// Kind 0 mixes the two colours; any other kind fades from one to the other.
CODE_BUILTIN(F_ActionParttypeColor) {
    const int32_t type = TypeFor(args);
    const auto colour = ActionRounded(args, 1) == 0 ? Hooks().typeColourMix : Hooks().typeColour2;
    TypeSetting(colour, type, ActionRounded(args, 2), ActionRounded(args, 3));
    TypeSetting(Hooks().typeAlpha2, type, ActionReal(args, 4), ActionReal(args, 5));
}

CODE_BUILTIN(F_ActionParttypeLife) {
    const int32_t type = TypeFor(args);
    TypeSetting(Hooks().typeLife, type, ActionRounded(args, 1), ActionRounded(args, 2));
}

// Friction slows the particle: it is a negative speed increase.
CODE_BUILTIN(F_ActionParttypeSpeed) {
    const int32_t type = TypeFor(args);
    TypeSetting(Hooks().typeSpeed, type, ActionReal(args, 1), ActionReal(args, 2),
                -ActionReal(args, 5), 0.0);
    TypeSetting(Hooks().typeDirection, type, ActionReal(args, 3), ActionReal(args, 4), 0.0, 0.0);
}

CODE_BUILTIN(F_ActionParttypeGravity) {
    const int32_t type = TypeFor(args);
    TypeSetting(Hooks().typeGravity, type, ActionReal(args, 1), ActionReal(args, 2));
}

// The step and death types are read as they stand, not created.
CODE_BUILTIN(F_ActionParttypeSecondary) {
    const int32_t stepType = ActionRounded(args, 1), deathType = ActionRounded(args, 3);
    if (!InTable(stepType, "type") || !InTable(deathType, "type")) return;
    const int32_t type = TypeFor(args);
    TypeSetting(Hooks().typeStep, type, ActionRounded(args, 2), g_types[stepType]);
    TypeSetting(Hooks().typeDeath, type, ActionRounded(args, 4), g_types[deathType]);
}

CODE_BUILTIN(F_ActionPartemitCreate) {
    const int32_t number = ActionRounded(args, 0);
    if (!InTable(number, "emitter")) return;
    EnsureSystem();
    if (g_emitters[number] < 0 && Hooks().emitterCreate)
        g_emitters[number] = Hooks().emitterCreate(g_system);
    if (Hooks().emitterRegion)
        Hooks().emitterRegion(g_system, g_emitters[number], ActionReal(args, 2),
                              ActionReal(args, 3), ActionReal(args, 4), ActionReal(args, 5),
                              ActionRounded(args, 1), 0);
}

// The entry keeps its id after the emitter is gone.
CODE_BUILTIN(F_ActionPartemitDestroy) {
    const int32_t number = ActionRounded(args, 0);
    if (!InTable(number, "emitter")) return;
    EnsureSystem();
    if (g_emitters[number] >= 0 && Hooks().emitterDestroy)
        Hooks().emitterDestroy(g_system, g_emitters[number]);
}

CODE_BUILTIN(F_ActionPartemitBurst) {
    Emit(args, Hooks().emitterBurst);
}

CODE_BUILTIN(F_ActionPartemitStream) {
    Emit(args, Hooks().emitterStream);
}

CODE_BUILTIN(F_ActionEffect) {
    float x = ActionFloat(args, 1), y = ActionFloat(args, 2);
    Action_RelativePoint(self, &x, &y);
    if (Hooks().effectCreate)
        Hooks().effectCreate(ActionReal(args, 5) < 0.5, ActionRounded(args, 0), x, y,
                             ActionRounded(args, 3), ActionRounded(args, 4));
}
