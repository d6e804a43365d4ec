// Collision categories: pairs from Collision events become category and mask bits shared
// both ways, children without events of their own share their parent's slot, and a 33rd
// owner is refused with the run error.
#include "tests/physics/physics_fixture.h"

namespace {

// Places physics instances in a running room and reads back the category and mask bits that their
// object types and fixtures end up with. Object setup comes first: parents are linked and handlers
// given, then the event lists are built, and only then does the room start and take instances.
// Placing an instance makes its body, so the order of the Place calls decides which objects
// already hold a slot. Checks read either the world's categories table or the tag on a body's
// first fixture.
class PhysicsCategoryTest : public PhysicsTest {};

TEST_F(PhysicsCategoryTest, PairsCollideBothWaysAndChildrenShareTheirParentsSlot) {
    CObjectType* x = MakePhysicsObject(0, 1.0f, 4);
    MakePhysicsObject(1, 1.0f, 4);
    MakePhysicsObject(2, 1.0f, 4);
    CObjectType* parent = MakePhysicsObject(3, 1.0f, 4);
    CObjectType* child = MakePhysicsObject(4, 1.0f, 4);  // no events of its own
    child->parentIndex = 3;
    Object_LinkParents();
    CObjectType* self = MakePhysicsObject(5, 1.0f, 4);
    GiveHandler(x, kEventCollision, 1, 0);  // nothing in 1
    GiveHandler(parent, kEventCollision, 2, 0);
    GiveHandler(self, kEventCollision, 5, 0);
    ObjectLists_Build();
    StartRoom();
    for (int object : {0, 1, 2, 3, 4, 5})
        Place(object, 20.0f * object, 20);
    CPhysicsWorld* world = World();
    // X alone has the Collision event, yet the two checks below need a bit from both sides: X's
    // mask must contain Y's category, and Y's mask must contain X's.
    const int sx = world->GetCategorySlot(0), sy = world->GetCategorySlot(1);
    EXPECT_NE(world->categories[sx].maskBits & world->categories[sy].categoryBits, 0u);
    EXPECT_NE(world->categories[sy].maskBits & world->categories[sx].categoryBits, 0u);
    // Instances were placed in object order, so the one before the last is object 4, the child.
    // The assertion on its object index guards that assumption.
    const CObjectInstance* childInstance = running_->lists.active.last->previous;
    ASSERT_EQ(childInstance->objectIndex, 4);
    EXPECT_EQ(PhysicsBody_Of(childInstance)->category, world->GetCategorySlot(3))
        << "not a slot of its own";
    const int s5 = world->GetCategorySlot(5);
    EXPECT_NE(world->categories[s5].maskBits & world->categories[s5].categoryBits, 0u);
    // The fixtures carry the slot's bits: X's fixture meets Y's category.
    const SFixtureTag* tag =
        PhysicsFixture_Tag(PhysicsBody_Of(running_->lists.active.first)->body->GetFixtureList());
    ASSERT_NE(tag, nullptr);
    EXPECT_NE(tag->category, 0u);
}

TEST_F(PhysicsCategoryTest, ABodyBoundBeforeItsPartnerTakesThePartnersBitWhenItComes) {
    CObjectType* x = MakePhysicsObject(0, 1.0f, 4);
    MakePhysicsObject(1, 1.0f, 4);
    MakePhysicsObject(2, 1.0f, 4);
    GiveHandler(x, kEventCollision, 1, 0);
    GiveHandler(Object_Lookup(2), kEventCollision, 2, 0);  // paired with itself only
    ObjectLists_Build();
    StartRoom();
    CObjectInstance* early = Place(0, 10, 10);
    CObjectInstance* apart = Place(2, 60, 10);
    const auto mask = [](CObjectInstance* instance) {
        return PhysicsFixture_Tag(PhysicsBody_Of(instance)->body->GetFixtureList())->mask;
    };
    EXPECT_EQ(mask(early), 0u) << "its partner has no slot yet";
    // Recorded before object 1 arrives, so that the last check can tell an unrelated mask left
    // alone from one rewritten by the new slot.
    const uint32_t apartMask = mask(apart);
    Place(1, 30, 10);
    CPhysicsWorld* world = World();
    EXPECT_EQ(mask(early), world->categories[world->GetCategorySlot(1)].categoryBits);
    EXPECT_EQ(mask(apart), apartMask);
}

TEST_F(PhysicsCategoryTest, AThirtyThirdOwnerIsRefused) {
    for (int i = 0; i < 33; ++i) {
        CObjectType* object = MakePhysicsObject(i, 1.0f, 4);
        GiveHandler(object, kEventCollision, i, 0);  // each paired with itself only
    }
    ObjectLists_Build();
    StartRoom();
    for (int i = 0; i < 32; ++i)
        Place(i, 10.0f * i, 10);
    // Taking the errors also empties them, so the message looked for below can only come from the
    // 33rd placement.
    EXPECT_TRUE(TakeErrors().find("Unable to assign a collision category") == std::string::npos);
    CObjectInstance* late = Place(32, 400, 10);
    EXPECT_NE(TakeErrors().find("Unable to assign a collision category for object obj32.\n"
                                "Consider using parenting to reduce collision overheads where "
                                "possible."),
              std::string::npos);
    // The refused instance still gets a body and a fixture; its tag simply carries no bits.
    const SFixtureTag* tag = PhysicsFixture_Tag(PhysicsBody_Of(late)->body->GetFixtureList());
    EXPECT_EQ(tag->category, 0u);
    EXPECT_EQ(tag->mask, 0u);
}

}  // namespace
