// Fixture definitions: shapes, points, the convexity check and the definition table.
#include "engine/physics/physics_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "engine/code/code_error.h"
#include "engine/object/object_instance.h"
#include "engine/object/object_table.h"

namespace {

// Holds fixture definitions that are filled in step by step and then bound to bodies. A shape
// setter clears the previous shape, AddPoint gathers the points of polygons and chains, and
// FinaliseShape turns them into a library shape for the bind. The definition then points at a
// shape stored inside the same object, so it must not outlive it. The table owns the objects, so a
// pointer from PhysicsFixture_Create or PhysicsFixture_Find is invalid once its id is deleted.
std::map<int32_t, std::unique_ptr<CPhysicsFixture>>& Table() {
    static std::map<int32_t, std::unique_ptr<CPhysicsFixture>> table;
    return table;
}
int32_t g_lastId = 0;

std::string ObjectNameOf(const CObjectInstance* instance) {
    return instance ? Object_GetName(instance->objectIndex) : "<undefined>";
}

std::string Format(const char* format, const std::string& text) {
    char buffer[512];
    // snprintf cuts the result at 511 characters plus the terminator, so a long object name
    // shortens the message instead of overrunning the buffer.
    std::snprintf(buffer, sizeof buffer, format, text.c_str());
    return buffer;
}

constexpr float kChainWeld = b2_linearSlop;  // the library refuses closer chain vertices

}  // namespace

CPhysicsFixture::CPhysicsFixture(int32_t fixtureId) : id(fixtureId) {
    definition.friction = 0.2f;
}

void CPhysicsFixture::ClearShape() {
    shape_ = EFixtureShape::kNone;
    points_.clear();
    pointCapacity_ = 0;
    chain_.Clear();
    // Without this the definition would still point at the old shape while shape_ says there is
    // none.
    definition.shape = nullptr;
}

void CPhysicsFixture::SetCircleShape(float radius) {
    ClearShape();
    circle_.m_p.SetZero();
    circle_.m_radius = radius;
    shape_ = EFixtureShape::kCircle;
}

void CPhysicsFixture::SetBoxShape(float halfWidth, float halfHeight) {
    ClearShape();
    // polygon_ serves both boxes and polygons, which works because only one shape is current at a
    // time.
    polygon_.SetAsBox(halfWidth, halfHeight);
    shape_ = EFixtureShape::kBox;
}

void CPhysicsFixture::SetEdgeShape(float x1, float y1, float x2, float y2) {
    ClearShape();
    points_ = {b2Vec2(x1, y1), b2Vec2(x2, y2)};
    pointCapacity_ = 2;
    // The edge is complete here, so FinaliseShape only has to point at it. Two-sided edges collide
    // from either side.
    edge_.SetTwoSided(points_[0], points_[1]);
    shape_ = EFixtureShape::kEdge;
}

void CPhysicsFixture::SetPolygonShape() {
    ClearShape();
    // An empty polygon, as the library makes one.
    polygon_.m_count = 0;
    polygon_.m_radius = b2_polygonRadius;
    pointCapacity_ = kPolygonPointLimit;
    shape_ = EFixtureShape::kPolygon;
}

void CPhysicsFixture::SetChainShape(bool loop) {
    ClearShape();
    chainLoop = loop;
    pointCapacity_ = kPolygonPointLimit;
    shape_ = EFixtureShape::kChain;
}

bool CPhysicsFixture::AddPoint(float x, float y) {
    if (shape_ == EFixtureShape::kPolygon) {
        // A ninth point is refused before it is stored, whereas a point that fails CheckConvex has
        // already been stored.
        if (PointCount() >= kPolygonPointLimit) return false;
        points_.emplace_back(x, y);
        return CheckConvex();
    }
    if (shape_ == EFixtureShape::kChain) {
        // The capacity is only a number reported by PointCapacity and doesn't limit the chain; the
        // vector manages its own storage. It runs 8, 12, 18, 27.
        if (PointCount() == pointCapacity_) pointCapacity_ = pointCapacity_ * 3 / 2;
        points_.emplace_back(x, y);
        return true;
    }
    return false;
}

bool CPhysicsFixture::CheckConvex() const {
    const int32_t count = PointCount();
    if (count <= 2) return true;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t n = (i + 1) % count;
        const b2Vec2& pi = points_[static_cast<size_t>(i)];
        const b2Vec2& pn = points_[static_cast<size_t>(n)];
        for (int32_t j = 0; j < count; ++j) {
            if (j == i || j == n) continue;
            const b2Vec2& pj = points_[static_cast<size_t>(j)];
            // For each edge from pi to pn, every other point must lie strictly on the positive
            // side. With the edge (0, 0) to (1, 0), point (1, 1) gives 1 and passes, while (1, -1)
            // gives -1 and fails. A point in line with the edge gives 0 and fails too.
            const float cross = (pj.y - pi.y) * (pn.x - pi.x) - (pj.x - pi.x) * (pn.y - pi.y);
            if (cross <= 0.0f) {
                char text[128];
                std::snprintf(text, sizeof text,
                              "ERROR: The polygon shape for fixture %d is concave or ordered "
                              "anti-clockwise",
                              id);
                Code_Error_Report(text, false);
                return false;
            }
        }
    }
    return true;
}

