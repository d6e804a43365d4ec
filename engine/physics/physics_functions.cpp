// The physics builtins of the world, the fixture definitions and the bodies, and the
// registration of every physics group in order.
#include <cmath>
#include <vector>

#include "engine/code/value_rules.h"
#include "engine/object/instance_table.h"
#include "engine/object/object_instance.h"
#include "engine/object/object_table.h"
#include "engine/object/object_type.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_builtins.h"
#include "engine/physics/physics_debug_draw.h"
#include "engine/physics/physics_fixture.h"
#include "engine/physics/physics_world.h"
#include "engine/room/instance_walk.h"
#include "engine/room/room_data.h"
#include "engine/room/room_switch.h"

using namespace physics_args;

namespace {

// Connects script calls to the physics engine. A handler reads its arguments by index, finds the
// room's world, a fixture definition or the calling instance's body, and acts only when the
// lookups it needs succeed. Script lengths are multiplied by the world's scale to become metres,
// so shapes with lengths can't be set before a world exists. Templates turn small setters and enum
// values into separate handlers, and the registration functions at the end tie each handler to its
// script name and argument count.
constexpr const char* kNoRoom = "No room is available to create a physics world for";
constexpr const char* kBindNoWorld =
    "Cannot bind a fixture if no physics world exists for the current room";
constexpr const char* kNotValid = "  is not valid.";

// ---- world

CODE_BUILTIN(F_PhysicsWorldCreate) {
    CRoomData* room = Room_Current();
    if (!room) return Error(kNoRoom);
    const float scale = Float(args, 0);
    // A repeated call for the same room keeps the world object and only updates its scale and
    // speed.
    if (CPhysicsWorld* world = Physics_WorldOf(room)) {
        world->SetScale(scale);
        world->updateSpeed = room->speed;
        return;
    }
    room->physicsWorld = true;
    Physics_CreateWorld(room, scale, room->speed);
}

// The world builtins name the missing room before the missing world.
CPhysicsWorld* WorldOfRoom() {
    if (!Room_Current()) {
        Error(kNoRoom);
        return nullptr;
    }
    return Physics_World();
}

CODE_BUILTIN(F_PhysicsWorldGravity) {
    // Gravity is passed on as given, without the length scale.
    if (CPhysicsWorld* world = WorldOfRoom()) world->SetGravity(Float(args, 0), Float(args, 1));
}

CODE_BUILTIN(F_PhysicsWorldUpdateSpeed) {
    if (CPhysicsWorld* world = WorldOfRoom()) world->updateSpeed = Rounded(args, 0);
}

CODE_BUILTIN(F_PhysicsWorldUpdateIterations) {
    if (CPhysicsWorld* world = WorldOfRoom()) world->iterations = Rounded(args, 0);
}

CODE_BUILTIN(F_PhysicsWorldDrawDebug) {
    if (CPhysicsWorld* world = Physics_World()) world->DrawDebug(Rounded(args, 0));
}

CODE_BUILTIN(F_PhysicsPauseEnable) {
    if (CPhysicsWorld* world = Physics_World(
            "physics_pause_enable() The current room does not have a physics world representation"))
        world->paused = Flag(args, 0);
}

// ---- fixture definitions

CPhysicsFixture* FixtureArg(VMValue* args) {
    CPhysicsFixture* fixture = PhysicsFixture_Find(Rounded(args, 0));
    if (!fixture) Error(kNoFixture);
    return fixture;
}

CODE_BUILTIN(F_PhysicsFixtureCreate) {
    // Scripts hold only the id; the object stays in the table until physics_fixture_delete removes
    // it.
    VMValue_SetReal(result, PhysicsFixture_Create()->id);
}

// Keeps the lookup and its error in one place, so a setter runs only with an existing definition.
// Argument 0 is the fixture id, which is why the setters read their values from index 1.
template <void (*Apply)(CPhysicsFixture&, VMValue*)>
CODE_BUILTIN(F_FixtureSetter) {
    if (CPhysicsFixture* fixture = FixtureArg(args)) Apply(*fixture, args);
}

void SetKinematic(CPhysicsFixture& f, VMValue*) {
    // This builtin takes no value, and no setter here turns the flag off again.
    f.kinematic = true;
}
void SetAwake(CPhysicsFixture& f, VMValue* args) {
    f.awake = Flag(args, 1);
}
void SetDensity(CPhysicsFixture& f, VMValue* args) {
    f.definition.density = Float(args, 1);
}
void SetRestitution(CPhysicsFixture& f, VMValue* args) {
    f.definition.restitution = Float(args, 1);
}
void SetFriction(CPhysicsFixture& f, VMValue* args) {
    f.definition.friction = Float(args, 1);
}
void SetGroup(CPhysicsFixture& f, VMValue* args) {
    // Box2D stores the group index in 16 bits, so only values from -32768 to 32767 pass through
    // the cast unchanged.
    f.definition.filter.groupIndex = static_cast<int16_t>(Rounded(args, 1));
}
void SetSensor(CPhysicsFixture& f, VMValue* args) {
    f.definition.isSensor = Flag(args, 1);
}
void SetLinearDamping(CPhysicsFixture& f, VMValue* args) {
    f.linearDamping = Float(args, 1);
}
void SetAngularDamping(CPhysicsFixture& f, VMValue* args) {
    f.angularDamping = Float(args, 1);
}
void SetPolygon(CPhysicsFixture& f, VMValue*) {
    // Starting a polygon involves no lengths, so this works without a world. Its points are scaled
    // later, when AddPoint receives them.
    f.SetPolygonShape();
}
void SetChain(CPhysicsFixture& f, VMValue* args) {
    f.SetChainShape(Flag(args, 1));
}

// Shapes with lengths take the current world's scale.
template <void (*Apply)(CPhysicsFixture&, VMValue*, float)>
CODE_BUILTIN(F_FixtureScaledSetter) {
    CPhysicsFixture* fixture = FixtureArg(args);
    if (!fixture) return;
    // Without a world there is no scale, and the definition keeps its former shape.
    if (CPhysicsWorld* world = Physics_World()) Apply(*fixture, args, world->scale);
}

void SetCircle(CPhysicsFixture& f, VMValue* args, float s) {
    // With a scale of 0.1, a script radius of 16 is stored as 1.6 metres.
    f.SetCircleShape(Float(args, 1) * s);
}
void SetBox(CPhysicsFixture& f, VMValue* args, float s) {
    // Both lengths are half extents: 16 and 8 make a box 32 by 16 in script units.
    f.SetBoxShape(Float(args, 1) * s, Float(args, 2) * s);
}
void SetEdge(CPhysicsFixture& f, VMValue* args, float s) {
    f.SetEdgeShape(Float(args, 1) * s, Float(args, 2) * s, Float(args, 3) * s, Float(args, 4) * s);
}
void AddPoint(CPhysicsFixture& f, VMValue* args, float s) {
    // The scale is applied as the point is added, so a later change of the world's scale leaves
    // stored points as they were.
    if (!f.AddPoint(Float(args, 1) * s, Float(args, 2) * s))
        Error(
            "The fixture must be a polygon shape, convex, ordered clockwise and have no more "
            "than 8 points");
}

CODE_BUILTIN(F_PhysicsFixtureDelete) {
    // The returned bool is dropped, so deleting an unknown id does nothing and raises no error.
    PhysicsFixture_Delete(Rounded(args, 0));
}

// The common core of the two bind builtins: the last bind's fixture id, -1 for none.
int32_t BindToTargets(int32_t fixtureId, double target, CObjectInstance* self, float ox, float oy) {
    // The definition is checked before the world, so when both are missing the script sees the
    // fixture error.
    CPhysicsFixture* fixture = PhysicsFixture_Find(fixtureId);
    if (!fixture) {
        Error(kNoFixture);
        return -1;
    }
    CPhysicsWorld* world = Physics_CurrentWorld();
    if (!world) {
        Error(kBindNoWorld);
        return -1;
    }
    const int32_t which = Real_RoundToInt32(target);
    if (which == kTargetSelf) {
        // The instance table's entry for the id is preferred; the pointer passed in is used when
        // the table has none.
        CObjectInstance* instance = self ? Instance_Lookup(self->id) : nullptr;
        if (!instance) instance = self;
        return instance ? world->BindFixture(*fixture, instance, ox, oy) : -1;
    }
    // Numbers from kTargetFirstInstanceId upwards name a single instance. Lower ones other than
    // kTargetSelf go to the walk, which can yield several instances or none.
    if (which >= kTargetFirstInstanceId) {
        CObjectInstance* instance = Instance_Lookup(which);
        if (!instance) {
            Error(kNotValid);
            return -1;
        }
        return world->BindFixture(*fixture, instance, ox, oy);
    }
    // A bind may make instances' bodies; the walk's list is not changed by it.
    std::vector<CObjectInstance*> targets;
    Instance_WalkTarget(which, [&](CObjectInstance* at) {
        targets.push_back(at);
        return false;
    });
    // Stays -1 when the walk finds nothing. With three targets the script gets the id from the
    // third bind, and the first two ids are not returned.
    int32_t last = -1;
    for (CObjectInstance* at : targets)
        last = world->BindFixture(*fixture, at, ox, oy);
    return last;
}

CODE_BUILTIN(F_PhysicsFixtureBind) {
    // A plain bind is an extended bind with no offset.
    VMValue_SetReal(result, BindToTargets(Rounded(args, 0), Real(args, 1), self, 0.0f, 0.0f));
}

CODE_BUILTIN(F_PhysicsFixtureBindExt) {
    VMValue_SetReal(result, BindToTargets(Rounded(args, 0), Real(args, 1), self, Float(args, 2),
                                          Float(args, 3)));
}

// ---- bodies

// The calling instance's body, then the world.
bool BodyAndWorld(CObjectInstance* self, CPhysicsBody** body, CPhysicsWorld** world) {
    *body = Physics_SelfBody(self);
    // The body is looked up first, so the world isn't consulted without one. Callers may use both
    // pointers only after a true result.
    if (!*body) return false;
    *world = Physics_World();
    return *world != nullptr;
}

enum class EPush { kForce, kImpulse, kLocalForce, kLocalImpulse };

// The kind is a template argument because a registered handler has one fixed signature and no
// place for an extra parameter.
template <EPush Kind>
CODE_BUILTIN(F_PhysicsApply) {
    CPhysicsBody* record = nullptr;
    CPhysicsWorld* world = nullptr;
    if (!BodyAndWorld(self, &record, &world)) return;
    b2Body* body = record->body;
    // Only the point is a length and gets scaled: 100 script units at a scale of 0.1 become 10
    // metres. The force or impulse vector is passed in the library's own units.
    b2Vec2 point(Float(args, 0) * world->scale, Float(args, 1) * world->scale);
    b2Vec2 vector(Float(args, 2), Float(args, 3));
    if (Kind == EPush::kLocalForce || Kind == EPush::kLocalImpulse) {
        // The point is rotated and moved, the vector only rotated. For a body at (5, 0) turned by
        // 90 degrees, local point (1, 0) becomes (5, 1), while vector (1, 0) becomes (0, 1).
        point = body->GetWorldPoint(point);
        vector = body->GetWorldVector(vector);
    }
    // A force builds up velocity over the next step, while an impulse changes the velocity at
    // once. The final true wakes a sleeping body, which would otherwise ignore the push.
    if (Kind == EPush::kForce || Kind == EPush::kLocalForce)
        body->ApplyForce(vector, point, true);
    else
        body->ApplyLinearImpulse(vector, point, true);
}

CODE_BUILTIN(F_PhysicsApplyTorque) {
    if (CPhysicsBody* record = Physics_SelfBody(self))
        record->body->ApplyTorque(Float(args, 0), true);
}

CODE_BUILTIN(F_PhysicsApplyAngularImpulse) {
    CPhysicsBody* record = nullptr;
    CPhysicsWorld* world = nullptr;
    if (BodyAndWorld(self, &record, &world))
        record->body->ApplyAngularImpulse(Float(args, 0), true);
}

CODE_BUILTIN(F_PhysicsMassProperties) {
    CPhysicsBody* record = nullptr;
    CPhysicsWorld* world = nullptr;
    if (!BodyAndWorld(self, &record, &world)) return;
    b2MassData data;
    data.mass = Float(args, 0);
    // The centre is in the body's local coordinates, so it is scaled but not placed in the world.
    data.center.Set(Float(args, 1) * world->scale, Float(args, 2) * world->scale);
    data.I = Float(args, 3);
    // The library stops on an inertia that leaves nothing about the centre of mass; such
    // an inertia is not taken (the body keeps its own).
    const float mass = data.mass > 0.0f ? data.mass : 1.0f;
    if (data.I > 0.0f && data.I - mass * b2Dot(data.center, data.center) <= 0.0f) data.I = 0.0f;
    // These values last until the mass is computed from the fixtures again, as a density change in
    // F_PhysicsSetMaterial does.
    record->body->SetMassData(&data);
    record->body->SetAwake(true);
}

// Some fixture of the instance's body placed at the transform overlaps some of the other's.
bool TestOverlap(const CPhysicsBody& body, const b2Transform& at, const CPhysicsBody& other) {
    // The tested body isn't moved: its shapes are tried at the given transform, while the other
    // body's are taken where they are now. The first overlapping pair ends the search.
    const b2Transform& theirs = other.body->GetTransform();
    for (const b2Fixture* a = body.body->GetFixtureList(); a; a = a->GetNext())
        for (const b2Fixture* b = other.body->GetFixtureList(); b; b = b->GetNext())
            if (b2TestOverlap(a->GetShape(), 0, b->GetShape(), 0, at, theirs)) return true;
    return false;
}

CODE_BUILTIN(F_PhysicsTestOverlap) {
    // Set first, so that each early return below leaves the script with 0.
    VMValue_SetReal(result, 0);
    CPhysicsBody* record = nullptr;
    CPhysicsWorld* world = nullptr;
    if (!BodyAndWorld(self, &record, &world)) return;
    // The script gives the angle in degrees and b2Rot takes radians, so 90 becomes half of pi.
    b2Transform at(b2Vec2(Float(args, 0) * world->scale, Float(args, 1) * world->scale),
                   b2Rot(Float(args, 2) * kPhysicsPi / 180.0f));
    const int32_t target = Rounded(args, 3);
    auto overlaps = [&](CObjectInstance* instance) {
        const CPhysicsBody* other = PhysicsBody_Of(instance);
        // An instance without a body counts as not overlapping.
        return other && TestOverlap(*record, at, *other);
    };
    if (target == kTargetSelf) {
        // Tests the proposed placement against the body's own present one.
        VMValue_SetReal(result, overlaps(self) ? 1 : 0);
        return;
    }
    if (target >= kTargetFirstInstanceId) {
        CObjectInstance* instance = Instance_Lookup(target);
        if (!instance) return Error("physics_test_overlap:   is not valid.");
        VMValue_SetReal(result, overlaps(instance) ? 1 : 0);
        return;
    }
    // The same callback serves the walk, which reports whether it returned true for some instance.
    if (Instance_WalkTarget(target, overlaps)) VMValue_SetReal(result, 1);
}

CODE_BUILTIN(F_PhysicsRemoveFixture) {
    // The script sees -1 when no body was reached, 0 when the body has no such fixture and 1 when
    // it was removed. With several targets, the last one that has a body decides.
    VMValue_SetReal(result, -1);
    if (!Physics_CurrentWorld()) return Error(kBindNoWorld);
    const int32_t target = Rounded(args, 0), id = Rounded(args, 1);
    auto remove = [&](CObjectInstance* instance) {
        if (CPhysicsBody* body = PhysicsBody_Of(instance))
            VMValue_SetReal(result, body->RemoveFixture(id) ? 1 : 0);
        return false;
    };
    if (target == kTargetSelf) {
        if (self) remove(self);
        return;
    }
    if (target >= kTargetFirstInstanceId) {
        CObjectInstance* instance = Instance_Lookup(target);
        if (!instance) return Error(kNotValid);
        remove(instance);
        return;
    }
    // The targets are collected first, so no fixture is removed while the walk is still running.
    std::vector<CObjectInstance*> targets;
    Instance_WalkTarget(target, [&](CObjectInstance* at) {
        targets.push_back(at);
        return false;
    });
    for (CObjectInstance* at : targets)
        remove(at);
}

enum class EMaterial { kFriction, kDensity, kRestitution };

template <EMaterial Which>
CODE_BUILTIN(F_PhysicsGetMaterial) {
    // -1 means that the caller has no body, while an unknown fixture id on an existing body gives
    // 0.
    VMValue_SetReal(result, -1);
    CPhysicsBody* record = Physics_SelfBody(self);
    if (!record) return;
    const b2Fixture* fixture = record->Fixture(Rounded(args, 0));
    double value = 0;
    if (fixture)
        value = Which == EMaterial::kFriction  ? fixture->GetFriction()
                : Which == EMaterial::kDensity ? fixture->GetDensity()
                                               : fixture->GetRestitution();
    VMValue_SetReal(result, value);
}

template <EMaterial Which>
CODE_BUILTIN(F_PhysicsSetMaterial) {
    VMValue_SetReal(result, -1);
    CPhysicsBody* record = Physics_SelfBody(self);
    if (!record) return;
    // From here on the result is 0, whether or not the fixture is found.
    VMValue_SetReal(result, 0);
    // This is the fixture bound to the body, not its definition, so later binds of that definition
    // are unaffected.
    b2Fixture* fixture = record->Fixture(Rounded(args, 0));
    if (!fixture) return;
    const float value = Float(args, 1);
    // Box2D mixes friction into a contact when the contact is created, so pairs already touching
    // keep their old value.
    if (Which == EMaterial::kFriction) fixture->SetFriction(value);
    if (Which == EMaterial::kRestitution) fixture->SetRestitution(value);
    if (Which == EMaterial::kDensity) {
        fixture->SetDensity(value);
        // SetDensity alone leaves the body's mass unchanged; it has to be recomputed from the
        // fixtures.
        record->body->ResetMassData();
    }
}

CODE_BUILTIN(F_PhysicsDrawDebug) {
    CPhysicsWorld* world = Physics_World();
    if (!world) return;
    // The scale is metres per script unit, so drawing needs its inverse: 0.1 gives 10 pixels per
    // metre.
    if (const CPhysicsBody* body = PhysicsBody_Of(self))
        PhysicsBody_DrawDebug(*body, 1.0f / world->scale);
}

}  // namespace

