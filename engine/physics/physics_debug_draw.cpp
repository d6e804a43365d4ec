// Debug drawing of the physics world and of one body.
#include "engine/physics/physics_debug_draw.h"

#include <cmath>

#include "engine/graphics/device/draw_state.h"
#include "engine/graphics/primitives.h"
#include "engine/physics/physics_body.h"

namespace {

// Each component times 256 keeps its low byte, so a full 1.0 becomes 0.
int Component(float c) {
    // The mask wraps instead of clamping: 0.5 gives 128, and 1.5 gives 384, whose low byte is 128
    // again.
    return static_cast<int>(static_cast<int64_t>(c * 256.0f) & 0xff);
}

void UseColour(const b2Color& colour) {
    Draw_SetColour(Draw_MakeColour(Component(colour.r), Component(colour.g), Component(colour.b)));
}

}  // namespace

uint32 CPhysicsDebugRender::LibraryFlags(int scriptFlags) {
    uint32 flags = 0;
    // The bits are translated one at a time because the two numberings differ: script value 12,
    // centres of mass plus boxes, becomes 0x10 | 0x04 for the library. Script bits without a
    // counterpart are dropped.
    if (scriptFlags & kDebugShapes) flags |= e_shapeBit;
    if (scriptFlags & kDebugJoints) flags |= e_jointBit;
    if (scriptFlags & kDebugCentresOfMass) flags |= e_centerOfMassBit;
    if (scriptFlags & kDebugBoxes) flags |= e_aabbBit;
    if (scriptFlags & kDebugPairs) flags |= e_pairBit;
    return flags;
}

void CPhysicsDebugRender::DrawPolygon(const b2Vec2* v, int32 count, const b2Color& colour) {
    UseColour(colour);
    for (int32 i = 0; i < count; ++i) {
        const b2Vec2& a = v[i];
        // The modulo closes the outline: with four vertices the last edge runs from v[3] back to
        // v[0].
        const b2Vec2& b = v[(i + 1) % count];
        Draw_Line(a.x * factor_, a.y * factor_, b.x * factor_, b.y * factor_);
    }
}

void CPhysicsDebugRender::DrawSolidPolygon(const b2Vec2* v, int32 count, const b2Color& colour) {
    if (count < 3) return;
    UseColour(colour);
    // A fan around v[0], which covers the shape because Box2D polygons are convex. Five vertices
    // give the triangles 0-1-2, 0-2-3 and 0-3-4.
    for (int32 i = 1; i + 1 < count; ++i)
        Draw_Triangle(v[0].x * factor_, v[0].y * factor_, v[i].x * factor_, v[i].y * factor_,
                      v[i + 1].x * factor_, v[i + 1].y * factor_, false);
}

void CPhysicsDebugRender::DrawCircle(const b2Vec2& c, float r, const b2Color& colour) {
    UseColour(colour);
    // The ellipse is given by the corners of its bounding box, so the radius is applied in metres
    // before scaling to pixels.
    Draw_Ellipse((c.x - r) * factor_, (c.y - r) * factor_, (c.x + r) * factor_, (c.y + r) * factor_,
                 true);
}

void CPhysicsDebugRender::DrawSolidCircle(const b2Vec2& c, float r, const b2Vec2&,
                                          const b2Color& colour) {
    // The axis is left unnamed and unused, so a filled circle doesn't show its rotation.
    UseColour(colour);
    Draw_Ellipse((c.x - r) * factor_, (c.y - r) * factor_, (c.x + r) * factor_, (c.y + r) * factor_,
                 false);
}

void CPhysicsDebugRender::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& colour) {
    UseColour(colour);
    Draw_Line(p1.x * factor_, p1.y * factor_, p2.x * factor_, p2.y * factor_);
}

void CPhysicsDebugRender::DrawTransform(const b2Transform& xf) {
    constexpr float kAxis = 0.4f;  // metres
    const b2Vec2 p = xf.p;
    // The axes come from the rotation, so they turn with the body. With a scale of 0.1 the factor
    // is 10 and each axis is 4 pixels long.
    const b2Vec2 xAxis = p + kAxis * xf.q.GetXAxis();
    const b2Vec2 yAxis = p + kAxis * xf.q.GetYAxis();
    Draw_SetColour(0x0000ff);
    Draw_Line(p.x * factor_, p.y * factor_, xAxis.x * factor_, xAxis.y * factor_);
    Draw_SetColour(0xff0000);
    Draw_Line(p.x * factor_, p.y * factor_, yAxis.x * factor_, yAxis.y * factor_);
}

