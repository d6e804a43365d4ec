// The physics particle builtins: single particles, regions, flags, group building and group
// queries, system settings, the data written into buffers and the particle drawing.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/buffer/buffer.h"
#include "engine/buffer/buffer_table.h"
#include "engine/code/value_rules.h"
#include "engine/code/vm_value.h"
#include "engine/physics/physics_builtins.h"
#include "engine/physics/physics_fixture.h"
#include "engine/physics/physics_particle_draw.h"
#include "engine/physics/physics_world.h"
#include "engine/support/ds_list.h"
#include "engine/support/ds_tables.h"

using namespace physics_args;

namespace {

// Degrees in one radian, for the group getters that report angles and angular velocity.
constexpr float kDegrees = 180.0f / kPhysicsPi;

std::string NoWorldFor(const char* name) {
    return std::string(name) + "() The current room does not have a physics world representation";
}

// Raises the error naming the builtin and still returns null, so each caller has to test the
// pointer before it touches the world.
CPhysicsWorld* WorldFor(const char* name) {
    CPhysicsWorld* world = Physics_CurrentWorld();
    if (!world) Error(NoWorldFor(name));
    return world;
}

// Unpacks a colour number with red in the lowest byte: 0x0000ff gives r 255, g 0 and b 0. Alpha is
// given as a fraction, 1.0 becoming 255, and only the low eight bits of the product are kept, so
// it belongs in the range 0 to 1.
SParticleColour ColourOf(double colour, double alpha) {
    const uint32_t c = static_cast<uint32_t>(Real_ToInt32(colour));
    SParticleColour out;
    out.r = static_cast<uint8_t>(c & 0xff);
    out.g = static_cast<uint8_t>((c >> 8) & 0xff);
    out.b = static_cast<uint8_t>((c >> 16) & 0xff);
    out.a = static_cast<uint8_t>(Real_ToInt32(alpha * 255.0) & 0xff);
    return out;
}

// The group in the slot, null for a slot out of range, empty, or whose group is gone.
SParticleGroup* GroupInSlot(CPhysicsWorld* world, int32_t slot) {
    if (slot < 0 || slot >= static_cast<int32_t>(world->groupSlots.size())) return nullptr;
    // A slot holds a group id and 0 marks it empty. The id can outlast its group, so it is looked
    // up again on each call and no group pointer is kept between builtins.
    const int32_t id = world->groupSlots[static_cast<size_t>(slot)];
    return id ? world->particles.Group(id) : nullptr;
}

CODE_BUILTIN(F_PhysicsParticleCreate) {
    // The result is set before the world is looked up, so a call without a world still leaves -1.
    // The builtins below that return a value follow the same order.
    VMValue_SetReal(result, -1);
    CPhysicsWorld* world = WorldFor("physics_particle_create");
    if (!world) return;
    const float s = world->scale;
    // Position and velocity come in room units and are multiplied by the world scale. With a scale
    // of 0.1, a position of (50, 20) is stored as (5, 2).
    VMValue_SetReal(
        result, world->particles.Create(static_cast<uint32_t>(Rounded(args, 0)),
                                        b2Vec2(Float(args, 1) * s, Float(args, 2) * s),
                                        b2Vec2(Float(args, 3) * s, Float(args, 4) * s),
                                        ColourOf(Real(args, 5), Real(args, 6)), Rounded(args, 7)));
}

CODE_BUILTIN(F_PhysicsParticleDelete) {
    if (CPhysicsWorld* world = WorldFor("physics_particle_delete"))
        world->particles.Destroy(Rounded(args, 0));
}

CODE_BUILTIN(F_PhysicsParticleDeleteRegionCircle) {
    CPhysicsWorld* world = WorldFor("physics_particle_delete_region_circle");
    if (!world) return;
    const float s = world->scale;
    // The circle keeps its centre at its own origin, and the transform carries the region's
    // position. The radius has to be scaled as well, or it would be compared with particle
    // positions in another unit.
    b2CircleShape circle;
    circle.m_radius = Float(args, 2) * s;
    b2Transform at(b2Vec2(Float(args, 0) * s, Float(args, 1) * s), b2Rot(0.0f));
    world->particles.DestroyInShape(circle, at);
}

CODE_BUILTIN(F_PhysicsParticleDeleteRegionBox) {
    CPhysicsWorld* world = WorldFor("physics_particle_delete_region_box");
    if (!world) return;
    const float s = world->scale;
    b2PolygonShape box;
    // SetAsBox takes half extents, so an argument of 50 covers 100 room units across, centred on
    // the given point.
    box.SetAsBox(Float(args, 2) * s, Float(args, 3) * s);
    b2Transform at(b2Vec2(Float(args, 0) * s, Float(args, 1) * s), b2Rot(0.0f));
    world->particles.DestroyInShape(box, at);
}

CODE_BUILTIN(F_PhysicsParticleDeleteRegionPoly) {
    CPhysicsWorld* world = WorldFor("physics_particle_delete_region_poly");
    if (!world) return;
    CDS_List* list = DS_ListTable().Find(Rounded(args, 0));
    // A missing or empty list ends the call quietly, without an error and without removing
    // particles.
    if (!list || list->Size() <= 0) return;
    std::vector<b2Vec2> points;
    // The list alternates x and y, so two items make a point. An odd last item is dropped, 7 items
    // giving 3 points, and points beyond the limit are ignored.
    const int32_t count = std::min(list->Size() / 2, kPolygonPointLimit);
    for (int32_t i = 0; i < count; ++i)
        points.emplace_back(
            static_cast<float>(VMValue_AsNumber(list->GetItem(2 * i), 0)) * world->scale,
            static_cast<float>(VMValue_AsNumber(list->GetItem(2 * i + 1), 0)) * world->scale);
    // A polygon the library cannot make removes nothing.
    if (!Physics_PolygonUsable(points.data(), count)) return;
    b2PolygonShape polygon;
    polygon.Set(points.data(), count);
    // The points were already scaled into world coordinates when they were read, so the transform
    // must be the identity. Any offset here would move the region a second time.
    b2Transform at;
    at.SetIdentity();
    world->particles.DestroyInShape(polygon, at);
}

CODE_BUILTIN(F_PhysicsParticleSetFlags) {
    CPhysicsWorld* world = WorldFor("physics_particle_set_flags");
    if (!world) return;
    // The argument indexes the particle arrays directly. It is checked against the current count
    // because an index outside it would write past the flags array.
    const int32_t index = Rounded(args, 0);
    if (index >= 0 && index < world->particles.Count())
        world->particles.flags[static_cast<size_t>(index)] =
            static_cast<uint32_t>(Rounded(args, 1));
}

CODE_BUILTIN(F_PhysicsParticleSetCategoryFlags) {
    CPhysicsWorld* world = WorldFor("physics_particle_set_category_flags");
    if (!world) return;
    const int32_t category = Rounded(args, 0);
    // The value replaces the old flags of each matching particle and is not merged with them, so
    // flags to be kept must be passed again. Category 0 matches every particle.
    const auto flags = static_cast<uint32_t>(Rounded(args, 1));
    CPhysicsParticles& particles = world->particles;
    for (int32_t i = 0; i < particles.Count(); ++i)
        if (category == 0 || particles.userData[static_cast<size_t>(i)] == category)
            particles.flags[static_cast<size_t>(i)] = flags;
}

CODE_BUILTIN(F_PhysicsParticleSetGroupFlags) {
    CPhysicsWorld* world = WorldFor("physics_particle_set_group_flags");
    if (!world) return;
    // An empty or stale slot is ignored here. A valid one has its group flags replaced as a whole,
    // and the flags of the single particles are left alone.
    if (SParticleGroup* group = GroupInSlot(world, Rounded(args, 0)))
        group->groupFlags = static_cast<uint32_t>(Rounded(args, 1));
}

CODE_BUILTIN(F_PhysicsParticleGetGroupFlags) {
    VMValue_SetReal(result, -1);
    CPhysicsWorld* world = WorldFor("physics_particle_get_group_flags");
    if (!world) return;
    const SParticleGroup* group = GroupInSlot(world, Rounded(args, 0));
    // Tells two failures apart: -1 means there is no world, 0 means the slot has no group. A group
    // whose flags are 0 gives the same answer as an empty slot.
    VMValue_SetReal(result, group ? group->groupFlags : 0);
}

CODE_BUILTIN(F_PhysicsParticleCount) {
    VMValue_SetReal(result, -1);
    if (CPhysicsWorld* world = WorldFor("physics_particle_count"))
        VMValue_SetReal(result, world->particles.Count());
}

// Starts the building of a group. The definition is held by the world between calls: this one
// fills in everything but the shape, then a circle, box or polygon call sets the shape, points are
// added to a polygon, and the end call creates the group. There is one pending definition per
// world, so a second begin overwrites the values of the first.
CODE_BUILTIN(F_PhysicsParticleGroupBegin) {
    CPhysicsWorld* world = WorldFor("physics_particle_group_begin");
    if (!world) return;
    const float s = world->scale;
    SParticleGroupDef& def = world->pendingGroup;
    def.flags = static_cast<uint32_t>(Rounded(args, 0));
    def.groupFlags = static_cast<uint32_t>(Rounded(args, 1));
    def.position.Set(Float(args, 2) * s, Float(args, 3) * s);
    // The angle changes sign as well as unit, so 90 degrees is stored as about -1.571 radians. The
    // angular velocity below changes only its unit.
    def.angle = -Float(args, 4) * kPhysicsPi / 180.0f;
    def.linearVelocity.Set(Float(args, 5) * s, Float(args, 6) * s);
    def.angularVelocity = Float(args, 7) * kPhysicsPi / 180.0f;
    def.colour = ColourOf(Real(args, 8), Real(args, 9));
    def.strength = Float(args, 10);
    def.destroyAutomatically = true;
    def.userData = Rounded(args, 11);
}

CODE_BUILTIN(F_PhysicsParticleGroupCircle) {
    CPhysicsWorld* world = WorldFor("physics_particle_group_circle");
    if (!world) return;
    auto circle = std::make_unique<b2CircleShape>();
    // The absolute value lets a negative radius or scale through as a positive one, -8 acting as
    // 8. Assigning the new shape below frees the one that was pending.
    circle->m_radius = std::fabs(Float(args, 0) * world->scale);
    world->pendingGroup.shape = std::move(circle);
}

CODE_BUILTIN(F_PhysicsParticleGroupBox) {
    CPhysicsWorld* world = WorldFor("physics_particle_group_box");
    if (!world) return;
    float w = Float(args, 0), h = Float(args, 1);
    // A size of exactly 0 becomes 1 room unit before scaling, since a box without width or height
    // has no area to fill. As in the region box, these are half extents, so 0 ends up as a box 2
    // units across.
    if (w == 0.0f) w = 1.0f;
    if (h == 0.0f) h = 1.0f;
    auto box = std::make_unique<b2PolygonShape>();
    box->SetAsBox(w * world->scale, h * world->scale);
    world->pendingGroup.shape = std::move(box);
}

CODE_BUILTIN(F_PhysicsParticleGroupPolygon) {
    CPhysicsWorld* world = WorldFor("physics_particle_group_polygon");
    if (!world) return;
    // The new polygon starts with no vertices and any earlier pending shape is dropped, so this
    // call must come before the first point is added.
    world->pendingGroup.shape = std::make_unique<b2PolygonShape>();
}

CODE_BUILTIN(F_PhysicsParticleGroupAddPoint) {
    CPhysicsWorld* world = WorldFor("physics_particle_group_add_point");
    if (!world) return;
    b2Shape* shape = world->pendingGroup.shape.get();
    // The type test makes the cast below valid: a point given while no shape or a circle is
    // pending is ignored. A pending box is a b2PolygonShape too and passes the test.
    if (!shape || shape->GetType() != b2Shape::e_polygon) return;
    auto* polygon = static_cast<b2PolygonShape*>(shape);
    // Points past the limit are dropped without an error, because the vertex array inside the
    // shape has a fixed size.
    if (polygon->m_count >= kPolygonPointLimit) return;
    // The point goes straight into the vertex array, which leaves the normals and the centroid
    // unset. The shape is therefore only a store of points until the end call passes them to Set.
    polygon->m_vertices[polygon->m_count++].Set(Float(args, 0) * world->scale,
                                                Float(args, 1) * world->scale);
}

// Finishes the pending definition, creates the group and files its id in a slot. The returned
// number is the slot, not the id, and it is what the other group builtins expect as their
// argument.
CODE_BUILTIN(F_PhysicsParticleGroupEnd) {
    VMValue_SetReal(result, -1);
    CPhysicsWorld* world = WorldFor("physics_particle_group_end");
    if (!world) return;
    SParticleGroupDef& def = world->pendingGroup;
    // Takes over an unusable polygon while CreateGroup runs, so that call sees a definition with a
    // null shape.
    std::unique_ptr<b2Shape> unusable;
    if (def.shape && def.shape->GetType() == b2Shape::e_polygon) {
        auto* polygon = static_cast<b2PolygonShape*>(def.shape.get());
        const int32 count = polygon->m_count;
        // Set rewrites the vertices of the polygon it is called on, so it is given a copy of the
        // collected points and not the polygon's own array.
        b2Vec2 points[b2_maxPolygonVertices];
        std::copy(polygon->m_vertices, polygon->m_vertices + count, points);
        // A polygon the library cannot make gives a group without particles; the pending
        // definition keeps it.
        if (Physics_PolygonUsable(points, count))
            polygon->Set(points, count);
        else
            unusable = std::move(def.shape);
    }
    const int32_t id = world->particles.CreateGroup(def);
    // The shape goes back only after the group is made, which lets later calls add points to the
    // same polygon and end it again.
    if (unusable) def.shape = std::move(unusable);
    std::vector<int32_t>& slots = world->groupSlots;
    // The first empty slot is used again before the table grows, so a slot number kept after its
    // group was deleted or joined may later refer to a different group.
    auto empty = std::find(slots.begin(), slots.end(), 0);
    if (empty == slots.end()) {
        // Grows by about half each time: 0 slots become 1, then 3, 6 and 10. The one added inside
        // the brackets makes the result larger than the old size even when the table is empty.
        const size_t grown = (3 * (slots.size() + 1)) / 2;
        const size_t first = slots.size();
        slots.resize(grown, 0);
        // Resizing can move the storage and invalidate the iterator, so it is made again from the
        // old size, which is the index of the first new slot.
        empty = slots.begin() + static_cast<std::ptrdiff_t>(first);
    }
    *empty = id;
    VMValue_SetReal(result, static_cast<double>(empty - slots.begin()));
}

CODE_BUILTIN(F_PhysicsParticleGroupJoin) {
    CPhysicsWorld* world = WorldFor("physics_particle_group_join");
    if (!world) return;
    const int32_t a = Rounded(args, 0), b = Rounded(args, 1);
    SParticleGroup* groupA = GroupInSlot(world, a);
    SParticleGroup* groupB = GroupInSlot(world, b);
    // Joining a slot with itself is refused along with missing groups, because the step below
    // would then clear the slot of the group that should stay.
    if (!groupA || !groupB || a == b) return;
    world->particles.JoinGroups(groupA->id, groupB->id);
    // The joined group is reached through slot a from now on. Clearing slot b keeps two slots from
    // standing for one group and frees the number for reuse.
    world->groupSlots[static_cast<size_t>(b)] = 0;
}

CODE_BUILTIN(F_PhysicsParticleGroupDelete) {
    CPhysicsWorld* world = WorldFor("physics_particle_group_delete");
    if (!world) return;
    const int32_t slot = Rounded(args, 0);
    // The slot is read directly and not through GroupInSlot, because a slot whose group has
    // already gone must still be emptied here.
    if (slot < 0 || slot >= static_cast<int32_t>(world->groupSlots.size())) return;
    // A reference into the table, so that setting it to 0 below empties the slot itself. Nothing
    // may resize the table while it is in use.
    int32_t& id = world->groupSlots[static_cast<size_t>(slot)];
    if (!id) return;
    world->particles.DestroyGroupParticles(id);
    id = 0;
}

CODE_BUILTIN(F_PhysicsParticleGroupCount) {
    VMValue_SetReal(result, -1);
    CPhysicsWorld* world = WorldFor("physics_particle_group_count");
    if (!world) return;
    const SParticleGroup* group = GroupInSlot(world, Rounded(args, 0));
    // An empty slot and a group without particles both count 0, while -1 is kept for a missing
    // world.
    VMValue_SetReal(result, group ? group->count : 0);
}

// Chooses at compile time which value a group getter reads. Each enumerator needs a case in
// GroupValue and a name among the specialisations of SGroupGetter.
enum class EGroupValue {
    kMass,
    kInertia,
    kCentreX,
    kCentreY,
    kVelX,
    kVelY,
    kAngVel,
    kX,
    kY,
    kAngle
};

// Turns one stored value of a group into the units of the calling code. Lengths and speeds are
// divided by the world scale, so an x of 5 at scale 0.1 gives 50, and angles go from radians to
// degrees. Mass and inertia are returned in physics units, without conversion.
template <EGroupValue Which>
double GroupValue(const CPhysicsWorld& world, const SParticleGroup& group) {
    const CPhysicsParticles& p = world.particles;
    const float inverse = 1.0f / world.scale;
    switch (Which) {
        case EGroupValue::kMass:
            return p.GroupMass(group);
        case EGroupValue::kInertia:
            return p.GroupInertia(group);
        case EGroupValue::kCentreX:
            return p.GroupCentre(group).x * inverse;
        case EGroupValue::kCentreY:
            return p.GroupCentre(group).y * inverse;
        case EGroupValue::kVelX:
            return p.GroupLinearVelocity(group).x * inverse;
        case EGroupValue::kVelY:
            return p.GroupLinearVelocity(group).y * inverse;
        case EGroupValue::kAngVel:
            return p.GroupAngularVelocity(group) * kDegrees;
        case EGroupValue::kX:
            // The transform's position belongs to the group itself and is read separately from the
            // centre, which GroupCentre supplies.
            return group.transform.p.x * inverse;
        case EGroupValue::kY:
            return group.transform.p.y * inverse;
        case EGroupValue::kAngle:
            return group.transform.q.GetAngle() * kDegrees;
    }
    return 0;
}

// Makes one plain function per value. The function table takes a bare function pointer with no
// room for extra data, so both the value and the name used in the error message have to be part of
// the type.
template <EGroupValue Which>
struct SGroupGetter {
    static const char* name;
    static void Call(VMValue* result, CObjectInstance*, CObjectInstance*, int, VMValue* args) {
        VMValue_SetReal(result, -1);
        CPhysicsWorld* world = WorldFor(name);
        if (!world) return;
        // The slot goes through Truncated here, where the other group builtins use Rounded, so a
        // fractional slot number need not reach the same group in both.
        const SParticleGroup* group = GroupInSlot(world, Truncated(args, 0));
        VMValue_SetReal(result, group ? GroupValue<Which>(*world, *group) : 0);
    }
};
// The template only declares the name, so each value that is registered needs a definition of its
// own. A new enumerator without one would compile but fail at link time.
template <>
const char* SGroupGetter<EGroupValue::kMass>::name = "physics_particle_group_get_mass";
template <>
const char* SGroupGetter<EGroupValue::kInertia>::name = "physics_particle_group_get_inertia";
template <>
const char* SGroupGetter<EGroupValue::kCentreX>::name = "physics_particle_group_get_centre_x";
template <>
const char* SGroupGetter<EGroupValue::kCentreY>::name = "physics_particle_group_get_centre_y";
template <>
const char* SGroupGetter<EGroupValue::kVelX>::name = "physics_particle_group_get_vel_x";
template <>
const char* SGroupGetter<EGroupValue::kVelY>::name = "physics_particle_group_get_vel_y";
template <>
const char* SGroupGetter<EGroupValue::kAngVel>::name = "physics_particle_group_get_ang_vel";
template <>
const char* SGroupGetter<EGroupValue::kX>::name = "physics_particle_group_get_x";
template <>
const char* SGroupGetter<EGroupValue::kY>::name = "physics_particle_group_get_y";
template <>
const char* SGroupGetter<EGroupValue::kAngle>::name = "physics_particle_group_get_angle";

// The order matters: the getter and the setter below both use the enumerator as an index into
// their name arrays, so a new setting goes at the same place in all three.
enum class ESetting { kMaxCount, kRadius, kDensity, kDamping, kGravityScale };

template <ESetting Which>
CODE_BUILTIN(F_PhysicsParticleGetSetting) {
    static constexpr const char* kNames[] = {
        "physics_particle_max_count", "physics_particle_radius", "physics_particle_density",
        "physics_particle_damping", "physics_particle_gravity_scale"};
    VMValue_SetReal(result, -1);
    // The array is indexed by the template argument, so each instantiation reports its own name
    // when the room has no world.
    CPhysicsWorld* world = WorldFor(kNames[static_cast<int>(Which)]);
    if (!world) return;
    const CPhysicsParticles& p = world->particles;
    double value = 0;
    switch (Which) {
        case ESetting::kMaxCount:
            value = p.maxCount;
            break;
        case ESetting::kRadius:
            // The radius is the one setting here that is a length, so it alone is converted, and
            // the setter multiplies by the scale again. At scale 0.1, setting 20 stores 2 and
            // reading gives 20 back.
            value = p.Radius() / world->scale;
            break;
        case ESetting::kDensity:
            value = p.density;
            break;
        case ESetting::kDamping:
            value = p.damping;
            break;
        case ESetting::kGravityScale:
            value = p.gravityScale;
            break;
    }
    VMValue_SetReal(result, value);
}

template <ESetting Which>
CODE_BUILTIN(F_PhysicsParticleSetSetting) {
    static constexpr const char* kNames[] = {
        "physics_particle_set_max_count", "physics_particle_set_radius",
        "physics_particle_set_density", "physics_particle_set_damping",
        "physics_particle_set_gravity_scale"};
    CPhysicsWorld* world = WorldFor(kNames[static_cast<int>(Which)]);
    if (!world) return;
    CPhysicsParticles& p = world->particles;
    switch (Which) {
        case ESetting::kMaxCount:
            // A negative count is stored as 0, so -5 and 0 have the same effect.
            p.maxCount = std::max(Rounded(args, 0), 0);
            break;
        case ESetting::kRadius:
            // The radius goes through a method, while the other settings are assigned directly to
            // their fields.
            p.SetRadius(Float(args, 0) * world->scale);
            break;
        case ESetting::kDensity:
            p.density = Float(args, 0);
            break;
        case ESetting::kDamping:
            p.damping = Float(args, 0);
            break;
        case ESetting::kGravityScale:
            p.gravityScale = Float(args, 0);
            break;
    }
}

// The records of particles first to end - 1, with the buffer's position put back after.
void WriteParticleData(const CPhysicsWorld& world, CBuffer* buffer, int32_t flags, int32_t first,
                       int32_t end) {
    const CPhysicsParticles& p = world.particles;
    // A range that does not fit the particle arrays writes nothing at all and is not shortened to
    // fit. With no particles even the range 0 to 0 stops here, and an empty range inside the
    // arrays passes but runs no loop.
    if (first < 0 || first >= p.Count() || end < first || end > p.Count()) return;
    // Writing starts at the buffer's current position, and going back there at the end lets the
    // caller read the first record at once. Two calls in a row therefore overwrite each other
    // unless the caller moves the position between them.
    const int32_t position = buffer->Position();
    const float inverse = 1.0f / world.scale;
    for (int32_t i = first; i < end; ++i) {
        const auto at = static_cast<size_t>(i);
        // Each bit adds a field, and the order is fixed whatever the mask: flags, position,
        // velocity, colour, category. A mask of 3 gives 12 bytes of data per particle, 4 for the
        // flags and 8 for the position, and 31 gives 28. A reader has to use the same mask, since
        // the records carry no header.
        if (flags & 1) buffer->Write(eBuffer_U32, p.flags[at]);
        if (flags & 2) {
            buffer->Write(eBuffer_F32, p.positions[at].x * inverse);
            buffer->Write(eBuffer_F32, p.positions[at].y * inverse);
        }
        if (flags & 4) {
            buffer->Write(eBuffer_F32, p.velocities[at].x * inverse);
            buffer->Write(eBuffer_F32, p.velocities[at].y * inverse);
        }
        if (flags & 8) {
            // Packed with alpha in the top byte and blue in the lowest, as in the drawing code, so
            // opaque red is 0xffff0000. This is not the order ColourOf takes, where red is lowest.
            // Passing the word as a double loses nothing, because a double holds every 32-bit
            // integer exactly.
            const SParticleColour& c = p.colours[at];
            buffer->Write(eBuffer_U32, static_cast<double>(static_cast<uint32_t>(c.a) << 24 |
                                                           static_cast<uint32_t>(c.r) << 16 |
                                                           static_cast<uint32_t>(c.g) << 8 | c.b));
        }
        if (flags & 16) buffer->Write(eBuffer_S32, p.userData[at]);
    }
    buffer->Seek(kBufferSeekStart, position);
}

// Works like WorldFor: it raises the error for a bad index and returns null, which the callers
// must test.
CBuffer* BufferArg(VMValue* args, int index) {
    CBuffer* buffer = Buffer_Get(Rounded(args, index));
    if (!buffer) Error("Illegal Buffer Index");
    return buffer;
}

CODE_BUILTIN(F_PhysicsParticleGetData) {
    // The result remains -1 even when data is written. The particles reach the caller through the
    // buffer only.
    VMValue_SetReal(result, -1);
    CPhysicsWorld* world = WorldFor("physics_particle_data");
    if (!world) return;
    if (CBuffer* buffer = BufferArg(args, 0))
        WriteParticleData(*world, buffer, Rounded(args, 1), 0, world->particles.Count());
}

CODE_BUILTIN(F_PhysicsParticleGetDataParticle) {
    VMValue_SetReal(result, -1);
    CPhysicsWorld* world = WorldFor("physics_particle_get_data_particle");
    if (!world) return;
    const int32_t index = Rounded(args, 0);
    // A single particle is the range from index to index + 1. The index is not tested here because
    // WriteParticleData rejects one outside the arrays.
    if (CBuffer* buffer = BufferArg(args, 1))
        WriteParticleData(*world, buffer, Rounded(args, 2), index, index + 1);
}

CODE_BUILTIN(F_PhysicsParticleGroupGetData) {
    VMValue_SetReal(result, -1);
    CPhysicsWorld* world = WorldFor("physics_particle_group_get_data");
    if (!world) return;
    // The buffer is checked before the group, so a bad buffer index raises its error even when the
    // slot is empty. An empty slot alone writes nothing and raises none.
    CBuffer* buffer = BufferArg(args, 1);
    if (!buffer) return;
    // A group's particles lie next to each other in the arrays, so first and count describe them
    // all as one range.
    if (const SParticleGroup* group = GroupInSlot(world, Rounded(args, 0)))
        WriteParticleData(*world, buffer, Rounded(args, 2), group->first,
                          group->first + group->count);
}

CODE_BUILTIN(F_PhysicsParticleDraw) {
    CPhysicsWorld* world = WorldFor("physics_particles_draw");
    if (!world) return;
    // Extended stays false, so the scale, angle, colour and alpha of the style are not used and
    // each particle shows its own colour.
    SParticleDrawStyle style;
    style.typeMask = static_cast<uint32_t>(Rounded(args, 0));
    style.category = Rounded(args, 1);
    Physics_DrawParticles(*world, style, Rounded(args, 2), Rounded(args, 3));
}

CODE_BUILTIN(F_PhysicsParticleDrawExt) {
    CPhysicsWorld* world = WorldFor("physics_particles_draw");
    if (!world) return;
    SParticleDrawStyle style;
    style.typeMask = static_cast<uint32_t>(Rounded(args, 0));
    style.category = Rounded(args, 1);
    // Without this flag the drawing code would ignore the scale, angle, colour and alpha set
    // below.
    style.extended = true;
    style.xscale = Float(args, 4);
    style.yscale = Float(args, 5);
    // Only the unit changes and the sign is kept, because the drawing code already turns
    // counter-clockwise for a positive angle. 90 degrees becomes about 1.571.
    style.angle = static_cast<float>(Real(args, 6) * kPhysicsPi / 180.0);
    style.colour = static_cast<uint32_t>(Real_ToInt32(Real(args, 7)));
    style.alpha = Real(args, 8);
    Physics_DrawParticles(*world, style, Rounded(args, 2), Rounded(args, 3));
}

}  // namespace