// The last number is the argument count. Handlers index args directly, so it must cover the
// highest index read.
void Physics_RegisterWorldFunctions() {
    Code_Function_Register("physics_world_create", F_PhysicsWorldCreate, 1);
    Code_Function_Register("physics_world_gravity", F_PhysicsWorldGravity, 2);
    Code_Function_Register("physics_world_update_speed", F_PhysicsWorldUpdateSpeed, 1);
    Code_Function_Register("physics_world_update_iterations", F_PhysicsWorldUpdateIterations, 1);
    Code_Function_Register("physics_world_draw_debug", F_PhysicsWorldDrawDebug, 1);
    Code_Function_Register("physics_pause_enable", F_PhysicsPauseEnable, 1);
}

// Setters that take lengths must be registered through F_FixtureScaledSetter, the others through
// F_FixtureSetter. The wrappers expect different function signatures, so a mix-up doesn't compile.
void Physics_RegisterFixtureFunctions() {
    Code_Function_Register("physics_fixture_create", F_PhysicsFixtureCreate, 0);
    Code_Function_Register("physics_fixture_set_kinematic", F_FixtureSetter<SetKinematic>, 1);
    Code_Function_Register("physics_fixture_set_awake", F_FixtureSetter<SetAwake>, 2);
    Code_Function_Register("physics_fixture_set_density", F_FixtureSetter<SetDensity>, 2);
    Code_Function_Register("physics_fixture_set_restitution", F_FixtureSetter<SetRestitution>, 2);
    Code_Function_Register("physics_fixture_set_friction", F_FixtureSetter<SetFriction>, 2);
    Code_Function_Register("physics_fixture_set_collision_group", F_FixtureSetter<SetGroup>, 2);
    Code_Function_Register("physics_fixture_set_sensor", F_FixtureSetter<SetSensor>, 2);
    Code_Function_Register("physics_fixture_set_linear_damping", F_FixtureSetter<SetLinearDamping>,
                           2);
    Code_Function_Register("physics_fixture_set_angular_damping",
                           F_FixtureSetter<SetAngularDamping>, 2);
    Code_Function_Register("physics_fixture_set_circle_shape", F_FixtureScaledSetter<SetCircle>, 2);
    Code_Function_Register("physics_fixture_set_box_shape", F_FixtureScaledSetter<SetBox>, 3);
    Code_Function_Register("physics_fixture_set_edge_shape", F_FixtureScaledSetter<SetEdge>, 5);
    Code_Function_Register("physics_fixture_set_polygon_shape", F_FixtureSetter<SetPolygon>, 1);
    Code_Function_Register("physics_fixture_set_chain_shape", F_FixtureSetter<SetChain>, 2);
    Code_Function_Register("physics_fixture_add_point", F_FixtureScaledSetter<AddPoint>, 3);
    Code_Function_Register("physics_fixture_bind", F_PhysicsFixtureBind, 2);
    Code_Function_Register("physics_fixture_bind_ext", F_PhysicsFixtureBindExt, 4);
    Code_Function_Register("physics_fixture_delete", F_PhysicsFixtureDelete, 1);
}

