// The phy_* built-in variables over the installed physics side: each fails, changing
// nothing, on an instance without a body.
#include "engine/variable/builtin_instance_sections.h"
#include "engine/variable/builtin_physics_hooks.h"
#include "engine/variable/builtin_variable_helpers.h"
#include "engine/variable/variable_builtin_table.h"

using namespace builtin_var;

namespace {

// Not owned: nothing here deletes it, so an installed object must stay alive until it is replaced
// or null is installed.
IInstancePhysicsVariables* g_physics = nullptr;

// Shared by every phy_* variable, with or without a setter. The index is handed on unchecked, so
// its range is for the physics side to judge.
template <EPhysicsVariable Variable>
bool GetPhysics(CObjectInstance* instance, int32_t index, VMValue* out) {
    double value = 0.0;
    // The tests run left to right, so Get is reached only with an instance and an installed
    // physics side. The result goes to a local first, and out is touched only after Get succeeds.
    if (!instance || !g_physics || !g_physics->Get(instance, Variable, index, &value))
        return false;  // out stays undefined
    return Number(out, value);
}

// The array index is ignored on writes, since Set takes none. The real is passed on unrounded.
template <EPhysicsVariable Variable>
bool SetPhysics(CObjectInstance* instance, int32_t, VMValue* in) {
    return instance && g_physics && g_physics->Set(instance, Variable, InReal(in));
}

// The body's flags are set when the real is above 0.5.
template <EPhysicsVariable Variable>
bool SetPhysicsFlag(CObjectInstance* instance, int32_t, VMValue* in) {
    // The raw real is compared, without rounding: 0.6 gives 1, while 0.5 and -1 give 0.
    return instance && g_physics && g_physics->Set(instance, Variable, InReal(in) > 0.5 ? 1 : 0);
}

template <EPhysicsVariable Variable>
void Register(const char* name) {
    Variable_RegisterBuiltIn(name, GetPhysics<Variable>, SetPhysics<Variable>);
}
template <EPhysicsVariable Variable>
void RegisterFlag(const char* name) {
    Variable_RegisterBuiltIn(name, GetPhysics<Variable>, SetPhysicsFlag<Variable>);
}
// The null setter marks a variable that scripts can read but that has no way to be written here.
template <EPhysicsVariable Variable>
void RegisterReadOnly(const char* name) {
    Variable_RegisterBuiltIn(name, GetPhysics<Variable>, nullptr);
}

}  // namespace

// The caller can keep the returned pointer and install it again later to restore the earlier
// state.
IInstancePhysicsVariables* Variable_SetPhysicsVariables(IInstancePhysicsVariables* physics) {
    IInstancePhysicsVariables* previous = g_physics;
    g_physics = physics;
    return previous;
}

void Variable_RegisterPhysicsVariables() {
    using P = EPhysicsVariable;
    // With 51 entries plus async_load before it, phy_rotation takes id 52. The calls must stay in
    // this order, because position alone gives the id: phy_bullet is 62, phy_mass 65 and
    // phy_col_normal_y 79.
    Register<P::kRotation>("phy_rotation");
    Register<P::kPositionX>("phy_position_x");
    Register<P::kPositionY>("phy_position_y");
    Register<P::kAngularVelocity>("phy_angular_velocity");
    Register<P::kLinearVelocityX>("phy_linear_velocity_x");
    Register<P::kLinearVelocityY>("phy_linear_velocity_y");
    Register<P::kSpeedX>("phy_speed_x");
    Register<P::kSpeedY>("phy_speed_y");
    Register<P::kAngularDamping>("phy_angular_damping");
    Register<P::kLinearDamping>("phy_linear_damping");
    RegisterFlag<P::kBullet>("phy_bullet");
    RegisterFlag<P::kFixedRotation>("phy_fixed_rotation");
    RegisterFlag<P::kActive>("phy_active");
    RegisterReadOnly<P::kMass>("phy_mass");
    RegisterReadOnly<P::kInertia>("phy_inertia");
    RegisterReadOnly<P::kComX>("phy_com_x");
    RegisterReadOnly<P::kComY>("phy_com_y");
    RegisterReadOnly<P::kSpeed>("phy_speed");
    RegisterReadOnly<P::kDynamic>("phy_dynamic");
    RegisterReadOnly<P::kKinematic>("phy_kinematic");
    RegisterReadOnly<P::kSleeping>("phy_sleeping");
    RegisterReadOnly<P::kPositionXPrevious>("phy_position_xprevious");
    RegisterReadOnly<P::kPositionYPrevious>("phy_position_yprevious");
    RegisterReadOnly<P::kCollisionPoints>("phy_collision_points");
    RegisterReadOnly<P::kCollisionX>("phy_collision_x");
    RegisterReadOnly<P::kCollisionY>("phy_collision_y");
    RegisterReadOnly<P::kNormalX>("phy_col_normal_x");
    RegisterReadOnly<P::kNormalY>("phy_col_normal_y");
}