// Binds each script name to its function. The last number is the argument count, and it must cover
// the highest index the function reads: group_begin reads 0 to 11 and is registered with 12.
void Physics_RegisterParticleFunctions() {
    using G = EGroupValue;
    using S = ESetting;
    Code_Function_Register("physics_particle_create", F_PhysicsParticleCreate, 8);
    Code_Function_Register("physics_particle_delete", F_PhysicsParticleDelete, 1);
    Code_Function_Register("physics_particle_delete_region_circle",
                           F_PhysicsParticleDeleteRegionCircle, 3);
    Code_Function_Register("physics_particle_delete_region_box", F_PhysicsParticleDeleteRegionBox,
                           4);
    Code_Function_Register("physics_particle_delete_region_poly", F_PhysicsParticleDeleteRegionPoly,
                           1);
    Code_Function_Register("physics_particle_set_flags", F_PhysicsParticleSetFlags, 2);
    Code_Function_Register("physics_particle_set_category_flags", F_PhysicsParticleSetCategoryFlags,
                           2);
    Code_Function_Register("physics_particle_set_group_flags", F_PhysicsParticleSetGroupFlags, 2);
    Code_Function_Register("physics_particle_get_group_flags", F_PhysicsParticleGetGroupFlags, 1);
    Code_Function_Register("physics_particle_count", F_PhysicsParticleCount, 0);
    Code_Function_Register("physics_particle_group_begin", F_PhysicsParticleGroupBegin, 12);
    Code_Function_Register("physics_particle_group_circle", F_PhysicsParticleGroupCircle, 2);
    Code_Function_Register("physics_particle_group_box", F_PhysicsParticleGroupBox, 3);
    Code_Function_Register("physics_particle_group_polygon", F_PhysicsParticleGroupPolygon, 1);
    Code_Function_Register("physics_particle_group_add_point", F_PhysicsParticleGroupAddPoint, 3);
    Code_Function_Register("physics_particle_group_end", F_PhysicsParticleGroupEnd, 1);
    Code_Function_Register("physics_particle_group_join", F_PhysicsParticleGroupJoin, 2);
    Code_Function_Register("physics_particle_group_delete", F_PhysicsParticleGroupDelete, 1);
    Code_Function_Register("physics_particle_group_count", F_PhysicsParticleGroupCount, 1);
    // Naming a getter here is what instantiates it, so the specialised names have to be declared
    // earlier in the file.
    Code_Function_Register("physics_particle_group_get_mass", SGroupGetter<G::kMass>::Call, 1);
    Code_Function_Register("physics_particle_group_get_inertia", SGroupGetter<G::kInertia>::Call,
                           1);
    Code_Function_Register("physics_particle_group_get_centre_x", SGroupGetter<G::kCentreX>::Call,
                           1);
    Code_Function_Register("physics_particle_group_get_centre_y", SGroupGetter<G::kCentreY>::Call,
                           1);
    Code_Function_Register("physics_particle_group_get_vel_x", SGroupGetter<G::kVelX>::Call, 1);
    Code_Function_Register("physics_particle_group_get_vel_y", SGroupGetter<G::kVelY>::Call, 1);
    Code_Function_Register("physics_particle_group_get_ang_vel", SGroupGetter<G::kAngVel>::Call, 1);
    Code_Function_Register("physics_particle_group_get_x", SGroupGetter<G::kX>::Call, 1);
    Code_Function_Register("physics_particle_group_get_y", SGroupGetter<G::kY>::Call, 1);
    Code_Function_Register("physics_particle_group_get_angle", SGroupGetter<G::kAngle>::Call, 1);
    // The settings are registered in pairs from the same enumerators, the getters without
    // arguments and the setters with one.
    Code_Function_Register("physics_particle_get_max_count",
                           F_PhysicsParticleGetSetting<S::kMaxCount>, 0);
    Code_Function_Register("physics_particle_get_radius", F_PhysicsParticleGetSetting<S::kRadius>,
                           0);
    Code_Function_Register("physics_particle_get_density", F_PhysicsParticleGetSetting<S::kDensity>,
                           0);
    Code_Function_Register("physics_particle_get_damping", F_PhysicsParticleGetSetting<S::kDamping>,
                           0);
    Code_Function_Register("physics_particle_get_gravity_scale",
                           F_PhysicsParticleGetSetting<S::kGravityScale>, 0);
    Code_Function_Register("physics_particle_set_max_count",
                           F_PhysicsParticleSetSetting<S::kMaxCount>, 1);
    Code_Function_Register("physics_particle_set_radius", F_PhysicsParticleSetSetting<S::kRadius>,
                           1);
    Code_Function_Register("physics_particle_set_density", F_PhysicsParticleSetSetting<S::kDensity>,
                           1);
    Code_Function_Register("physics_particle_set_damping", F_PhysicsParticleSetSetting<S::kDamping>,
                           1);
    Code_Function_Register("physics_particle_set_gravity_scale",
                           F_PhysicsParticleSetSetting<S::kGravityScale>, 1);
    Code_Function_Register("physics_particle_get_data", F_PhysicsParticleGetData, 2);
    Code_Function_Register("physics_particle_get_data_particle", F_PhysicsParticleGetDataParticle,
                           3);
    Code_Function_Register("physics_particle_group_get_data", F_PhysicsParticleGroupGetData, 3);
    // Both forms share their first four arguments, mask, category, sprite and frame, and the
    // extended one adds two scales, the angle, the colour and the alpha to make nine.
    Code_Function_Register("physics_particle_draw", F_PhysicsParticleDraw, 4);
    Code_Function_Register("physics_particle_draw_ext", F_PhysicsParticleDrawExt, 9);
}
