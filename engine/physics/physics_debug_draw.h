// CPhysicsDebugRender: the library's debug drawing reaching the screen through the engine's
// 2D primitives, in room pixels; and the engine's own drawing of one body's fixtures and joints.
#pragma once

#include <box2d/box2d.h>

#include "engine/physics/physics_particles.h"

class CPhysicsBody;

// Script debug flags.
inline constexpr int kDebugShapes = 1;
inline constexpr int kDebugJoints = 2;
inline constexpr int kDebugCentresOfMass = 4;
inline constexpr int kDebugBoxes = 8;
inline constexpr int kDebugPairs = 64;

class CPhysicsDebugRender : public b2Draw {
public:
    void SetScale(float scale) { factor_ = scale != 0.0f ? 1.0f / scale : 1.0f; }
    // The library flags the script flags select.
    static uint32 LibraryFlags(int scriptFlags);

    void DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) override;
    void DrawCircle(const b2Vec2& centre, float radius, const b2Color& colour) override;
    void DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2& axis,
                         const b2Color& colour) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& colour) override;
    void DrawTransform(const b2Transform& transform) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& colour) override;
    // Each particle an outlined circle in its own colour.
    void DrawParticles(const CPhysicsParticles& particles);

private:
    float factor_ = 1.0f;
};

// The body's fixtures, then its joints, in the current draw colour (factor = 1 / scale).
void PhysicsBody_DrawDebug(const CPhysicsBody& body, float factor);
