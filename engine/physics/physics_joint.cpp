// The joint table and the joint value codes.
#include "engine/physics/physics_joint.h"

#include <map>
#include <memory>
#include <vector>

#include "engine/physics/physics_world.h"

namespace {

// The map owns the records through unique_ptr, so a pointer handed out stays valid while other
// joints come and go, until its own entry is erased. The b2Joint inside belongs to the library's
// world and is not freed with the record.
std::map<int32_t, std::unique_ptr<CPhysicsJoint>>& Table() {
    static std::map<int32_t, std::unique_ptr<CPhysicsJoint>> table;
    return table;
}
// Raised before use, so the first joint gets 1 and 0 stays free to mean no joint in
// PhysicsJoint_IdOf and gearOf.
int32_t g_lastId = 0;

// The solver skips sleeping bodies, so a motor started on a resting pair would show no effect
// until something else woke them.
void WakeBodies(b2Joint* joint) {
    joint->GetBodyA()->SetAwake(true);
    joint->GetBodyB()->SetAwake(true);
}

// 1 / the current room world's update speed, as the library's reaction queries take it.
float InverseStep() {
    CPhysicsWorld* world = Physics_CurrentWorld();
    // With no world or a speed of 0 the result is 0. The library multiplies its impulses by this
    // factor, so reaction forces and torques then read as 0 instead of dividing by zero.
    return world && world->updateSpeed != 0 ? 1.0f / static_cast<float>(world->updateSpeed) : 0.0f;
}

// Turns the library's radians into the degrees scripts use for limits: pi / 2 becomes 90.
constexpr float kDegrees = 180.0f / kPhysicsPi;

}  // namespace

// Needs a live world that is not in the middle of its step, since the library refuses to create
// joints while it is stepping.
CPhysicsJoint* PhysicsJoint_Create(CPhysicsWorld* world, const b2JointDef& definition,
                                   EJointKind kind) {
    auto record = std::make_unique<CPhysicsJoint>();
    record->world = world;
    record->id = ++g_lastId;
    record->kind = kind;
    record->joint = world->World().CreateJoint(&definition);
    // The user data carries the id as a number, not the address of the record, so
    // PhysicsJoint_IdOf can answer without touching the table.
    record->joint->GetUserData().pointer = static_cast<uintptr_t>(record->id);
    // Taken before the move, which leaves the local pointer empty.
    CPhysicsJoint* made = record.get();
    Table()[made->id] = std::move(record);
    return made;
}

CPhysicsJoint* PhysicsJoint_Find(int32_t id) {
    auto found = Table().find(id);
    return found == Table().end() ? nullptr : found->second.get();
}

int32_t PhysicsJoint_IdOf(const b2Joint* joint) {
    // The cast only reaches the accessor; nothing is written. A joint whose user data was left at
    // the library's default gives 0.
    return joint ? static_cast<int32_t>(const_cast<b2Joint*>(joint)->GetUserData().pointer) : 0;
}

bool PhysicsJoint_Delete(int32_t id) {
    auto found = Table().find(id);
    if (found == Table().end()) return false;
    // The gears are collected first because each nested call erases from the table, which must not
    // happen under the loop that walks it. With gear 3 built on joints 1 and 2, deleting 1 removes
    // 3, then 1, and leaves 2.
    std::vector<int32_t> gears;
    for (const auto& [otherId, other] : Table())
        if (other->kind == EJointKind::kGear && (other->gearOf[0] == id || other->gearOf[1] == id))
            gears.push_back(otherId);
    for (int32_t gear : gears)
        PhysicsJoint_Delete(gear);
    found = Table().find(id);
    // The record is moved out before the erase because its world and joint pointers are still
    // needed for the library call. By then the table no longer names the joint.
    std::unique_ptr<CPhysicsJoint> record = std::move(found->second);
    Table().erase(found);
    record->world->World().DestroyJoint(record->joint);
    return true;
}

// The library's world frees its joints when it is destroyed, so only the records are dropped here.
// Calling DestroyJoint as well would free them twice. The erase returns the next entry, which
// keeps the walk valid.
void PhysicsJoint_ForgetWorld(const CPhysicsWorld* world) {
    for (auto at = Table().begin(); at != Table().end();)
        at = at->second->world == world ? Table().erase(at) : std::next(at);
}

void CPhysicsJoint::EnableMotor(bool on) {
    switch (kind) {
        case EJointKind::kRevolute:
            static_cast<b2RevoluteJoint*>(joint)->EnableMotor(on);
            break;
        case EJointKind::kPrismatic:
            static_cast<b2PrismaticJoint*>(joint)->EnableMotor(on);
            break;
        case EJointKind::kWheel:
            static_cast<b2WheelJoint*>(joint)->EnableMotor(on);
            break;
        // The other kinds have no motor here; they return without waking their bodies.
        default:
            return;
    }
    WakeBodies(joint);
}

