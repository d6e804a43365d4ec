// Instances and rooms as the physics module follows them: the body an instance of a physics
// object gets from its object's settings, the worlds of room definitions and the copies the
// rooms started from them take, and the hooks through which instances and rooms report.
#include <cmath>
#include <cstdio>

#include "engine/code/code_error.h"
#include "engine/object/instance_resources.h"
#include "engine/object/object_instance.h"
#include "engine/object/object_table.h"
#include "engine/object/object_type.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_fixture.h"
#include "engine/physics/physics_instances.h"
#include "engine/physics/physics_world.h"
#include "engine/room/room_data.h"

namespace {

// These three codes are matched against the object's collisionShape in ShapeFromObject. A value
// outside them still yields true there, but leaves the fixture without a shape.
constexpr int32_t kShapeCircle = 0;
constexpr int32_t kShapeBox = 1;
constexpr int32_t kShapePolygon = 2;

// The format must hold exactly one %s, which takes the object's name. Text beyond 255 characters
// is cut by snprintf.
void ReportFor(const char* format, const CObjectType& object) {
    char text[256];
    std::snprintf(text, sizeof text, format, object.name ? object.name : "<undefined>");
    Code_Error_Show(text, false);
}

// The object's shape in the fixture; false when its data cannot give one.
bool ShapeFromObject(const CObjectType& object, const CObjectInstance& instance, float m,
                     CPhysicsFixture* fixture, float* offsetX, float* offsetY) {
    const SObjectShapePoint* points = object.shapePoints;
    // A null point array counts as zero points, so the circle case reports it and the polygon loop
    // reads nothing.
    const int32_t count = points ? object.shapePointCount : 0;
    // Each length is formed in doubles and rounded to a float once.
    const double xs = instance.imageXScale, ys = instance.imageYScale;
    switch (object.collisionShape) {
        case kShapeCircle: {
            if (count < 2) {
                // The points beyond the stored ones are not read: no body is made.
                ReportFor("Corrupt shape data for %s\n", object);
                return false;
            }
            double s = xs;
            // The test is negated so that a NaN scale also counts as uneven. Scales 2 and 2.5 are
            // reported and the circle is then made at scale 1, not at either of them.
            if (!(std::fabs(xs - ys) < static_cast<double>(0.0001f))) {
                ReportFor(
                    "Image scale for physics object using circle collision should not vary "
                    "across axes: %s\n",
                    object);
                s = 1.0;
            }
            // Point 1 holds the radius in x and point 0 the offset. Only the radius takes the
            // world scale: radius 16 with m 0.1 and s 2 gives 3.2, while an offset point of (8, 8)
            // gives (-16, -16).
            fixture->SetCircleShape(static_cast<float>(points[1].x * static_cast<double>(m) * s));
            *offsetX = static_cast<float>(-points[0].x * s);
            *offsetY = static_cast<float>(-points[0].y * s);
            return true;
        }
        case kShapeBox:
        case kShapePolygon: {
            fixture->SetPolygonShape();
            // Mirroring on one axis turns the winding of the points round, so they are then walked
            // from last to first to keep it. Scales -1 and 1 read four points as 3, 2, 1, 0;
            // scales -1 and -1 only rotate the shape and keep the order.
            const bool reverse = xs * ys < 0.0;
            for (int32_t i = 0; i < count; ++i) {
                const SObjectShapePoint& p = points[reverse ? count - 1 - i : i];
                fixture->AddPoint(static_cast<float>(p.x * static_cast<double>(m) * xs),
                                  static_cast<float>(p.y * static_cast<double>(m) * ys));
            }
            return true;
        }
        default:
            return true;  // no shape: the bind reports it
    }
}

// The world comes from the lists the instance was added to, so a room that is not the current one
// is served by its own world.
void InstanceAdded(SRoomInstanceLists* lists, CObjectInstance* instance) {
    if (CPhysicsWorld* world = Physics_WorldOfLists(lists))
        Physics_CreateInstanceBody(instance, world);
}

// The old body goes first, even when there is no current world to build a new one in.
void InstanceRebuild(CObjectInstance* instance) {
    PhysicsBody_Destroy(instance);
    if (CPhysicsWorld* world = Physics_CurrentWorld()) Physics_CreateInstanceBody(instance, world);
}

void InstanceReleased(CObjectInstance* instance) {
    PhysicsBody_Destroy(instance);
}

void RoomPrepared(CRoomData* room, const SRoomRecord* definition) {
    Physics_CopyWorld(room, definition);
}

void RoomFreed(CRoomData* room) {
    Physics_DestroyWorld(room);
}

}  // namespace

void Physics_CreateInstanceBody(CObjectInstance* instance, CPhysicsWorld* world) {
    const CObjectType* object = instance->object;
    SSpriteFacts facts;
    if (!world || !object || !object->usesPhysics ||
        !Instance_SpriteFacts(instance->spriteIndex, &facts))
        return;
    // The fixture is a template for this one call: it is filled from the object, bound, and
    // deleted below whether or not a shape was made.
    CPhysicsFixture* fixture = PhysicsFixture_Create();
    float offsetX = 0.0f, offsetY = 0.0f;
    if (ShapeFromObject(*object, *instance, world->scale, fixture, &offsetX, &offsetY)) {
        fixture->linearDamping = object->linearDamping;
        fixture->angularDamping = object->angularDamping;
        fixture->definition.isSensor = object->physicsSensor;
        // The library's group is 16 bits wide, so the object's value must fit -32768 to 32767.
        // Bodies sharing a positive group always collide and those sharing a negative one never
        // do.
        fixture->definition.filter.groupIndex = static_cast<int16_t>(object->collisionGroup);
        fixture->definition.density = object->density;
        fixture->definition.restitution = object->restitution;
        fixture->definition.friction = object->friction;
        fixture->awake = object->awake;
        if (object->kinematic) fixture->kinematic = true;
        world->BindFixture(*fixture, instance, offsetX, offsetY);
    }
    PhysicsFixture_Delete(fixture->id);
}

// Plain assignments, so a second call leaves the same hooks in place.
void Physics_InstallInstanceHooks() {
    SInstancePhysicsHooks& instances = Instance_PhysicsHooks();
    instances.added = InstanceAdded;
    instances.rebuild = InstanceRebuild;
    instances.released = InstanceReleased;
    SRoomPhysicsHooks& rooms = Room_PhysicsHooks();
    rooms.defined = Physics_DefineWorld;
    rooms.copied = Physics_CopyDefinitionWorld;
    rooms.undefined = Physics_ForgetDefinitionWorld;
    rooms.prepared = RoomPrepared;
    rooms.freed = RoomFreed;
}
