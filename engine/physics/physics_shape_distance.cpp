// Signed point-to-shape distances for circles, polygons, edges and chains.
#include "engine/physics/physics_shape_distance.h"

namespace {

// From the point to the nearest point of the segment, in the segment's frame.
bool SegmentDistance(b2Vec2 a, b2Vec2 b, float radius, b2Vec2 point, SShapeDistance* out) {
    const b2Vec2 ab = b - a;
    const float length2 = ab.LengthSquared();
    // The nearest point is a + t * ab, with t held to the segment by the clamp. A segment of no
    // length counts as the point a.
    float t = length2 > 0.0f ? b2Dot(point - a, ab) / length2 : 0.0f;
    t = b2Clamp(t, 0.0f, 1.0f);
    const b2Vec2 d = point - (a + t * ab);
    const float length = d.Length();
    if (length <= b2_epsilon) {
        // Without a length there is no side to choose, so no normal can be given.
        if (length2 <= 0.0f) return false;
        out->normal = b2Vec2(-ab.y, ab.x);  // on the segment: its left side
        out->normal.Normalize();
        out->distance = -radius;
        return true;
    }
    out->normal = (1.0f / length) * d;
    out->distance = length - radius;
    return true;
}

// The largest distance to a face's plane tells inside from outside. In a box reaching 1 each way,
// the point (0.8, 0) gets -0.2 from the right face, the nearest way out.
bool PolygonDistance(const b2PolygonShape& polygon, b2Vec2 local, SShapeDistance* out) {
    const int32 count = polygon.m_count;
    if (count < 3) return false;
    float best = -b2_maxFloat;
    int32 face = 0;
    for (int32 i = 0; i < count; ++i) {
        const float s = b2Dot(polygon.m_normals[i], local - polygon.m_vertices[i]);
        if (s > best) {
            best = s;
            face = i;
        }
    }
    if (best <= 0.0f) {
        out->distance = best - polygon.m_radius;
        out->normal = polygon.m_normals[face];
        return true;
    }
    // Outside, the nearest point may be a corner, where plane distances fall short: (2, 2) is 1
    // from two planes but about 1.41 from the corner. So every edge is measured.
    SShapeDistance nearest;
    nearest.distance = b2_maxFloat;
    for (int32 i = 0; i < count; ++i) {
        SShapeDistance edge;
        if (SegmentDistance(polygon.m_vertices[i], polygon.m_vertices[(i + 1) % count],
                            polygon.m_radius, local, &edge) &&
            edge.distance < nearest.distance)
            nearest = edge;
    }
    *out = nearest;
    return nearest.distance < b2_maxFloat;
}

}  // namespace

bool Physics_ShapeDistance(const b2Shape& shape, int32 child, const b2Transform& transform,
                           b2Vec2 point, SShapeDistance* out) {
    // The measuring is done in the shape's own frame, where its vertices and normals are stored.
    const b2Vec2 local = b2MulT(transform, point);
    bool ok = false;
    switch (shape.GetType()) {
        case b2Shape::e_circle: {
            const auto& circle = static_cast<const b2CircleShape&>(shape);
            const b2Vec2 d = local - circle.m_p;
            const float length = d.Length();
            // At the very centre every direction is equally near, so a fixed one is taken instead
            // of dividing by zero.
            out->normal = length > b2_epsilon ? (1.0f / length) * d : b2Vec2(0.0f, -1.0f);
            out->distance = length - circle.m_radius;
            ok = true;
            break;
        }
        case b2Shape::e_polygon:
            ok = PolygonDistance(static_cast<const b2PolygonShape&>(shape), local, out);
            break;
        case b2Shape::e_edge: {
            const auto& edge = static_cast<const b2EdgeShape&>(shape);
            ok = SegmentDistance(edge.m_vertex1, edge.m_vertex2, edge.m_radius, local, out);
            break;
        }
        case b2Shape::e_chain: {
            b2EdgeShape edge;
            // Only chains use the child index, which picks one of their edges.
            static_cast<const b2ChainShape&>(shape).GetChildEdge(&edge, child);
            ok = SegmentDistance(edge.m_vertex1, edge.m_vertex2, edge.m_radius, local, out);
            break;
        }
        default:
            break;
    }
    // The normal is a direction, so it is rotated and not moved. The distance needs no change, as
    // the transform does not scale.
    if (ok) out->normal = b2Mul(transform.q, out->normal);
    return ok;
}
