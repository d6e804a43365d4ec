// Fixture definitions: the points a polygon refuses and the messages that say so, chains,
// binds that make static, dynamic and kinematic bodies, and the shapes the library would
// stop on refused at bind time.
#include "tests/physics/physics_fixture.h"

#include "engine/physics/physics_fixture.h"

namespace {

// Drives fixture definitions through the script builtins, and in places through CPhysicsFixture
// itself, from creation to binding. A definition is created, given a shape and perhaps points, and
// then bound to an instance, which makes the body. Point errors are reported while points are
// added, whereas too few points are reported only at the bind. Errors gather in one string that
// TakeErrors empties, so tests take them before the call under test when only its own report
// matters. This text is the message for a refused point.
constexpr const char* kRefused =
    "The fixture must be a polygon shape, convex, ordered clockwise and have no more than 8 "
    "points";

class PhysicsFixtureTest : public PhysicsTest {
protected:
    // Binding needs a current world, so the room is started here for all the tests.
    void SetUp() override {
        PhysicsTest::SetUp();
        StartRoom();
    }
    // Returns the id of a polygon that has no points yet, as the double that the builtins take.
    double NewPolygon() {
        const double fixture = Real("physics_fixture_create", {});
        Real("physics_fixture_set_polygon_shape", {fixture});
        return fixture;
    }
};

TEST_F(PhysicsFixtureTest, AddPointRefusesConcaveAntiClockwiseAndNinthPoints) {
    struct Case {
        std::vector<std::pair<double, double>> points;
        bool refusedLast;
        bool convexityReport;
    };
    // With y pointing down, a positive cross product of successive edges means clockwise on
    // screen. The first case has edges (10, 0) and (0, 10), giving 100; the second has (10, 10)
    // and (0, -10), giving -100. The nine points of the third are convex and clockwise, so only
    // their number can refuse the last one.
    const Case cases[] = {
        {{{0, 0}, {10, 0}, {10, 10}}, false, false},  // clockwise on screen
        {{{0, 0}, {10, 10}, {10, 0}}, true, true},    // anti-clockwise: both messages
        {{{0, 0}, {8, 0}, {12, 4}, {12, 8}, {8, 12}, {0, 12}, {-4, 8}, {-4, 4}, {-2, 1}},
         true,
         false},  // the ninth point: only the add-point message
    };
    for (const Case& c : cases) {
        const double fixture = NewPolygon();
        // Adds all points but the last, which must pass without a report, so that any error
        // afterwards belongs to the last point.
        for (size_t i = 0; i + 1 < c.points.size(); ++i)
            Real("physics_fixture_add_point", {fixture, c.points[i].first, c.points[i].second});
        ASSERT_TRUE(TakeErrors().empty());
        Real("physics_fixture_add_point", {fixture, c.points.back().first, c.points.back().second});
        // Kept in a variable because taking the errors empties them, and two messages are looked
        // for.
        const std::string errors = TakeErrors();
        EXPECT_EQ(errors.find(kRefused) != std::string::npos, c.refusedLast) << errors;
        const std::string convexity = "ERROR: The polygon shape for fixture " +
                                      std::to_string(static_cast<int>(fixture)) +
                                      " is concave or ordered anti-clockwise";
        EXPECT_EQ(errors.find(convexity) != std::string::npos, c.convexityReport) << errors;
    }
}

TEST_F(PhysicsFixtureTest, ChainsGrowAndShapeSettersStartAgain) {
    CPhysicsFixture* chain = PhysicsFixture_Create();
    chain->SetChainShape(false);
    std::vector<int32_t> capacities;
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(chain->AddPoint(static_cast<float>(i), 0));
        // Entry i holds the capacity after i + 1 points. Entry 8 is thus the ninth point, with
        // room for 12, and entry 12 is the thirteenth, which no longer fits and raises the
        // capacity by half to 18.
        capacities.push_back(chain->PointCapacity());
    }
    EXPECT_EQ(capacities[8], 12);
    EXPECT_EQ(capacities[12], 18);
    EXPECT_EQ(chain->PointCount(), 20);
    chain->SetPolygonShape();
    EXPECT_EQ(chain->PointCount(), 0);
    chain->SetCircleShape(1);
    // A circle has no point list, so the point is turned down through the return value.
    EXPECT_FALSE(chain->AddPoint(0, 0));
    // Copied out first, because chain must not be read once its definition is deleted.
    const int32_t id = chain->id;
    EXPECT_TRUE(PhysicsFixture_Delete(id));
    EXPECT_FALSE(PhysicsFixture_Delete(id));
    Real("physics_fixture_delete", {static_cast<double>(id)});
    // Discards whatever deleting the missing id reported, so that the next check sees only the
    // density setter's message.
    TakeErrors();
    Real("physics_fixture_set_density", {static_cast<double>(id), 1});
    EXPECT_NE(TakeErrors().find("The physics fixture does not exist"), std::string::npos);
}

