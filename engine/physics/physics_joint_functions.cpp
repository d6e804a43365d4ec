// The joint builtins: the nine create builtins, motors, values and deletion.
#include <cstdio>
#include <string>

#include "engine/object/instance_table.h"
#include "engine/object/object_instance.h"
#include "engine/object/object_table.h"
#include "engine/object/object_type.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_builtins.h"
#include "engine/physics/physics_joint.h"
#include "engine/physics/physics_world.h"
#include "engine/variable/variable_access.h"

using namespace physics_args;

namespace {

// -1 self, -2 other, an id, else the first instance of the object's family list.
CObjectInstance* ResolveInstance(int32_t which, CObjectInstance* self, CObjectInstance* other) {
    // An object index picks just one instance, the head of the family list, even when more exist.
    // Null means that nothing was found, and ResolvePair reports it.
    if (which == kTargetSelf) return self;
    if (which == kTargetOther) return other;
    if (which >= kTargetFirstInstanceId) return Instance_Lookup(which);
    const CObjectType* object = Object_Lookup(which);
    return object && object->familyInstances.first ? object->familyInstances.first->value : nullptr;
}

// Filled by ResolvePair. Once that returns true all three pointers are set and the two bodies
// differ, so the builtins use them unchecked.
struct SJointPair {
    CPhysicsWorld* world = nullptr;
    CPhysicsBody* a = nullptr;
    CPhysicsBody* b = nullptr;
};

// The two instances' bodies in the current world; false with the builtin's report.
bool ResolvePair(VMValue* args, CObjectInstance* self, CObjectInstance* other,
                 const char* missingBody, SJointPair* out) {
    // The instances are args 0 and 1 of each create builtin. Both must be found before any body is
    // looked at, so a bad id is reported ahead of a missing body.
    CObjectInstance* instances[2];
    for (int i = 0; i < 2; ++i) {
        const int32_t which = Rounded(args, i);
        instances[i] = ResolveInstance(which, self, other);
        if (!instances[i]) {
            Error("Unable to find instance: " + std::to_string(which));
            return false;
        }
    }
    out->world = Physics_CurrentWorld();
    out->a = PhysicsBody_Of(instances[0]);
    out->b = PhysicsBody_Of(instances[1]);
    if (!out->a || !out->b) {
        // Without a world the missing body is only a consequence, so the missing world is what
        // gets reported.
        Error(out->world ? missingBody : kNoWorld);
        return false;
    }
    // Both instances can have bodies while the current room has no world, which the test above
    // lets through.
    if (!out->world) {
        Error(kNoWorld);
        return false;
    }
    // The library cannot join a body to itself.
    if (out->a->body == out->b->body) {
        // The builtin's name is cut from missingBody up to its first colon, so each such text must
        // begin with the name and a colon. "physics_joint_weld_create: An instance..." gives
        // "physics_joint_weld_create" before the new message.
        Error(std::string(missingBody).substr(0, std::string(missingBody).find(':')) +
              ": Cannot join an instance's body to itself");
        return false;
    }
    return true;
}

// The result starts at -1; then the pair as ResolvePair finds it.
bool BeginJoint(VMValue* result, VMValue* args, CObjectInstance* self, CObjectInstance* other,
                const char* missingBody, SJointPair* out) {
    // Set before any check, so each early return of a create builtin leaves -1 and only a finished
    // joint replaces it with an id.
    VMValue_SetReal(result, -1);
    return ResolvePair(args, self, other, missingBody, out);
}

// Creating a joint does not wake its bodies in the library, so a resting pair would ignore the new
// joint until disturbed.
void Wake(const SJointPair& pair) {
    for (b2Body* body : {pair.a->body, pair.b->body}) {
        body->SetAwake(true);
    }
}

// Reads the args at index and index + 1 as one room position. With scale 0.1, (320, 240) becomes
// (32, 24).
b2Vec2 Point(VMValue* args, int index, float scale) {
    return b2Vec2(Float(args, index) * scale, Float(args, index + 1) * scale);
}

// The last step of the create builtins other than the gear. Frequency and ratio are kept in the
// record because ApplySpring needs both when a script later changes one. Kinds without a spring
// leave them at 0.
void Made(VMValue* result, const SJointPair& pair, const b2JointDef& def, EJointKind kind,
          float frequency = 0.0f, float dampingRatio = 0.0f) {
    CPhysicsJoint* joint = PhysicsJoint_Create(pair.world, def, kind);
    joint->frequency = frequency;
    joint->dampingRatio = dampingRatio;
    VMValue_SetReal(result, joint->id);
}

CODE_BUILTIN(F_PhysicsJointDistanceCreate) {
    SJointPair pair;
    if (!BeginJoint(result, args, self, other,
                    "physics_joint_distance_create: An instance does not have an associated "
                    "physics representation",
                    &pair))
        return;
    const float s = pair.world->scale;
    Wake(pair);
    b2DistanceJointDef def;
    // Initialize takes the length from the distance between the two anchors. Anchors (0, 0) and
    // (30, 40) with scale 0.1 make a rod of length 5, rigid until a script gives it a frequency.
    // Changing the damping ratio alone does nothing while the frequency is 0.
    def.Initialize(pair.a->body, pair.b->body, Point(args, 2, s), Point(args, 4, s));
    def.collideConnected = Flag(args, 6);
    Made(result, pair, def, EJointKind::kDistance);
}

// The library's current form of a rope: a distance joint slack up to its maximum length.
CODE_BUILTIN(F_PhysicsJointRopeCreate) {
    SJointPair pair;
    if (!BeginJoint(result, args, self, other,
                    "physics_rope_distance_create: An instance does not have an associated "
                    "physics representation",
                    &pair))
        return;
    const float s = pair.world->scale;
    Wake(pair);
    b2DistanceJointDef def;
    def.bodyA = pair.a->body;
    def.bodyB = pair.b->body;
    // The anchors arrive as world points and are stored in each body's own frame, so they follow
    // the body as it moves and turns.
    def.localAnchorA = pair.a->body->GetLocalPoint(Point(args, 2, s));
    def.localAnchorB = pair.b->body->GetLocalPoint(Point(args, 4, s));
    // Raised to the library's smallest length so that a given 0 or a negative number cannot put
    // the maximum below the minimum. A length of 100 with scale 0.1 gives 10.
    const float maxLength = b2Max(Float(args, 6) * s, b2_linearSlop);
    def.minLength = b2_linearSlop;
    def.maxLength = maxLength;
    def.length = maxLength;
    def.collideConnected = Flag(args, 7);
    Made(result, pair, def, EJointKind::kRope);
}

CODE_BUILTIN(F_PhysicsJointRevoluteCreate) {
    SJointPair pair;
    if (!BeginJoint(result, args, self, other,
                    "physics_joint_revolute_create: An instance does not have an associated "
                    "physics representation",
                    &pair))
        return;
    const float s = pair.world->scale;
    Wake(pair);
    b2RevoluteJointDef def;
    // One anchor serves both bodies. Initialize also records their present relative angle as zero,
    // so the limits below count from the pose at creation.
    def.Initialize(pair.a->body, pair.b->body, Point(args, 2, s));
    // The library works in radians: -45 degrees becomes about -0.785. Motor torque and speed go in
    // unconverted, the speed being in radians per second.
    def.lowerAngle = Float(args, 4) * kPhysicsPi / 180.0f;
    def.upperAngle = Float(args, 5) * kPhysicsPi / 180.0f;
    def.enableLimit = Flag(args, 6);
    def.maxMotorTorque = Float(args, 7);
    def.motorSpeed = Float(args, 8);
    def.enableMotor = Flag(args, 9);
    def.collideConnected = Flag(args, 10);
    Made(result, pair, def, EJointKind::kRevolute);
}

CODE_BUILTIN(F_PhysicsJointPrismaticCreate) {
    SJointPair pair;
    if (!BeginJoint(result, args, self, other,
                    "physics_joint_prismatic_create: An instance does not have an associated "
                    "physics representation",
                    &pair))
        return;
    const float s = pair.world->scale;
    Wake(pair);
    b2PrismaticJointDef def;
    // The axis is a direction, so it takes no world scale. The library brings it to unit length,
    // so (2, 0) acts like (1, 0).
    def.Initialize(pair.a->body, pair.b->body, Point(args, 2, s),
                   b2Vec2(Float(args, 4), Float(args, 5)));
    // The limits are distances along the axis and so are scaled like positions: 50 with scale 0.1
    // allows 5.
    def.lowerTranslation = Float(args, 6) * s;
    def.upperTranslation = Float(args, 7) * s;
    def.enableLimit = Flag(args, 8);
    def.maxMotorForce = Float(args, 9);
    def.motorSpeed = Float(args, 10);
    def.enableMotor = Flag(args, 11);
    def.collideConnected = Flag(args, 12);
    Made(result, pair, def, EJointKind::kPrismatic);
}

CODE_BUILTIN(F_PhysicsJointPulleyCreate) {
    SJointPair pair;
    if (!BeginJoint(result, args, self, other,
                    "physics_joint_pulley_create: An instance does not have an associated "
                    "physics representation",
                    &pair))
        return;
    const float s = pair.world->scale;
    // The test below is negated so that a NaN ratio is refused as well. It stands before Wake, so
    // a refused call leaves resting bodies asleep and the result at -1.
    const float ratio = Float(args, 10);
    // The library stops on a ratio of zero.
    if (!(ratio > b2_epsilon))
        return Error("physics_joint_pulley_create: The ratio must be greater than 0");
    Wake(pair);
    b2PulleyJointDef def;
    // Args 6 to 9 are points in each body's own frame, already in the library's units, so they are
    // not scaled. Args 2 to 5 are the fixed ground points in room units and are.
    const b2Vec2 localA(Float(args, 6), Float(args, 7)), localB(Float(args, 8), Float(args, 9));
    // Initialize measures both rope lengths from the current positions, and the joint holds length
    // A + ratio * length B at that sum. With lengths 3 and 4 and ratio 2 the sum is 11, so
    // shortening A to 1 lets B grow to 5.
    def.Initialize(pair.a->body, pair.b->body, Point(args, 2, s), Point(args, 4, s),
                   pair.a->body->GetWorldPoint(localA), pair.b->body->GetWorldPoint(localB), ratio);
    def.collideConnected = Flag(args, 11);
    Made(result, pair, def, EJointKind::kPulley);
}

CODE_BUILTIN(F_PhysicsJointWheelCreate) {
    SJointPair pair;
    if (!BeginJoint(result, args, self, other,
                    "physics_joint_wheel_create: An instance does not have an associated physics "
                    "representation",
                    &pair))
        return;
    const float s = pair.world->scale;
    Wake(pair);
    b2WheelJointDef def;
    // The axis is the line the suspension moves along: a direction, passed without the world
    // scale.
    def.Initialize(pair.a->body, pair.b->body, Point(args, 2, s),
                   b2Vec2(Float(args, 4), Float(args, 5)));
    def.enableMotor = Flag(args, 6);
    def.maxMotorTorque = Float(args, 7);
    def.motorSpeed = Float(args, 8);
    const float frequency = Float(args, 9), dampingRatio = Float(args, 10);
    // The spring is converted with the bodies' current masses. The original frequency and ratio go
    // to Made as well, so that codes 17 and 18 can read them back.
    b2LinearStiffness(def.stiffness, def.damping, frequency, dampingRatio, pair.a->body,
                      pair.b->body);
    def.collideConnected = Flag(args, 11);
    Made(result, pair, def, EJointKind::kWheel, frequency, dampingRatio);
}

CODE_BUILTIN(F_PhysicsJointGearCreate) {
    SJointPair pair;
    if (!BeginJoint(result, args, self, other,
                    "physics_joint_gear_create: An instance does not have an associated physics "
                    "representation",
                    &pair))
        return;
    // Args 2 and 3 name joints that must already exist, by the ids their own create builtins
    // returned.
    CPhysicsJoint* first = PhysicsJoint_Find(Rounded(args, 2));
    CPhysicsJoint* second = PhysicsJoint_Find(Rounded(args, 3));
    if (!first || !second) return Error(kNoJoint);
    // A pair of joints of another kind ends the call without a report; the script sees only -1.
    auto turns = [](const CPhysicsJoint* j) {
        return j->kind == EJointKind::kRevolute || j->kind == EJointKind::kPrismatic;
    };
    // The library gears only revolute and prismatic joints, both of them.
    if (!turns(first) || !turns(second)) return;
    Wake(pair);
    b2GearJointDef def;
    def.bodyA = pair.a->body;
    def.bodyB = pair.b->body;
    def.joint1 = first->joint;
    def.joint2 = second->joint;
    // The gear keeps coordinate 1 + ratio * coordinate 2 constant, an angle for a revolute joint
    // and a translation for a prismatic one. With ratio 2 between two revolute joints, turning the
    // second by 0.1 turns the first by -0.2.
    def.ratio = Float(args, 4);
    def.collideConnected = false;
    CPhysicsJoint* gear = PhysicsJoint_Create(pair.world, def, EJointKind::kGear);
    // These ids are how PhysicsJoint_Delete finds the gear when one of its joints goes. Left at 0,
    // the gear would outlive that joint and the library would follow a dead pointer. This is why
    // the gear does not end in Made.
    gear->gearOf[0] = first->id;
    gear->gearOf[1] = second->id;
    VMValue_SetReal(result, gear->id);
}

CODE_BUILTIN(F_PhysicsJointWeldCreate) {
    SJointPair pair;
    if (!BeginJoint(result, args, self, other,
                    "physics_joint_weld_create: An instance does not have an associated physics "
                    "representation",
                    &pair))
        return;
    const float s = pair.world->scale;
    Wake(pair);
    b2WeldJointDef def;
    def.Initialize(pair.a->body, pair.b->body, Point(args, 2, s));
    // Replaces the relative angle Initialize measured, so the bodies are held at the angle asked
    // for, not at the one they have now. The sign is turned: 90 becomes about -1.571, which is
    // also what value code 8 reads back.
    def.referenceAngle = -Float(args, 4) * kPhysicsPi / 180.0f;
    const float frequency = Float(args, 5), dampingRatio = Float(args, 6);
    // Frequency 0 gives zero stiffness, which the library takes as a rigid weld, not a loose one.
    b2AngularStiffness(def.stiffness, def.damping, frequency, dampingRatio, pair.a->body,
                       pair.b->body);
    def.collideConnected = Flag(args, 7);
    Made(result, pair, def, EJointKind::kWeld, frequency, dampingRatio);
}

CODE_BUILTIN(F_PhysicsJointFrictionCreate) {
    SJointPair pair;
    if (!BeginJoint(result, args, self, other,
                    "physics_joint_friction_create: An instance does not have an associated "
                    "physics representation",
                    &pair))
        return;
    const float s = pair.world->scale;
    Wake(pair);
    b2FrictionJointDef def;
    def.Initialize(pair.a->body, pair.b->body, Point(args, 2, s));
    // The most force and torque the joint may use to resist sliding and turning, passed on without
    // the world scale.
    def.maxForce = Float(args, 4);
    def.maxTorque = Float(args, 5);
    def.collideConnected = Flag(args, 6);
    Made(result, pair, def, EJointKind::kFriction);
}

// Reports an unknown id and returns null, so the callers need only test the pointer.
CPhysicsJoint* JointArg(VMValue* args) {
    CPhysicsJoint* joint = PhysicsJoint_Find(Rounded(args, 0));
    if (!joint) Error(kNoJoint);
    return joint;
}

CODE_BUILTIN(F_PhysicsJointEnableMotor) {
    if (CPhysicsJoint* joint = JointArg(args)) joint->EnableMotor(Flag(args, 1));
}

CODE_BUILTIN(F_PhysicsJointGetValue) {
    // A missing joint is reported and the result is left as the dispatcher made it.
    if (CPhysicsJoint* joint = JointArg(args))
        VMValue_SetReal(result, joint->GetValue(Rounded(args, 1)));
}

CODE_BUILTIN(F_PhysicsJointSetValue) {
    if (CPhysicsJoint* joint = JointArg(args)) joint->SetValue(Rounded(args, 1), Float(args, 2));
}

CODE_BUILTIN(F_PhysicsJointDelete) {
    // Without a world nothing is deleted. With one, an id that names no joint is passed over
    // silently, since the returned false is not used.
    if (!Physics_World()) return;
    PhysicsJoint_Delete(Rounded(args, 0));
}

}  // namespace