void CPhysicsDebugRender::DrawPoint(const b2Vec2& p, float, const b2Color& colour) {
    // The size the library asks for is ignored; each point goes through Draw_Point at its scaled
    // position.
    UseColour(colour);
    Draw_Point(p.x * factor_, p.y * factor_);
}

void CPhysicsDebugRender::DrawParticles(const CPhysicsParticles& particles) {
    const float r = particles.Radius();
    for (int32_t i = 0; i < particles.Count(); ++i) {
        // Colours and positions are parallel arrays, so both need at least Count() entries. The
        // radius is shared by all particles.
        const SParticleColour& c = particles.colours[static_cast<size_t>(i)];
        const b2Vec2& p = particles.positions[static_cast<size_t>(i)];
        Draw_SetColour(Draw_MakeColour(c.r, c.g, c.b));
        Draw_Ellipse((p.x - r) * factor_, (p.y - r) * factor_, (p.x + r) * factor_,
                     (p.y + r) * factor_, true);
    }
}

void PhysicsBody_DrawDebug(const CPhysicsBody& record, float f) {
    const b2Body* body = record.body;
    const b2Vec2 p = body->GetPosition();
    const float angle = body->GetAngle();
    // Computed once per body, since every polygon vertex below is turned by the same angle.
    const float c = std::cos(angle), s = std::sin(angle);
    for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        const b2Shape* shape = fixture->GetShape();
        // Only circles and polygons are drawn; edge and chain fixtures pass through both branches
        // without output.
        if (shape->GetType() == b2Shape::e_circle) {
            const float r = shape->m_radius;
            Draw_Ellipse((p.x - r) * f, (p.y - r) * f, (p.x + r) * f, (p.y + r) * f, true);
        } else if (shape->GetType() == b2Shape::e_polygon) {
            const auto* polygon = static_cast<const b2PolygonShape*>(shape);
            auto place = [&](const b2Vec2& v) {
                // Rotates the local vertex, then moves it to the body. For a body at (2, 3) turned
                // by 90 degrees, vertex (1, 0) lands at (2, 4).
                return b2Vec2(p.x + v.x * c - v.y * s, p.y + v.x * s + v.y * c);
            };
            for (int32 i = 0; i < polygon->m_count; ++i) {
                const b2Vec2 a = place(polygon->m_vertices[i]);
                const b2Vec2 b = place(polygon->m_vertices[(i + 1) % polygon->m_count]);
                Draw_Line(a.x * f, a.y * f, b.x * f, b.y * f);
            }
        }
    }
    // Box2D lists a joint with both of its bodies, so drawing both bodies visits that joint twice.
    // The anchors are already in world coordinates and need no placing.
    for (const b2JointEdge* edge = const_cast<b2Body*>(body)->GetJointList(); edge;
         edge = edge->next) {
        b2Joint* joint = edge->joint;
        const b2Vec2 a = joint->GetAnchorA(), b = joint->GetAnchorB();
        switch (joint->GetType()) {
            case e_revoluteJoint:
                // The offsets are added after scaling, so the cross spans 4 pixels whatever the
                // world's scale is.
                Draw_Line(a.x * f - 2, a.y * f - 2, a.x * f + 2, a.y * f + 2);
                Draw_Line(a.x * f - 2, a.y * f + 2, a.x * f + 2, a.y * f - 2);
                break;
            case e_prismaticJoint:
                Draw_Line(a.x * f, a.y * f, p.x * f, p.y * f);
                break;
            case e_distanceJoint:
                Draw_Line(a.x * f, a.y * f, b.x * f, b.y * f);
                break;
            case e_pulleyJoint: {
                const auto* pulley = static_cast<const b2PulleyJoint*>(joint);
                const b2Vec2 ga = pulley->GetGroundAnchorA(), gb = pulley->GetGroundAnchorB();
                // Only the rope on this body's side is drawn, from its anchor to its ground
                // anchor. The line between the two ground anchors is drawn whichever end the body
                // is.
                if (joint->GetBodyA() == body)
                    Draw_Line(a.x * f, a.y * f, ga.x * f, ga.y * f);
                else
                    Draw_Line(b.x * f, b.y * f, gb.x * f, gb.y * f);
                Draw_Line(ga.x * f, ga.y * f, gb.x * f, gb.y * f);
                break;
            }
            default:
                // Other joint types draw nothing.
                break;
        }
    }
}
