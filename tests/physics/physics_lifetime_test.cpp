// Bodies and contacts while Collision events run: an instance destroyed or changed in its own
// event, a room ended during delivery, and a world other than the current room's going with
// its bodies and joints. The sanitizers watch for anything left dangling.
#include "engine/physics/physics_joint.h"
#include "engine/room/instance_commands.h"
#include "tests/physics/physics_fixture.h"

namespace {

constexpr int kBall = 0, kFloor = 1, kOther = 2;

class PhysicsLifetimeTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        CObjectType* ball = MakePhysicsObject(kBall, 1.0f, 8);
        CObjectType* floor = MakePhysicsObject(kFloor, 0.0f, 0, 64, 8);
        MakePhysicsObject(kOther, 0.0f, 0, 8, 8);
        GiveHandler(ball, kEventCollision, kFloor, 0);
        GiveHandler(floor, kEventCollision, kBall, 1);
        ObjectLists_Build();
        StartRoom();
    }
    // Two circles resting on the floor: every step has two entries naming the floor.
    void TwoLanded() {
        Place(kBall, 80, 134);
        Place(kBall, 120, 134);
        floor_ = Place(kFloor, 100, 150);
    }
    CObjectInstance* floor_ = nullptr;
};

TEST_F(PhysicsLifetimeTest, AnInstanceDestroyedInItsOwnCollisionEventLeavesNoContact) {
    TwoLanded();
    int delivered = 0;
    onRun() = [&](CObjectInstance* self, CObjectInstance*) {
        ++delivered;
        if (self->objectIndex == kBall) Command_InstanceDestroy(self);
    };
    Step();
    EXPECT_EQ(delivered, 4);
    running_->RemoveDestroyed();
    EXPECT_EQ(running_->lists.active.count, 1);
    delivered = 0;
    Step();
    Step();
    EXPECT_EQ(delivered, 0);
}

TEST_F(PhysicsLifetimeTest, ABodyRemadeDuringDeliverySkipsTheEntriesNamingItsOldFixtures) {
    // The floor's new object is paired with the circles too, so a stale entry would show.
    GiveHandler(Object_Lookup(kBall), kEventCollision, kOther, 2);
    GiveHandler(Object_Lookup(kOther), kEventCollision, kBall, 3);
    ObjectLists_Build();
    TwoLanded();
    int delivered = 0;
    bool changed = false;
    onRun() = [&](CObjectInstance* self, CObjectInstance*) {
        ++delivered;
        // The floor becomes another object: its body is destroyed and made again.
        if (self == floor_ && !changed) {
            changed = true;
            floor_->ChangeObject(kOther);
        }
    };
    Step();
    // The first entry's two events ran (the circle's against the floor's new object); the
    // second names the destroyed body and is skipped.
    EXPECT_EQ(delivered, 2);
    EXPECT_NE(PhysicsBody_Of(floor_), nullptr);
}

TEST_F(PhysicsLifetimeTest, EndingTheRoomDuringDeliveryStopsIt) {
    TwoLanded();
    int delivered = 0;
    onRun() = [&](CObjectInstance*, CObjectInstance*) {
        ++delivered;
        // The room ends: its world, instances and bodies go while contacts are delivered.
        SetCurrentRoom(nullptr);
        running_.reset();
    };
    World()->Update(30, false);
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(running_, nullptr);
}

TEST_F(PhysicsLifetimeTest, AWorldThatIsNotCurrentTakesItsBodiesAndJointsWithIt) {
    CObjectInstance* a = Place(kOther, 50, 50);
    CObjectInstance* b = Place(kBall, 90, 50);
    const double joint =
        Real("physics_joint_distance_create", {double(a->id), double(b->id), 50, 50, 90, 50, 0});
    ASSERT_NE(PhysicsJoint_Find(joint), nullptr);
    // The room is kept aside (a persistent room) and its world destroyed meanwhile.
    SetCurrentRoom(nullptr);
    Physics_DestroyWorld(running_.get());
    EXPECT_EQ(a->physicsBody, 0u);
    EXPECT_EQ(PhysicsBody_Of(b), nullptr);
    EXPECT_EQ(PhysicsJoint_Find(joint), nullptr);
    // Freeing the instances later touches nothing of the world.
    running_.reset();
}

}  // namespace