const b2Shape* CPhysicsFixture::FinaliseShape(const CObjectInstance* instance) {
    switch (shape_) {
        case EFixtureShape::kNone:
            return nullptr;
        case EFixtureShape::kCircle:
            definition.shape = &circle_;
            break;
        case EFixtureShape::kBox:
            definition.shape = &polygon_;
            break;
        case EFixtureShape::kEdge:
            definition.shape = &edge_;
            break;
        case EFixtureShape::kPolygon:
            // An empty polygon would stop the library: it is refused with the report.
            if (PointCount() <= 2 || !Physics_PolygonUsable(points_.data(), PointCount())) {
                Code_Error_Report(Format("Too few vertices in polygon shape fixture for %s",
                                         ObjectNameOf(instance)),
                                  true);
                return nullptr;
            }
            // The library computes its own convex hull from the points, so its vertices may differ
            // in number and order from points_.
            polygon_.Set(points_.data(), PointCount());
            definition.shape = &polygon_;
            break;
        case EFixtureShape::kChain: {
            // The library refuses vertices closer than its slop, and chains of fewer than
            // two vertices (loops of fewer than three).
            std::vector<b2Vec2> kept;
            // Distance is measured from the last kept vertex, not the last one given. With a slop
            // of 0.005, points at 0, 0.003 and 0.006 keep the first and third.
            for (const b2Vec2& p : points_)
                if (kept.empty() || b2DistanceSquared(kept.back(), p) > kChainWeld * kChainWeld)
                    kept.push_back(p);
            // The library joins the last vertex to the first by itself, so a square that repeats
            // its first corner as a fifth point is cut back to four.
            if (chainLoop && kept.size() > 1 &&
                b2DistanceSquared(kept.front(), kept.back()) <= kChainWeld * kChainWeld)
                kept.pop_back();
            const size_t needed = chainLoop ? 3 : 2;
            if (kept.size() < needed) {
                Code_Error_Report(Format("Too few vertices in chain shape fixture for %s",
                                         ObjectNameOf(instance)),
                                  true);
                return nullptr;
            }
            // CreateLoop and CreateChain assert that the chain is empty, so a definition finalised
            // a second time must be cleared first.
            chain_.Clear();
            const auto count = static_cast<int32>(kept.size());
            if (chainLoop) {
                chain_.CreateLoop(kept.data(), count);
            } else {
                // Ghost vertices continue the first and last edges straight on.
                const b2Vec2 before = 2.0f * kept[0] - kept[1];
                // For vertices (0, 0) and (1, 0) the ghosts are (-1, 0) and (2, 0). The indexing
                // needs the two vertices checked for above.
                const b2Vec2 after = 2.0f * kept[kept.size() - 1] - kept[kept.size() - 2];
                chain_.CreateChain(kept.data(), count, before, after);
            }
            definition.shape = &chain_;
            break;
        }
    }
    // Box2D clones the shape when it creates a fixture, so later changes to this definition don't
    // reach fixtures already made.
    return definition.shape;
}

CPhysicsFixture* PhysicsFixture_Create() {
    const int32_t id = ++g_lastId;
    auto& slot = Table()[id];
    slot = std::make_unique<CPhysicsFixture>(id);
    return slot.get();
}

CPhysicsFixture* PhysicsFixture_Find(int32_t id) {
    auto found = Table().find(id);
    return found == Table().end() ? nullptr : found->second.get();
}

bool PhysicsFixture_Delete(int32_t id) {
    return Table().erase(id) > 0;
}

bool Physics_PolygonUsable(const b2Vec2* points, int32_t count) {
    if (count < 3) return false;
    // The library merges points closer than half its slop, then needs a hull with area.
    std::vector<b2Vec2> kept;
    // Stops at the library's vertex limit, which also keeps the triple loop below small.
    for (int32_t i = 0; i < count && kept.size() < static_cast<size_t>(b2_maxPolygonVertices);
         ++i) {
        const bool unique = std::none_of(kept.begin(), kept.end(), [&](const b2Vec2& p) {
            return b2DistanceSquared(p, points[i]) < 0.25f * b2_linearSlop * b2_linearSlop;
        });
        if (unique) kept.push_back(points[i]);
    }
    // The largest cross product over all triples is zero when every point is on one line: (0, 0),
    // (1, 0), (2, 0) give 0 and are refused, while (0, 0), (1, 0), (0, 1) give 1.
    float largest = 0.0f;
    for (size_t a = 0; a < kept.size(); ++a)
        for (size_t b = a + 1; b < kept.size(); ++b)
            for (size_t c = b + 1; c < kept.size(); ++c)
                largest =
                    std::max(largest, std::fabs(b2Cross(kept[b] - kept[a], kept[c] - kept[a])));
    // Twice the triangle's area: well above the library's epsilon for its centroid.
    return kept.size() >= 3 && largest > 100.0f * b2_epsilon;
}
