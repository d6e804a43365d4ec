// CPhysicsFixture: a reusable fixture definition — a shape and its material, plus the body
// settings a first bind uses — and the global table of definitions (ids from 1, never reused).
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

class CObjectInstance;

enum class EFixtureShape { kNone, kCircle, kBox, kEdge, kPolygon, kChain };

inline constexpr int32_t kPolygonPointLimit = 8;

class CPhysicsFixture {
public:
    explicit CPhysicsFixture(int32_t fixtureId);

    // Each setter discards the current shape and its points. Lengths in metres.
    void SetCircleShape(float radius);
    void SetBoxShape(float halfWidth, float halfHeight);
    void SetEdgeShape(float x1, float y1, float x2, float y2);
    void SetPolygonShape();
    void SetChainShape(bool loop);
    // A polygon takes up to 8 points, each checked for convexity; a chain takes any number;
    // other shapes none.
    bool AddPoint(float x, float y);
    // Reports the concave or anti-clockwise polygon; true for 2 points or fewer.
    bool CheckConvex() const;
    // The shape built from the points for a bind, null when there is none to bind: no shape
    // at all, or too few points (reported as a fatal run error for the instance's object).
    const b2Shape* FinaliseShape(const CObjectInstance* instance);

    EFixtureShape Shape() const { return shape_; }
    int32_t PointCount() const { return static_cast<int32_t>(points_.size()); }
    int32_t PointCapacity() const { return pointCapacity_; }

    const int32_t id;
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    bool awake = true;
    bool kinematic = false;
    bool chainLoop = false;
    b2FixtureDef definition;  // shape filled in by FinaliseShape

private:
    void ClearShape();

    EFixtureShape shape_ = EFixtureShape::kNone;
    std::vector<b2Vec2> points_;
    int32_t pointCapacity_ = 0;
    b2CircleShape circle_;
    b2PolygonShape polygon_;
    b2EdgeShape edge_;
    b2ChainShape chain_;
};

CPhysicsFixture* PhysicsFixture_Create();
CPhysicsFixture* PhysicsFixture_Find(int32_t id);
// False for an id that names no definition.
bool PhysicsFixture_Delete(int32_t id);

// Whether the library can make a polygon of these points: at least three that do not lie on
// one line once points closer than its weld distance are merged.
bool Physics_PolygonUsable(const b2Vec2* points, int32_t count);
