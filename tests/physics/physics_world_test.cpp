// A room with a world at scale 0.1 and gravity (0, 10): a falling circle lands on a static box
// its object is paired with, Collision events arrive once per step with contact points, an
// unpaired body passes through, and the world's step rules hold.
#include <box2d/box2d.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "engine/base/profile_markers.h"
#include "engine/base/runner_hooks.h"
#include "engine/physics/physics_variables.h"
#include "engine/room/room_layers.h"
#include "engine/room/room_table.h"
#include "engine/variable/builtin_physics_hooks.h"
#include "tests/physics/physics_fixture.h"

namespace {

class PhysicsWorldTest : public PhysicsTest {};

constexpr int kBallType = 0, kFloorType = 1, kGhostType = 2;

TEST_F(PhysicsWorldTest, ACircleFallsAsTheLibraryPredictsAndLandsWithOneEventPerStep) {
    CObjectType* ball = MakePhysicsObject(kBallType, 1.0f, 8);
    CObjectType* floor = MakePhysicsObject(kFloorType, 0.0f, 0, 32, 8);
    MakePhysicsObject(kGhostType, 1.0f, 8);
    GiveHandler(ball, kEventCollision, kFloorType, 0);
    GiveHandler(floor, kEventCollision, kBallType, 1);
    ObjectLists_Build();
    StartRoom();
    CObjectInstance* circle = Place(kBallType, 100, 50);
    CObjectInstance* box = Place(kFloorType, 100, 150);
    CObjectInstance* ghost = Place(kGhostType, 80, 50);
    ASSERT_NE(PhysicsBody_Of(circle), nullptr);
    EXPECT_EQ(PhysicsBody_Of(box)->body->GetType(), b2_staticBody);

    // The same body stepped by the library alone.
    b2World reference(b2Vec2(0, 10));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(100 * 0.1f, 50 * 0.1f);
    b2Body* alone = reference.CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = 8 * 0.1f;
    alone->CreateFixture(&shape, 1.0f);
    // The motion stage is ours while the room has a world; the collision stage is skipped.
    SRunnerHooks hooks;
    hooks.handleInstanceMovement = [](bool) { return false; };
    Physics_InstallRunnerHooks(hooks);
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(hooks.handleInstanceMovement(false));
        reference.Step(1.0f / 30, 10, 10);
    }
    EXPECT_EQ(circle->y, alone->GetPosition().y * (1.0f / 0.1f));
    EXPECT_GT(circle->y, 50.0f);
    EXPECT_TRUE(runs().empty());

    // Landing: from the first step with contacts each instance gets exactly one event.
    std::map<CObjectInstance*, int> events;
    std::vector<double> points;
    onRun() = [&](CObjectInstance* self, CObjectInstance*) {
        ++events[self];
        double count = 0;
        Physics_Variables()->Get(self, EPhysicsVariable::kCollisionPoints, 0, &count);
        points.push_back(count);
    };
    int step = 0;
    while (events.empty() && step++ < 60)
        Step();
    ASSERT_FALSE(events.empty()) << "the circle never landed";
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(events[circle], 1);
        EXPECT_EQ(events[box], 1);
        events.clear();
        Step();
    }
    for (double count : points)
        EXPECT_GT(count, 0);
    // Outside delivery there is no contact.
    double outside = -1;
    Physics_Variables()->Get(circle, EPhysicsVariable::kCollisionPoints, 0, &outside);
    EXPECT_EQ(outside, 0);
    EXPECT_LT(circle->y, 150.0f - 8);
    EXPECT_EQ(events.count(ghost), 0u);
    for (int i = 0; i < 20; ++i)
        Step();
    EXPECT_GT(ghost->y, 200.0f) << "the unpaired circle passes through the box";

    // Without a world the plain motion stage runs and the collision stage is not skipped.
    SetCurrentRoom(nullptr);
    EXPECT_FALSE(hooks.handleInstanceMovement(false));
}

