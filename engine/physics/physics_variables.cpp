// The physics side of the phy_ built-in variables: an instance's body read and written in
// room units through the current room's world.
#include <cmath>

#include "engine/physics/physics_body.h"
#include "engine/physics/physics_variables.h"
#include "engine/physics/physics_world.h"
#include "engine/room/room_data.h"
#include "engine/room/room_switch.h"
#include "engine/variable/builtin_physics_hooks.h"

namespace {

using P = EPhysicsVariable;

// Radians times 180, then divided by pi, in floats: whole degrees set through the variables
// read back whole, where multiplying by a rounded 180 / pi would leave 1 as 0.99999994.
float Degrees(float radians) {
    return radians * 180.0f / kPhysicsPi;
}

float RoomSpeed() {
    const CRoomData* room = Room_Current();
    // Without a current room, 30 steps per second are assumed, which also keeps the speed
    // divisions below from failing for lack of a room.
    return room ? static_cast<float>(room->speed) : 30.0f;
}

// Holds no state: each call looks up the world and the body afresh, so nothing goes stale when the
// room or the body changes.
class CPhysicsVariables : public IInstancePhysicsVariables {
public:
    // Answers in three stages: contact data that needs a world, plain body values that need a
    // body, and converted values that need both. A variable unknown to one switch falls to the
    // next, and the last answers false.
    bool Get(CObjectInstance* instance, EPhysicsVariable variable, int32_t index,
             double* value) override {
        CPhysicsWorld* world = Physics_CurrentWorld();
        float x = 0.0f, y = 0.0f;
        // Contacts are asked of the world by instance, so these cases come before the body lookup.
        // Only they use the index.
        switch (variable) {
            case P::kCollisionPoints:
                if (!world) return false;
                *value = world->GetCollisionPointCount(instance);
                return true;
            case P::kCollisionX:
            case P::kCollisionY:
                // When the world has no such point, false is returned and value is left unwritten.
                if (!world || !world->GetCollisionPoint(instance, index, &x, &y)) return false;
                *value = variable == P::kCollisionX ? x : y;
                return true;
            case P::kNormalX:
            case P::kNormalY:
                if (!world || !world->GetCollisionNormal(instance, index, &x, &y)) return false;
                *value = variable == P::kNormalX ? x : y;
                return true;
            default:
                break;
        }
        // From here on an instance without a physics body has no answer.
        CPhysicsBody* record = PhysicsBody_Of(instance);
        if (!record) return false;
        const b2Body* body = record->body;
        switch (variable) {
            case P::kAngularDamping:
                *value = body->GetAngularDamping();
                return true;
            case P::kLinearDamping:
                *value = body->GetLinearDamping();
                return true;
            case P::kBullet:
                *value = body->IsBullet() ? 1 : 0;
                return true;
            case P::kFixedRotation:
                *value = body->IsFixedRotation() ? 1 : 0;
                return true;
            case P::kActive:
                *value = body->IsEnabled() ? 1 : 0;
                return true;
            case P::kMass:
                *value = body->GetMass();
                return true;
            case P::kInertia:
                *value = body->GetInertia();
                return true;
            // A static body reads 0 both here and for kKinematic.
            case P::kDynamic:
                *value = body->GetType() == b2_dynamicBody ? 1 : 0;
                return true;
            case P::kKinematic:
                *value = body->GetType() == b2_kinematicBody ? 1 : 0;
                return true;
            // The opposite of Box2D's awake flag.
            case P::kSleeping:
                *value = body->IsAwake() ? 0 : 1;
                return true;
            default:
                break;
        }
        // The rest convert units: angles to degrees, lengths with the world's scale.
        if (!world) return false;
        // Physics length is room length times scale, so getters divide and setters multiply. At a
        // scale of 0.1 a body at 5 reads as 50.
        const float s = world->scale;
        const b2Vec2 v = body->GetLinearVelocity();
        switch (variable) {
            case P::kRotation:
                *value = Degrees(body->GetAngle());
                return true;
            // Still a rate per second; only the angle's unit changes.
            case P::kAngularVelocity:
                *value = Degrees(body->GetAngularVelocity());
                return true;
            case P::kPositionX:
                *value = body->GetPosition().x / s;
                return true;
            case P::kPositionY:
                *value = body->GetPosition().y / s;
                return true;
            case P::kLinearVelocityX:
                *value = v.x / s;
                return true;
            case P::kLinearVelocityY:
                *value = v.y / s;
                return true;
            // The linear velocity is per second, this one per room step. At a scale of 0.1 and 30
            // steps per second, a velocity of 6 is 60 room units a second, or 2 a step.
            case P::kSpeedX:
                *value = v.x / s / RoomSpeed();
                return true;
            case P::kSpeedY:
                *value = v.y / s / RoomSpeed();
                return true;
            // The length of the per-step velocity, so never negative: components of 3 and 4 give
            // 5.
            case P::kSpeed: {
                const float sx = v.x / s / RoomSpeed(), sy = v.y / s / RoomSpeed();
                *value = std::sqrt(sx * sx + sy * sy);
                return true;
            }
            // The centre of mass, which differs from the position when the body's mass is not
            // centred on its origin.
            case P::kComX:
                *value = body->GetWorldCenter().x / s;
                return true;
            case P::kComY:
                *value = body->GetWorldCenter().y / s;
                return true;
            // The record keeps the previous position in physics lengths, so it is divided by the
            // scale like the current one.
            case P::kPositionXPrevious:
                *value = record->previousX / s;
                return true;
            case P::kPositionYPrevious:
                *value = record->previousY / s;
                return true;
            default:
                return false;
        }
    }