// Each template instance is a handler of its own, so a new push or material kind needs both an
// enum value and a line here.
void Physics_RegisterBodyFunctions() {
    Code_Function_Register("physics_apply_force", F_PhysicsApply<EPush::kForce>, 4);
    Code_Function_Register("physics_apply_impulse", F_PhysicsApply<EPush::kImpulse>, 4);
    Code_Function_Register("physics_apply_local_force", F_PhysicsApply<EPush::kLocalForce>, 4);
    Code_Function_Register("physics_apply_local_impulse", F_PhysicsApply<EPush::kLocalImpulse>, 4);
    Code_Function_Register("physics_apply_torque", F_PhysicsApplyTorque, 1);
    Code_Function_Register("physics_apply_angular_impulse", F_PhysicsApplyAngularImpulse, 1);
    Code_Function_Register("physics_mass_properties", F_PhysicsMassProperties, 4);
    Code_Function_Register("physics_test_overlap", F_PhysicsTestOverlap, 4);
    Code_Function_Register("physics_remove_fixture", F_PhysicsRemoveFixture, 2);
    Code_Function_Register("physics_get_friction", F_PhysicsGetMaterial<EMaterial::kFriction>, 1);
    Code_Function_Register("physics_get_density", F_PhysicsGetMaterial<EMaterial::kDensity>, 1);
    Code_Function_Register("physics_get_restitution", F_PhysicsGetMaterial<EMaterial::kRestitution>,
                           1);
    Code_Function_Register("physics_set_friction", F_PhysicsSetMaterial<EMaterial::kFriction>, 2);
    Code_Function_Register("physics_set_density", F_PhysicsSetMaterial<EMaterial::kDensity>, 2);
    Code_Function_Register("physics_set_restitution", F_PhysicsSetMaterial<EMaterial::kRestitution>,
                           2);
    Code_Function_Register("physics_draw_debug", F_PhysicsDrawDebug, 0);
}

// A new group of builtins has to be added here, since this is where the group functions are
// called.
void InitPhysicsFunctions() {
    Physics_RegisterWorldFunctions();
    Physics_RegisterFixtureFunctions();
    Physics_RegisterBodyFunctions();
    Physics_RegisterJointFunctions();
    Physics_RegisterParticleFunctions();
}