// A body made at an instance scale: each shape length is pixels x metres per pixel x scale,
// rounded to a float once (rounded after each product, a circle of 7 at scale 1.1 is one step
// of a float short).
TEST_F(PhysicsWorldTest, ShapesTakeTheInstanceScaleRoundedOnce) {
    MakePhysicsObject(kBallType, 1.0f, 7);
    MakePhysicsObject(kFloorType, 0.0f, 0, 9, 9);
    StartRoom();
    CObjectInstance* circle = Place(kBallType, 100, 50);
    CObjectInstance* box = Place(kFloorType, 100, 150);
    for (CObjectInstance* at : {circle, box}) {
        at->SetImageXScale(1.1f);
        at->SetImageYScale(1.1f);
        at->RebuildPhysicsBody();
    }
    const double scale = static_cast<double>(World()->scale) * static_cast<double>(1.1f);
    const b2Shape* round = PhysicsBody_Of(circle)->body->GetFixtureList()->GetShape();
    EXPECT_EQ(round->m_radius, static_cast<float>(7 * scale));
    const auto* square =
        static_cast<const b2PolygonShape*>(PhysicsBody_Of(box)->body->GetFixtureList()->GetShape());
    ASSERT_EQ(square->m_count, 4);
    for (int i = 0; i < square->m_count; ++i)
        EXPECT_EQ(std::fabs(square->m_vertices[i].x), static_cast<float>(9 * scale)) << i;
}

TEST_F(PhysicsWorldTest, TheWorldsStepIsTimedAsTheMotionStage) {
    MakePhysicsObject(kBallType, 1.0f, 8);
    StartRoom();
    Place(kBallType, 100, 50);
    SRunnerHooks hooks;
    hooks.handleInstanceMovement = [](bool) { return false; };
    Physics_InstallRunnerHooks(hooks);
    static std::vector<std::pair<int, int>> opened;
    opened.clear();
    const auto begin = g_ProfileMarkerBegin;
    const auto end = g_ProfileMarkerEnd;
    g_ProfileMarkerBegin = [](int kind, int index) { opened.emplace_back(kind, index); };
    g_ProfileMarkerEnd = [] {};
    // The named sections go to the profiler itself, which this test does not start.
    const auto named = Runner_Hooks().profilerBeginMarker;
    const auto namedEnd = Runner_Hooks().profilerEndMarker;
    Runner_Hooks().profilerBeginMarker = nullptr;
    Runner_Hooks().profilerEndMarker = nullptr;
    g_ProfilerActive = true;
    EXPECT_TRUE(hooks.handleInstanceMovement(false));
    g_ProfilerActive = false;
    g_ProfileMarkerBegin = begin;
    g_ProfileMarkerEnd = end;
    Runner_Hooks().profilerBeginMarker = named;
    Runner_Hooks().profilerEndMarker = namedEnd;
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.front(), std::make_pair(kProfileSection, int(kSectionHandleInstanceMovement)));
}

TEST_F(PhysicsWorldTest, SubStepsMakeUpExactlyOneRoomStep) {
    MakePhysicsObject(kBallType, 1.0f, 8);
    StartRoom();
    CObjectInstance* circle = Place(kBallType, 100, 50);
    CPhysicsBody* body = PhysicsBody_Of(circle);
    body->body->SetLinearVelocity(b2Vec2(3.0f, 0.0f));
    World()->SetGravity(0, 0);
    // 60 sub-steps per second at room speed 40: 1/60 s then half of it.
    World()->updateSpeed = 60;
    running_->speed = 40;
    Step();
    EXPECT_NEAR(body->body->GetPosition().x, 10.0f + 3.0f / 40, 1e-5);
    EXPECT_NEAR(circle->x, (10.0f + 3.0f / 40) * 10, 1e-3);
    // Update speed 0: no sub-step, but the instance is still put on its body.
    World()->updateSpeed = 0;
    circle->SetPosition(0, 0);
    Step();
    EXPECT_NEAR(circle->x, (10.0f + 3.0f / 40) * 10, 1e-3);
    // Paused: nothing moves.
    World()->updateSpeed = 60;
    Real("physics_pause_enable", {1});
    const b2Vec2 before = body->body->GetPosition();
    Step();
    EXPECT_EQ(body->body->GetPosition().x, before.x);
}

