// Binding a fixture definition to an instance: the first bind makes the instance's body.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/code/code_error.h"
#include "engine/object/object_instance.h"
#include "engine/object/object_table.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_fixture.h"
#include "engine/physics/physics_world.h"

int32_t CPhysicsWorld::BindFixture(CPhysicsFixture& fixture, CObjectInstance* instance,
                                   float offsetX, float offsetY) {
    const b2Shape* shape = fixture.FinaliseShape(instance);
    if (!shape) {
        // A polygon or chain with too few points has been reported already.
        if (fixture.Shape() == EFixtureShape::kNone) {
            char text[256];
            std::snprintf(text, sizeof text, "No fixture shape data present for %s\n",
                          Object_GetName(instance->objectIndex));
            Code_Error_Show(text, true);
        }
        return -1;
    }
    const int32_t slot = AssignCategory(instance->objectIndex);
    const uint32_t categoryBits = slot >= 0 ? categories[slot].categoryBits : 0;
    const uint32_t maskBits = slot >= 0 ? categories[slot].maskBits : 0;

    if (CPhysicsBody* existing = PhysicsBody_Of(instance)) {
        b2Fixture* made = existing->body->CreateFixture(&fixture.definition);
        const int32_t id = existing->AddFixture(made, categoryBits, maskBits);
        RefilterChanged();
        return id;
    }

    b2BodyDef def;
    const b2FixtureDef& material = fixture.definition;
    def.type = material.density > 0.0f ? b2_dynamicBody
               : fixture.kinematic     ? b2_kinematicBody
                                       : b2_staticBody;
    def.angle = -instance->imageAngle * kPhysicsPi / 180.0f;
    float rx = offsetX, ry = offsetY;
    if (rx != 0.0f || ry != 0.0f) {
        const float c = std::cos(def.angle), s = std::sin(def.angle);
        rx = offsetX * c - offsetY * s;
        ry = offsetX * s + offsetY * c;
    }
    def.position.Set((instance->x - rx) * scale, (instance->y - ry) * scale);
    def.linearDamping = fixture.linearDamping;
    def.angularDamping = fixture.angularDamping;
    def.allowSleep = true;
    def.awake = fixture.awake;
    b2Body* body = world_.CreateBody(&def);
    b2Fixture* made = body->CreateFixture(&material);
    auto record = std::make_unique<CPhysicsBody>(this, body, instance, slot, offsetX, offsetY);
    CPhysicsBody* bound = record.get();
    PhysicsBody_Add(std::move(record));
    const int32_t id = bound->AddFixture(made, categoryBits, maskBits);
    RefilterChanged();
    return id;
}