// Turns frequency and damping ratio into the library's stiffness and damping, which depend on the
// bodies' masses at this moment; a later change of mass is not followed. Two bodies of mass 2 act
// as mass 1, so frequency 1 with ratio 0.5 gives a stiffness of about 39.5 and a damping of about
// 6.28. Frequency 0 gives 0 for both.
void CPhysicsJoint::ApplySpring() {
    float stiffness = 0.0f, damping = 0.0f;
    if (kind == EJointKind::kWeld) {
        // A weld springs in rotation, so its conversion uses rotational inertia instead of mass.
        b2AngularStiffness(stiffness, damping, frequency, dampingRatio, joint->GetBodyA(),
                           joint->GetBodyB());
        static_cast<b2WeldJoint*>(joint)->SetStiffness(stiffness);
        static_cast<b2WeldJoint*>(joint)->SetDamping(damping);
        return;
    }
    b2LinearStiffness(stiffness, damping, frequency, dampingRatio, joint->GetBodyA(),
                      joint->GetBodyB());
    if (kind == EJointKind::kDistance) {
        static_cast<b2DistanceJoint*>(joint)->SetStiffness(stiffness);
        static_cast<b2DistanceJoint*>(joint)->SetDamping(damping);
    } else if (kind == EJointKind::kWheel) {
        static_cast<b2WheelJoint*>(joint)->SetStiffness(stiffness);
        static_cast<b2WheelJoint*>(joint)->SetDamping(damping);
    }
}

// A code that does not apply to this joint's kind reads 0, the same as an unknown code. Positions
// and lengths come back in the library's units, not divided by the world scale: an anchor created
// at x 320 with scale 0.1 reads 32.
double CPhysicsJoint::GetValue(int32_t code) const {
    // The casts are unchecked, so each typed pointer is set only when kind matches and stays null
    // otherwise. The cases below use that null as their test of the kind.
    const auto* revolute =
        kind == EJointKind::kRevolute ? static_cast<b2RevoluteJoint*>(joint) : nullptr;
    const auto* prismatic =
        kind == EJointKind::kPrismatic ? static_cast<b2PrismaticJoint*>(joint) : nullptr;
    const auto* wheel = kind == EJointKind::kWheel ? static_cast<b2WheelJoint*>(joint) : nullptr;
    // A rope is a distance joint inside the library, so both kinds share this pointer. Codes 15
    // and 22 therefore test kind itself to tell them apart.
    const auto* distance = kind == EJointKind::kDistance || kind == EJointKind::kRope
                               ? static_cast<b2DistanceJoint*>(joint)
                               : nullptr;
    const bool springy =
        kind == EJointKind::kDistance || kind == EJointKind::kWheel || kind == EJointKind::kWeld;
    switch (code) {
        case 0:
            return joint->GetAnchorA().x;
        case 1:
            return joint->GetAnchorA().y;
        case 2:
            return joint->GetAnchorB().x;
        case 3:
            return joint->GetAnchorB().y;
        case 4:
            return joint->GetReactionForce(InverseStep()).x;
        case 5:
            return joint->GetReactionForce(InverseStep()).y;
        case 6:
            return joint->GetReactionTorque(InverseStep());
        case 7:
            if (revolute) return revolute->GetMotorSpeed();
            if (prismatic) return prismatic->GetMotorSpeed();
            if (wheel) return wheel->GetMotorSpeed();
            return 0;
        case 8:
            // This angle is in radians, while the limits under 19 and 20 are in degrees.
            if (revolute) return revolute->GetJointAngle();
            if (kind == EJointKind::kWeld)
                return static_cast<b2WeldJoint*>(joint)->GetReferenceAngle();
            return 0;
        case 9:
            if (revolute) return revolute->GetMotorTorque(InverseStep());
            if (wheel) return wheel->GetMotorTorque(InverseStep());
            return 0;
        case 10:
            if (revolute) return revolute->GetMaxMotorTorque();
            if (wheel) return wheel->GetMaxMotorTorque();
            return 0;
        case 11:
            if (prismatic) return prismatic->GetJointTranslation();
            if (wheel) return wheel->GetJointTranslation();
            return 0;
        case 12:
            if (prismatic) return prismatic->GetJointSpeed();
            if (wheel) return wheel->GetJointLinearSpeed();
            return 0;
        case 13:
            return prismatic ? prismatic->GetMotorForce(InverseStep()) : 0;
        case 14:
            return prismatic ? prismatic->GetMaxMotorForce() : 0;
        case 15:
            if (kind == EJointKind::kDistance) return distance->GetLength();
            if (kind == EJointKind::kPulley)
                return static_cast<b2PulleyJoint*>(joint)->GetCurrentLengthA();
            return 0;
        case 16:
            return kind == EJointKind::kPulley
                       ? static_cast<b2PulleyJoint*>(joint)->GetCurrentLengthB()
                       : 0;
        case 17:
            // Read from the record, as the library holds only the converted stiffness and damping.
            return springy ? dampingRatio : 0;
        case 18:
            return springy ? frequency : 0;
        case 19:
            return revolute ? revolute->GetLowerLimit() * kDegrees : 0;
        case 20:
            return revolute ? revolute->GetUpperLimit() * kDegrees : 0;
        case 21:
            return revolute && revolute->IsLimitEnabled() ? 1 : 0;
        case 22:
            return kind == EJointKind::kRope ? distance->GetMaxLength() : 0;
        case 23:
            return kind == EJointKind::kFriction
                       ? static_cast<b2FrictionJoint*>(joint)->GetMaxTorque()
                       : 0;
        case 24:
            return kind == EJointKind::kFriction
                       ? static_cast<b2FrictionJoint*>(joint)->GetMaxForce()
                       : 0;
        default:
            return 0;
    }
}

