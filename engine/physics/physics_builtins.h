// What the physics builtins share: their argument readings, the run error they report
// without aborting, the standard messages, and the lookups of instances and bodies.
#pragma once

#include <cstdint>
#include <string>

#include "engine/code/code_function.h"

class CObjectInstance;
class CPhysicsBody;
class CPhysicsWorld;

inline constexpr const char* kNoWorld =
    "The current room does not have a physics world representation";
inline constexpr const char* kNoBody =
    "The instance does not have an associated physics representation";
inline constexpr const char* kNoFixture = "The physics fixture does not exist";
inline constexpr const char* kNoJoint = "A joint does not exist";

namespace physics_args {
double Real(VMValue* args, int index);
float Float(VMValue* args, int index);
int32_t Rounded(VMValue* args, int index);
int32_t Truncated(VMValue* args, int index);
bool Flag(VMValue* args, int index);
void Error(const std::string& message);
}  // namespace physics_args

// The calling instance's body; null with the missing-body report.
CPhysicsBody* Physics_SelfBody(CObjectInstance* self);
// The current world; null with the report given (kNoWorld when null).
CPhysicsWorld* Physics_World(const char* message = kNoWorld);

void Physics_RegisterWorldFunctions();
void Physics_RegisterFixtureFunctions();
void Physics_RegisterBodyFunctions();
void Physics_RegisterJointFunctions();
void Physics_RegisterParticleFunctions();
