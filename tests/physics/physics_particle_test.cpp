// Physics particles: group slots, the pending definition, data written into buffers, the
// step against fixtures, and the builtins without a world.
#include <cstring>

#include "engine/buffer/buffer.h"
#include "engine/buffer/buffer_table.h"
#include "engine/support/ds_list.h"
#include "engine/support/ds_tables.h"
#include "tests/physics/physics_fixture.h"

namespace {

// Runs the particle builtins against a world and checks the results through counts, group getters
// and bytes written to buffers. Groups are made in steps: a begin call fills a pending definition,
// a shape call gives it an outline, and an end call makes the group and returns its slot. The
// pending definition belongs to no test variable, so calls depend on what earlier ones left in it.
// Deleting particles only marks them, and a step has to run before the count falls. Positions pass
// through the builtins in pixels.
class PhysicsParticleTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        StartRoom();
    }
    // Buffers are freed here because the tests create them without deleting them.
    void TearDown() override {
        Buffer_FreeAll();
        PhysicsTest::TearDown();
    }
    // flags, group flags, x, y, angle, vx, vy, angular velocity, colour, alpha, strength, category
    static void Begin(double x, double y, double angle = 0, double category = 0) {
        // Only position, angle and category vary between tests. The group starts at rest, with
        // zero velocity and zero angular velocity.
        Real("physics_particle_group_begin", {0, 0, x, y, angle, 0, 0, 0, 0xff, 1, 1, category});
    }
};

TEST_F(PhysicsParticleTest, GroupsTakeTheFirstEmptySlot) {
    Real("physics_particle_set_radius", {2});  // 0.2 m
    Begin(50, 50);
    Real("physics_particle_group_circle", {10, 0});
    EXPECT_EQ(Real("physics_particle_group_end", {0}), 0);
    // Nothing is reset: a second end makes the same group again.
    EXPECT_EQ(Real("physics_particle_group_end", {0}), 1);
    EXPECT_EQ(Real("physics_particle_group_end", {0}), 2);
    const double each = Real("physics_particle_group_count", {0});
    EXPECT_GT(each, 0);
    // The three groups come from one definition and so hold equal numbers of particles.
    EXPECT_EQ(Real("physics_particle_count", {}), 3 * each);
    Real("physics_particle_group_delete", {1});
    EXPECT_EQ(Real("physics_particle_group_count", {1}), 0);
    // Slot 1 was emptied by the delete, so it is filled first. Slot 2 is still in use, which sends
    // the next group to slot 3.
    EXPECT_EQ(Real("physics_particle_group_end", {0}), 1);
    EXPECT_EQ(Real("physics_particle_group_end", {0}), 3);
    EXPECT_EQ(Real("physics_particle_group_count", {1}), each);
    // Getters truncate their slot, the count rounds it.
    EXPECT_EQ(Real("physics_particle_group_get_x", {1.9}),
              Real("physics_particle_group_get_x", {1}));
    EXPECT_EQ(Real("physics_particle_group_count", {1.9}),
              Real("physics_particle_group_count", {2}));
    EXPECT_EQ(Real("physics_particle_group_count", {99}), 0);
}

TEST_F(PhysicsParticleTest, GroupTransformAndShapesFollowTheBuiltins) {
    Begin(30, 40, 30);
    Real("physics_particle_group_box", {0, 5, 0});  // a zero half width counts as 1
    const double slot = Real("physics_particle_group_end", {0});
    // The angle comes back with its sign turned: 30 went in at the begin call and -30 is read. The
    // position comes back unchanged.
    EXPECT_NEAR(Real("physics_particle_group_get_angle", {slot}), -30, 1e-4);
    EXPECT_NEAR(Real("physics_particle_group_get_x", {slot}), 30, 1e-4);
    EXPECT_NEAR(Real("physics_particle_group_get_y", {slot}), 40, 1e-4);
    Real("physics_particle_group_circle", {4, 0});
    Real("physics_particle_group_add_point", {1, 1, 0});  // not a polygon: nothing
    Real("physics_particle_group_polygon", {0});
    Real("physics_particle_group_add_point", {0, 0, 0});
    Real("physics_particle_group_add_point", {0, 0, 0});  // a polygon the library cannot make
    // The inner call runs first and its result is the slot being counted. Two points at the same
    // place enclose no area, so no particles are made.
    EXPECT_EQ(Real("physics_particle_group_count", {Real("physics_particle_group_end", {0})}), 0);
}