// A code that does not fit the kind is ignored without a report. Codes 0 to 6, 8, 9, 11 to 13 and
// 16 can be read but not set. Lengths are taken in the library's units, as GetValue returns them.
void CPhysicsJoint::SetValue(int32_t code, float value) {
    auto* revolute = kind == EJointKind::kRevolute ? static_cast<b2RevoluteJoint*>(joint) : nullptr;
    auto* prismatic =
        kind == EJointKind::kPrismatic ? static_cast<b2PrismaticJoint*>(joint) : nullptr;
    auto* wheel = kind == EJointKind::kWheel ? static_cast<b2WheelJoint*>(joint) : nullptr;
    const bool springy =
        kind == EJointKind::kDistance || kind == EJointKind::kWheel || kind == EJointKind::kWeld;
    switch (code) {
        case 7:
            if (revolute) revolute->SetMotorSpeed(value);
            if (prismatic) prismatic->SetMotorSpeed(value);
            if (wheel) wheel->SetMotorSpeed(value);
            if (revolute || prismatic || wheel) WakeBodies(joint);
            break;
        case 10:
            if (revolute) revolute->SetMaxMotorTorque(value);
            if (wheel) wheel->SetMaxMotorTorque(value);
            break;
        case 14:
            if (prismatic) prismatic->SetMaxMotorForce(value);
            break;
        case 15:
            if (kind == EJointKind::kDistance) {
                // A rigid rod keeps its limits at its length; the library refuses limits that
                // cross, so the one on the far side moves first.
                auto* distance = static_cast<b2DistanceJoint*>(joint);
                // From limits of 5 and 5, a value of 8 raises the maximum first; the minimum alone
                // could not pass 5. A value of 3 lowers the minimum first for the same reason.
                if (value >= distance->GetMaxLength()) {
                    distance->SetMaxLength(value);
                    distance->SetMinLength(value);
                } else {
                    distance->SetMinLength(value);
                    distance->SetMaxLength(value);
                }
                distance->SetLength(value);
            }
            break;
        case 17:
            if (springy) {
                // Stored before the call because ApplySpring works from both fields; the other one
                // keeps its last value.
                dampingRatio = value;
                ApplySpring();
            }
            break;
        case 18:
            if (springy) {
                frequency = value;
                ApplySpring();
            }
            break;
        case 19:
        case 20:
            if (revolute) {
                // Only one limit changes and the other is read back as it stands. With limits 0
                // and 90, setting the lower to 120 is dropped, so to move both upwards the upper
                // must be set first.
                float lower = revolute->GetLowerLimit(), upper = revolute->GetUpperLimit();
                (code == 19 ? lower : upper) = value * kPhysicsPi / 180.0f;
                // Limits that cross would stop the library: such a value is not taken.
                if (lower <= upper) revolute->SetLimits(lower, upper);
            }
            break;
        case 21:
            // Flags arrive as numbers: 1 turns the limit on, while 0 and exactly 0.5 turn it off.
            if (revolute) revolute->EnableLimit(value > 0.5f);
            break;
        case 22:
            if (kind == EJointKind::kRope)
                static_cast<b2DistanceJoint*>(joint)->SetMaxLength(value);
            break;
        case 23:
            if (kind == EJointKind::kFriction)
                static_cast<b2FrictionJoint*>(joint)->SetMaxTorque(value);
            break;
        case 24:
            if (kind == EJointKind::kFriction)
                static_cast<b2FrictionJoint*>(joint)->SetMaxForce(value);
            break;
        default:
            break;
    }
}