    // Returns true once the value has been passed on. Variables in neither switch, such as mass,
    // inertia, the centre of mass and the previous position, answer false and change nothing.
    bool Set(CObjectInstance* instance, EPhysicsVariable variable, double value) override {
        CPhysicsBody* record = PhysicsBody_Of(instance);
        if (!record) return false;
        b2Body* body = record->body;
        const auto f = static_cast<float>(value);
        switch (variable) {
            case P::kAngularDamping:
                body->SetAngularDamping(f);
                return true;
            case P::kLinearDamping:
                body->SetLinearDamping(f);
                return true;
            case P::kBullet:
                // Any value other than zero counts as true, so 0.3 and -1 both switch it on.
                body->SetBullet(value != 0.0);
                return true;
            case P::kFixedRotation:
                body->SetFixedRotation(value != 0.0);
                return true;
            case P::kActive:
                body->SetEnabled(value != 0.0);
                return true;
            default:
                break;
        }
        // The rest convert units, as their getters do.
        CPhysicsWorld* world = Physics_CurrentWorld();
        // The settings above need no scale and so work without a current world; everything below
        // needs one.
        if (!world) return false;
        const float s = world->scale;
        // The setters below take both components at once, so the one not being assigned is read
        // here and passed back unchanged.
        const b2Vec2 p = body->GetPosition(), v = body->GetLinearVelocity();
        switch (variable) {
            // The angle goes to the record as given, with no conversion at this call, and so does
            // the angular velocity.
            case P::kRotation:
                record->SetRotation(f);
                return true;
            case P::kAngularVelocity:
                record->SetAngularVelocity(f);
                return true;
            case P::kPositionX:
                // The product is formed in double and narrowed once, at the end.
                record->SetPosition(static_cast<float>(value * s), p.y);
                return true;
            case P::kPositionY:
                record->SetPosition(p.x, static_cast<float>(value * s));
                return true;
            case P::kLinearVelocityX:
                record->SetLinearVelocity(static_cast<float>(value * s), v.y);
                return true;
            case P::kLinearVelocityY:
                record->SetLinearVelocity(v.x, static_cast<float>(value * s));
                return true;
            case P::kSpeedX:
                // The inverse of the getter: 2 units a step at a scale of 0.1 and 30 steps per
                // second becomes 2 * 0.1 * 30 = 6.
                record->SetLinearVelocity(static_cast<float>(value * s * RoomSpeed()), v.y);
                return true;
            case P::kSpeedY:
                record->SetLinearVelocity(v.x, static_cast<float>(value * s * RoomSpeed()));
                return true;
            // kSpeed ends here too: a length alone gives no direction to set.
            default:
                return false;
        }
    }
};

}  // namespace

IInstancePhysicsVariables* Physics_Variables() {
    // Built on the first call and shared by all callers, who must not delete it.
    static CPhysicsVariables variables;
    return &variables;
}