TEST_F(PhysicsWorldTest, WorldBuiltinsNeedARoomAndAWorld) {
    Real("physics_world_gravity", {0, 5});
    EXPECT_NE(TakeErrors().find("No room is available to create a physics world for"),
              std::string::npos);
    StartRoom(false);
    Real("physics_world_update_speed", {60});
    EXPECT_NE(TakeErrors().find("The current room does not have a physics world representation"),
              std::string::npos);
    Real("physics_world_create", {0.5});
    ASSERT_NE(World(), nullptr);
    EXPECT_EQ(World()->scale, 0.5f);
    EXPECT_EQ(World()->World().GetGravity().y, 10.0f);
    Real("physics_world_update_iterations", {7.5});
    EXPECT_EQ(World()->iterations, 8);  // rounded, ties to even
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(PhysicsWorldTest, NonZeroGravityWakesSleepingBodiesAndZeroDoesNot) {
    MakePhysicsObject(kBallType, 1.0f, 8);
    StartRoom();
    b2Body* body = PhysicsBody_Of(Place(kBallType, 10, 10))->body;
    body->SetAwake(false);
    Real("physics_world_gravity", {0, 0});
    EXPECT_FALSE(body->IsAwake());
    Real("physics_world_gravity", {1, 0});
    EXPECT_TRUE(body->IsAwake());
}

// The definitions as the game data fills the table: one with the physics flag owns a world
// from its scale, speed and gravity; rooms started from it, and definitions copied from it,
// get worlds of their own with its settings.
TEST_F(PhysicsWorldTest, ARoomReadWithThePhysicsFlagOwnsTheWorldItsCopiesTake) {
    RecordList<SRoomRecord> records(2);
    records[0].present = records[1].present = true;
    SRoomRecord& physical = records[0].record;
    physical.physicsWorld = true;
    physical.pixelsToMetres = 0.05f;
    physical.speed = 40;
    physical.gravityX = -2;
    physical.gravityY = 9;
    Room_Load(records);
    Room_SetLastInstanceID(100000);
    Room_SetLastTileID(10000000);
    CPhysicsWorld* defined = Physics_WorldOfDefinition(Room_Data(0));
    ASSERT_NE(defined, nullptr);
    EXPECT_EQ(Physics_WorldOfDefinition(Room_Data(1)), nullptr) << "no flag, no world";
    const auto settingsOf = [](CPhysicsWorld* w) {
        const b2Vec2 g = w->World().GetGravity();
        return std::vector<double>{w->scale, double(w->updateSpeed), double(w->iterations), g.x,
                                   g.y};
    };
    const std::vector<double> want{0.05f, 40, 10, -2, 9};
    EXPECT_EQ(settingsOf(defined), want);

    CRoomData started;
    started.CopyFrom(*Room_Data(0), true);
    CPhysicsWorld* copy = Physics_WorldOf(&started);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, defined);
    EXPECT_EQ(settingsOf(copy), want);
    CRoomData plain;
    plain.CopyFrom(*Room_Data(1), true);
    EXPECT_EQ(Physics_WorldOf(&plain), nullptr);

    const int duplicate = Room_Duplicate(0);
    ASSERT_NE(Physics_WorldOfDefinition(Room_Data(duplicate)), nullptr);
    EXPECT_EQ(settingsOf(Physics_WorldOfDefinition(Room_Data(duplicate))), want);
    ASSERT_TRUE(Room_Assign(duplicate, 1));
    EXPECT_EQ(Physics_WorldOfDefinition(Room_Data(duplicate)), nullptr) << "assigned over";
    EXPECT_EQ(Physics_WorldOfDefinition(Room_Data(Room_Add())), nullptr);
    const SRoomRecord* first = Room_Data(0);
    Room_Init();
    EXPECT_EQ(Physics_WorldOfDefinition(first), nullptr) << "the table's worlds go with it";
}

// A started room's world exists before its placed instances, and each gets its body as it is
// made, in the definition's order, not in the depth order of the instance list.
TEST_F(PhysicsWorldTest, PlacedInstancesGetTheirBodiesInDefinitionOrder) {
    MakePhysicsObject(kBallType, 1.0f, 8)->depth = 10;
    MakePhysicsObject(kFloorType, 0.0f, 0, 64, 8)->depth = -5;
    StartRoom();
    definition_.instances = {{40, 40, kBallType, 300001}, {40, 80, kFloorType, 300002}};
    CRoomData started;
    started.CopyFrom(definition_, true);
    ASSERT_EQ(started.lists.active.first->objectIndex, kFloorType) << "listed by depth";
    std::vector<int32_t> made;  // the library lists the newest body first
    for (b2Body* body = Physics_WorldOf(&started)->World().GetBodyList(); body;
         body = body->GetNext())
        made.insert(made.begin(), PhysicsBody_FromLibrary(body)->instance->objectIndex);
    EXPECT_EQ(made, (std::vector<int32_t>{kBallType, kFloorType}));
}

}  // namespace