// The last number is the argument count, and it must cover the highest index the builtin reads:
// the revolute one reads up to args 10 and so takes 11. A new argument has to be added in both
// places.
void Physics_RegisterJointFunctions() {
    Code_Function_Register("physics_joint_distance_create", F_PhysicsJointDistanceCreate, 7);
    Code_Function_Register("physics_joint_rope_create", F_PhysicsJointRopeCreate, 8);
    Code_Function_Register("physics_joint_revolute_create", F_PhysicsJointRevoluteCreate, 11);
    Code_Function_Register("physics_joint_prismatic_create", F_PhysicsJointPrismaticCreate, 13);
    Code_Function_Register("physics_joint_pulley_create", F_PhysicsJointPulleyCreate, 12);
    Code_Function_Register("physics_joint_wheel_create", F_PhysicsJointWheelCreate, 12);
    Code_Function_Register("physics_joint_gear_create", F_PhysicsJointGearCreate, 5);
    Code_Function_Register("physics_joint_weld_create", F_PhysicsJointWeldCreate, 8);
    Code_Function_Register("physics_joint_friction_create", F_PhysicsJointFrictionCreate, 7);
    Code_Function_Register("physics_joint_enable_motor", F_PhysicsJointEnableMotor, 2);
    Code_Function_Register("physics_joint_get_value", F_PhysicsJointGetValue, 2);
    Code_Function_Register("physics_joint_set_value", F_PhysicsJointSetValue, 3);
    Code_Function_Register("physics_joint_delete", F_PhysicsJointDelete, 1);
}
