// The shared argument readings and lookups of the physics builtins.
#include "engine/physics/physics_builtins.h"

#include "engine/code/code_error.h"
#include "engine/code/value_rules.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"

namespace physics_args {
double Real(VMValue* args, int index) {
    return Code_GetArgReal(args, index);
}
float Float(VMValue* args, int index) {
    return static_cast<float>(Code_GetArgReal(args, index));
}
int32_t Rounded(VMValue* args, int index) {
    return Code_GetArgRoundedInt(args, index);
}
int32_t Truncated(VMValue* args, int index) {
    return Code_GetArgInt(args, index);
}
bool Flag(VMValue* args, int index) {
    return Value_TruthCompiled(Code_GetArgReal(args, index));
}
void Error(const std::string& message) {
    Code_Error_Report(message, false);
}
}  // namespace physics_args

CPhysicsBody* Physics_SelfBody(CObjectInstance* self) {
    CPhysicsBody* body = PhysicsBody_Of(self);
    if (!body) physics_args::Error(kNoBody);
    return body;
}

CPhysicsWorld* Physics_World(const char* message) {
    CPhysicsWorld* world = Physics_CurrentWorld();
    if (!world) physics_args::Error(message ? message : kNoWorld);
    return world;
}
