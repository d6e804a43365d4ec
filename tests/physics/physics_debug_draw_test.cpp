// Debug drawing: a golden image of the library's drawing of a box, a circle and a revolute
// joint through the engine's primitives, the renderer's flags back at 0 afterwards, and the
// script flags that select nothing.
#include <box2d/box2d.h>

#include "engine/graphics/device/draw_state.h"
#include "engine/object/object_instance.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_fixture.h"
#include "engine/physics/physics_joint.h"
#include "engine/physics/physics_world.h"
#include "engine/room/room_data.h"
#include "tests/graphics/graphics_fixture.h"

namespace {

// Builds bodies straight in a world of its own, without object types or a running room, and checks
// what debug drawing leaves on a small render target. SetUp makes the world at 0.1 metres per
// pixel, and Body adds an instance and binds one shape to it. A test starts the device and clears
// it before drawing, then compares pixels or inspects the draw state.
class PhysicsDebugDrawTest : public GraphicsTest {
protected:
    void SetUp() override {
        world_ = Physics_CreateWorld(&room_, 0.1f, 30);
        world_->SetGravity(0, 0);
    }
    void TearDown() override {
        Physics_DestroyWorld(&room_);
        GraphicsTest::TearDown();
    }
    // An instance with one fixture of the shape, density 1 making it dynamic.
    CObjectInstance* Body(float x, float y, float density, void (*shape)(CPhysicsFixture&)) {
        instances_.push_back(std::make_unique<CObjectInstance>(x, y, 0, 0, false));
        CObjectInstance* instance = instances_.back().get();
        CPhysicsFixture* fixture = PhysicsFixture_Create();
        shape(*fixture);
        fixture->definition.density = density;
        world_->BindFixture(*fixture, instance, 0, 0);
        // The definition is needed only for the bind. The body keeps its fixture, which is what
        // gets drawn later.
        PhysicsFixture_Delete(fixture->id);
        return instance;
    }
    // Calls ahead of the instances going: their bodies go with the world.
    CRoomData room_;
    CPhysicsWorld* world_ = nullptr;
    // Bodies are bound to raw instance pointers, so the instances are held by unique_ptr: growth
    // of the vector then moves the pointers and not the instances.
    std::vector<std::unique_ptr<CObjectInstance>> instances_;
};

TEST_F(PhysicsDebugDrawTest, BoxCircleAndJointMatchTheGoldenImage) {
    StartDevice(64, 48);
    GR_D3D_Clear(0xFF000000u, 1.0f, 7);
    CObjectInstance* box = Body(16, 24, 0, [](CPhysicsFixture& f) { f.SetBoxShape(1.0f, 0.8f); });
    CObjectInstance* circle = Body(44, 24, 1, [](CPhysicsFixture& f) { f.SetCircleShape(1.0f); });
    b2RevoluteJointDef def;
    // The anchor is in metres: (3.0, 2.4) is pixel (30, 24), midway between the instances at x 16
    // and x 44.
    def.Initialize(PhysicsBody_Of(box)->body, PhysicsBody_Of(circle)->body, b2Vec2(3.0f, 2.4f));
    PhysicsJoint_Create(world_, def, EJointKind::kRevolute);
    world_->DrawDebug(1 | 2);
    EXPECT_EQ(world_->DebugFlags(), 0u);
    CheckGolden("physics_debug_box_circle_joint", 64, 48);
}

TEST_F(PhysicsDebugDrawTest, FlagsWithoutALibraryFlagDrawNothing) {
    StartDevice(32, 32);
    GR_D3D_Clear(0xFF000000u, 1.0f, 7);
    Body(16, 16, 0, [](CPhysicsFixture& f) { f.SetBoxShape(0.5f, 0.5f); });
    world_->DrawDebug(16 | 32);
    EXPECT_EQ(world_->DebugFlags(), 0u);
    // Primitives may still wait in the batch. Without the flush the readback could miss them and
    // the target would look untouched.
    GR_D3D_FlushBatch();
    std::vector<uint32_t> pixels(32 * 32);
    gfx::GfxDevice* d = GR_D3D_Device();
    ASSERT_EQ(
        d->GetRenderTargetData(d->GetRenderTarget(0), gfx::Rect{0, 0, 32, 32}, pixels.data(), 32),
        gfx::Result::kOk);
    for (uint32_t p : pixels)
        ASSERT_EQ(p, 0xFF000000u);
}

TEST_F(PhysicsDebugDrawTest, ColourComponentsOfOneBecomeZero) {
    StartDevice(8, 8);
    // Seven script bits go in and five library flags come out, because 16 and 32 have no
    // counterpart.
    EXPECT_EQ(CPhysicsDebugRender::LibraryFlags(1 | 2 | 4 | 8 | 16 | 32 | 64),
              b2Draw::e_shapeBit | b2Draw::e_jointBit | b2Draw::e_centerOfMassBit |
                  b2Draw::e_aabbBit | b2Draw::e_pairBit);
    CPhysicsDebugRender render;
    const b2Vec2 line[2] = {{0, 0}, {1, 1}};
    render.DrawPolygon(line, 2, b2Color(1.0f, 0.5f, 0.25f));
    // The expected values fit scaling by 256 and keeping the low eight bits: 0.5 gives 128, 0.25
    // gives 64, and 1.0 gives 256, which wraps to 0. The mask drops the top byte, which is not
    // part of the comparison.
    EXPECT_EQ(Draw_GetColour() & 0xffffff, Draw_MakeColour(0, 128, 64));
}

}  // namespace