TEST_F(PhysicsFixtureTest, BindsMakeBodiesOfTheKindTheDefinitionAsksFor) {
    MakeObject(0);
    struct Case {
        double density;
        bool kinematic;
        b2BodyType type;
    };
    // A density above zero wins over the kinematic flag, as the third case shows. The flag matters
    // only at density 0, where it turns a static body into a kinematic one.
    for (const Case& c : {Case{0, false, b2_staticBody}, Case{0, true, b2_kinematicBody},
                          Case{1, true, b2_dynamicBody}}) {
        CObjectInstance* instance = Place(0, 40, 40);
        const double fixture = Real("physics_fixture_create", {});
        Real("physics_fixture_set_box_shape", {fixture, 5, 5});
        Real("physics_fixture_set_density", {fixture, c.density});
        if (c.kinematic) Real("physics_fixture_set_kinematic", {fixture});
        // The result is the fixture's index on this instance: 0, 1, then 2 as the same definition
        // is bound three times. It starts at 0 again for the new instance of the next case.
        EXPECT_EQ(Real("physics_fixture_bind", {fixture, -1}, instance), 0);
        EXPECT_EQ(Real("physics_fixture_bind", {fixture, -1}, instance), 1);
        EXPECT_EQ(Real("physics_fixture_bind_ext", {fixture, -1, 50, 50}, instance), 2);
        EXPECT_EQ(PhysicsBody_Of(instance)->body->GetType(), c.type);
        Real("physics_fixture_delete", {fixture});
    }
    // A bind offset turns with image_angle: the body origin sits below the instance.
    CObjectInstance* turned = Place(0, 100, 100);
    // Set before the bind, since the angle at that moment turns the offset: (10, 0) at 90 degrees
    // puts the body origin at (100, 110).
    turned->SetImageAngle(90);
    const double fixture = Real("physics_fixture_create", {});
    Real("physics_fixture_set_circle_shape", {fixture, 4});
    Real("physics_fixture_bind_ext", {fixture, -1, 10, 0}, turned);
    const b2Vec2 origin = PhysicsBody_Of(turned)->body->GetPosition();
    // Body positions are in metres, and at scale 0.1 multiplying by 10 gives pixels again.
    EXPECT_NEAR(origin.x * 10, 100, 1e-3);
    EXPECT_NEAR(origin.y * 10, 110, 1e-3);
    Step();
    // The step must leave the instance at (100, 100) although its body's origin lies 10 pixels
    // lower.
    EXPECT_NEAR(turned->x, 100, 1e-3);
    EXPECT_NEAR(turned->y, 100, 1e-3);
}

TEST_F(PhysicsFixtureTest, ShapesTheLibraryWouldStopOnAreRefusedAtBind) {
    MakeObject(0);
    CObjectInstance* instance = Place(0, 40, 40);
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*shape)(double fixture);
        const char* report;
    };
    const Case cases[] = {
        {"empty polygon", [](double f) { Real("physics_fixture_set_polygon_shape", {f}); },
         "Too few vertices in polygon shape fixture for obj0"},
        {"two-point polygon",
         [](double f) {
             Real("physics_fixture_set_polygon_shape", {f});
             Real("physics_fixture_add_point", {f, 0, 0});
             Real("physics_fixture_add_point", {f, 10, 0});
         },
         "Too few vertices in polygon shape fixture for obj0"},
        {"one-point chain",
         [](double f) {
             Real("physics_fixture_set_chain_shape", {f, 0});
             Real("physics_fixture_add_point", {f, 0, 0});
         },
         "Too few vertices in chain shape fixture for obj0"},
        {"loop of two points",
         [](double f) {
             // The second value closes the chain into a loop. Two points are too few for a loop,
             // though an open chain accepts them, as the end of the test shows.
             Real("physics_fixture_set_chain_shape", {f, 1});
             Real("physics_fixture_add_point", {f, 0, 0});
             Real("physics_fixture_add_point", {f, 10, 0});
         },
         "Too few vertices in chain shape fixture for obj0"},
    };
    for (const Case& c : cases) {
        const double fixture = Real("physics_fixture_create", {});
        c.shape(fixture);
        // The report is fatal: a fresh error state lets the next one through.
        Code_Error_Reset();
        Code_Error_SetDisplay(false);
        TakeErrors();
        EXPECT_EQ(Real("physics_fixture_bind", {fixture, -1}, instance), -1) << c.what;
        EXPECT_NE(TakeErrors().find(c.report), std::string::npos) << c.what;
        // The same instance serves all the cases, so a body left behind by one refused bind would
        // show here.
        EXPECT_EQ(PhysicsBody_Of(instance), nullptr) << c.what;
    }
    // A chain of two points binds.
    const double chain = Real("physics_fixture_create", {});
    Real("physics_fixture_set_chain_shape", {chain, 0});
    Real("physics_fixture_add_point", {chain, 0, 0});
    Real("physics_fixture_add_point", {chain, 10, 0});
    // Index 0 also shows that the refused binds used up no index on the instance.
    EXPECT_EQ(Real("physics_fixture_bind", {chain, -1}, instance), 0);
}

}  // namespace
