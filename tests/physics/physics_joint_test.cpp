// Joints: the revolute joint's angle in radians beside its limits in degrees, anchors in
// metres, the library's current forms of the spring and rope joints, gears, and joints
// going with their bodies.
#include <cmath>

#include "engine/physics/physics_joint.h"
#include "tests/physics/physics_fixture.h"

namespace {

class PhysicsJointTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        MakePhysicsObject(0, 1.0f, 8);
        MakePhysicsObject(1, 0.0f, 0, 8, 8);
        StartRoom();
        World()->SetGravity(0, 0);
        a_ = Place(1, 100, 100);
        b_ = Place(0, 140, 100);
    }
    double Id(const CObjectInstance* i) { return i->id; }
    CObjectInstance* a_ = nullptr;
    CObjectInstance* b_ = nullptr;
};

TEST_F(PhysicsJointTest, RevoluteAngleIsInRadiansAndItsLimitsInDegrees) {
    const double joint =
        Real("physics_joint_revolute_create", {Id(a_), Id(b_), 100, 100, -45, 45, 1, 0, 0, 0, 0});
    ASSERT_GE(joint, 1);
    PhysicsBody_Of(b_)->SetRotation(30);  // the body's own sense, degrees
    EXPECT_NEAR(Real("physics_joint_get_value", {joint, 8}), 30 * 3.1415927 / 180, 1e-5);
    EXPECT_NEAR(Real("physics_joint_get_value", {joint, 19}), -45, 1e-4);
    EXPECT_NEAR(Real("physics_joint_get_value", {joint, 20}), 45, 1e-4);
    EXPECT_EQ(Real("physics_joint_get_value", {joint, 21}), 1);
    // Anchors come back in metres.
    EXPECT_NEAR(Real("physics_joint_get_value", {joint, 0}), 10, 1e-5);
    Real("physics_joint_set_value", {joint, 7, 2.5});  // motor speed is code 7
    EXPECT_EQ(Real("physics_joint_get_value", {joint, 7}), 2.5);
    Real("physics_joint_set_value", {joint, 19, 60});  // would cross the upper limit: kept
    EXPECT_NEAR(Real("physics_joint_get_value", {joint, 19}), -45, 1e-4);
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(PhysicsJointTest, SpringsAndRopesTakeTheLibrarysCurrentForm) {
    const double spring =
        Real("physics_joint_distance_create", {Id(a_), Id(b_), 100, 100, 140, 100, 0});
    EXPECT_NEAR(Real("physics_joint_get_value", {spring, 15}), 4, 1e-5);  // length in metres
    Real("physics_joint_set_value", {spring, 18, 4});
    Real("physics_joint_set_value", {spring, 17, 0.5});
    EXPECT_EQ(Real("physics_joint_get_value", {spring, 18}), 4);
    EXPECT_EQ(Real("physics_joint_get_value", {spring, 17}), 0.5);
    const auto* distance = static_cast<b2DistanceJoint*>(PhysicsJoint_Find(spring)->joint);
    EXPECT_GT(distance->GetStiffness(), 0);
    Real("physics_joint_set_value", {spring, 15, 6});
    EXPECT_NEAR(distance->GetMinLength(), 6, 1e-5);
    EXPECT_NEAR(distance->GetMaxLength(), 6, 1e-5);

    // A rope stays slack until its length: the circle flies out to 60 pixels and no further.
    const double rope =
        Real("physics_joint_rope_create", {Id(a_), Id(b_), 100, 100, 140, 100, 60, 0});
    Real("physics_joint_delete", {spring});
    EXPECT_NEAR(Real("physics_joint_get_value", {rope, 22}), 6, 1e-5);
    PhysicsBody_Of(b_)->SetLinearVelocity(5, 0);
    for (int i = 0; i < 60; ++i)
        Step();
    EXPECT_NEAR(b_->x, 160, 1.5);
}

TEST_F(PhysicsJointTest, GearsNeedTwoTurningJointsAndGoWithThem) {
    CObjectInstance* c = Place(0, 180, 100);
    const double first =
        Real("physics_joint_revolute_create", {Id(a_), Id(b_), 140, 100, 0, 0, 0, 0, 0, 0, 0});
    const double second =
        Real("physics_joint_revolute_create", {Id(a_), Id(c), 180, 100, 0, 0, 0, 0, 0, 0, 0});
    const double weld = Real("physics_joint_weld_create", {Id(b_), Id(c), 160, 100, 0, 0, 0, 0});
    EXPECT_EQ(Real("physics_joint_gear_create", {Id(b_), Id(c), first, weld, 1}), -1);
    const double gear = Real("physics_joint_gear_create", {Id(b_), Id(c), first, second, 2});
    ASSERT_GT(gear, second);
    Real("physics_joint_delete", {first});
    EXPECT_EQ(PhysicsJoint_Find(gear), nullptr) << "a gear cannot outlive its joint";
    // An instance's joints go with its body.
    Room_RemoveInstance(&running_->lists, c);
    Real("physics_joint_get_value", {second, 0});
    EXPECT_NE(TakeErrors().find("A joint does not exist"), std::string::npos);
    EXPECT_EQ(PhysicsJoint_Find(weld), nullptr);
}

TEST_F(PhysicsJointTest, CreateBuiltinsReportMissingInstancesAndBodies) {
    EXPECT_EQ(Real("physics_joint_distance_create", {123456, Id(b_), 0, 0, 0, 0, 0}), -1);
    EXPECT_NE(TakeErrors().find("Unable to find instance: 123456"), std::string::npos);
    MakeObject(5);
    CObjectInstance* plain = Place(5, 0, 0);
    EXPECT_EQ(Real("physics_joint_rope_create", {Id(plain), Id(b_), 0, 0, 0, 0, 5, 0}), -1);
    EXPECT_NE(TakeErrors().find("physics_rope_distance_create: An instance does not have an "
                                "associated physics representation"),
              std::string::npos);
    EXPECT_EQ(Real("physics_joint_pulley_create", {Id(a_), Id(b_), 0, 0, 10, 0, 0, 0, 0, 0, 0, 0}),
              -1);  // a zero ratio would stop the library
    EXPECT_EQ(Real("physics_joint_weld_create", {Id(a_), Id(a_), 0, 0, 0, 0, 0, 0}), -1);
    Real("physics_joint_delete", {9999});
    TakeErrors();
    // A missing joint gives no value at all, after the report.
    EXPECT_EQ(Call("physics_joint_get_value", {9999, 0}).Kind(), KIND_UNDEFINED);
    EXPECT_NE(TakeErrors().find("A joint does not exist"), std::string::npos);
}

}  // namespace