TEST_F(PhysicsParticleTest, DataOfPositionAndCategoryIsTwelveBytesAndKeepsThePosition) {
    Real("physics_particle_create", {0, 10, 20, 0, 0, 0xff, 1, 7});
    Real("physics_particle_create", {0, 30, 40, 0, 0, 0xff, 1, -3});
    const int32_t id = Buffer_Create(64, 1, 1);
    CBuffer* buffer = Buffer_Get(id);
    // One byte ahead of the data moves the position to 1, which shows that writing starts at the
    // current position and not at the start of the buffer.
    buffer->Write(eBuffer_U8, 9);
    // The result is -1 even though the data is written, so success has to be judged from the
    // bytes.
    EXPECT_EQ(Real("physics_particle_get_data", {static_cast<double>(id), 2 | 16}), -1);
    EXPECT_EQ(buffer->Position(), 1);
    // The records start at an odd offset, so the values are copied out with memcpy rather than
    // read through a cast pointer.
    const uint8_t* bytes = buffer->GetData() + 1;
    float x, y;
    int32_t category;
    std::memcpy(&x, bytes, 4);
    std::memcpy(&y, bytes + 4, 4);
    std::memcpy(&category, bytes + 8, 4);
    EXPECT_NEAR(x, 10, 1e-4);
    EXPECT_NEAR(y, 20, 1e-4);
    EXPECT_EQ(category, 7);
    // A record is x, y and category at four bytes each, 12 in all. The second record's category is
    // therefore at 12 + 8 = 20. The negative value shows that the sign survives.
    std::memcpy(&category, bytes + 20, 4);
    EXPECT_EQ(category, -3);
    // Flags 0 write nothing; a missing buffer is reported.
    const std::vector<uint8_t> before(buffer->GetData(), buffer->GetData() + 32);
    // Only two particles exist, so index 5 names none and the buffer must stay as it was.
    Real("physics_particle_get_data_particle", {5, static_cast<double>(id), 2});
    EXPECT_EQ(Real("physics_particle_get_data", {static_cast<double>(id), 0}), -1);
    EXPECT_EQ(std::vector<uint8_t>(buffer->GetData(), buffer->GetData() + 32), before);
    Real("physics_particle_get_data", {99, 2});
    EXPECT_NE(TakeErrors().find("Illegal Buffer Index"), std::string::npos);
}

TEST_F(PhysicsParticleTest, ParticlesFallOntoAFixtureAndRestOnIt) {
    MakePhysicsObject(1, 0.0f, 0, 100, 10);
    Place(1, 100, 200);
    Real("physics_particle_set_radius", {2});
    const double index = Real("physics_particle_create", {0, 100, 150, 0, 0, 0xff, 1, 0});
    // The drop is about 38 pixels, or 3.8 metres. Free fall at gravity 10 takes about 0.87
    // seconds, some 26 steps at a room speed of 30, which leaves the rest for settling.
    for (int i = 0; i < 90; ++i)
        Step();
    const int32_t id = Buffer_Create(16, 1, 1);
    Real("physics_particle_get_data_particle", {index, static_cast<double>(id), 2});
    float y;
    std::memcpy(&y, Buffer_Get(id)->GetData() + 4, 4);
    // The box is centred at y 200 with a half height of 10, so its top is at 190. The particle's
    // centre rests one radius, 2 pixels, above that.
    EXPECT_NEAR(y, 190 - 2, 1.0) << "the particle rests on the box's top";
    // Deleted particles go at the next step.
    Real("physics_particle_delete", {index});
    EXPECT_EQ(Real("physics_particle_count", {}), 1);
    Step();
    EXPECT_EQ(Real("physics_particle_count", {}), 0);
}

TEST_F(PhysicsParticleTest, ARegionPolygonFromAListDeletesWhatLiesInsideIt) {
    Real("physics_particle_create", {0, 10, 10, 0, 0, 0, 1, 0});
    Real("physics_particle_create", {0, 100, 100, 0, 0, 0, 1, 0});
    auto* points = new CDS_List;
    // The values pair up as (0, 0), (50, 0), (50, 50) and (0, 50). The particle at (10, 10) lies
    // inside this square and the one at (100, 100) outside it.
    for (double v : {0, 0, 50, 0, 50, 50, 0, 50, 7}) {  // an odd item left over is not read
        VMValue item;
        VMValue_SetReal(&item, v);
        points->Add(&item);
    }
    const double list = DS_ListTable().Add(points);
    Real("physics_particle_delete_region_poly", {list});
    // The unpaired item must not cause a report either.
    EXPECT_EQ(TakeErrors(), "");
    Step();
    EXPECT_EQ(Real("physics_particle_count", {}), 1);
    // No list was added under this index, so the call has to report it.
    Real("physics_particle_delete_region_poly", {list + 1});
    EXPECT_NE(TakeErrors().find("Data structure with index does not exist."), std::string::npos);
    DS_DestroyAll();
}

TEST_F(PhysicsParticleTest, CategoryFlagsAndWorldlessCalls) {
    Real("physics_particle_create", {0, 10, 10, 0, 0, 0, 1, 1});
    Real("physics_particle_create", {0, 20, 10, 0, 0, 0, 1, 2});
    // With 0 as the first value the flags reach both particles, although their categories are 1
    // and 2.
    Real("physics_particle_set_category_flags", {0, 4});
    const int32_t id = Buffer_Create(16, 1, 1);
    // Selector 1 writes just the flags, four bytes for each particle, so two particles fill the
    // first eight bytes.
    Real("physics_particle_get_data", {static_cast<double>(id), 1});
    uint32_t flags[2];
    std::memcpy(flags, Buffer_Get(id)->GetData(), 8);
    EXPECT_EQ(flags[0], 4u);
    EXPECT_EQ(flags[1], 4u);
    // Without a current room there is no world to ask. The count is then -1, which differs from
    // the 0 of a world without particles.
    SetCurrentRoom(nullptr);
    EXPECT_EQ(Real("physics_particle_count", {}), -1);
    EXPECT_NE(
        TakeErrors().find("physics_particle_count() The current room does not have a physics world "
                          "representation"),
        std::string::npos);
}

}  // namespace
