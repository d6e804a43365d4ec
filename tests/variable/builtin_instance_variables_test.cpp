// The built-in variables of instances: conversions, the side effects of their setters
// (motion coupling, box dirtiness, image state, queued depth changes), the sprite facts they
// read, and the physics variables failing without a body.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/code/code_object.h"
#include "engine/code/code_run.h"
#include "engine/code/constants.h"
#include "engine/code/vm_array.h"
#include "engine/object/instance_directory.h"
#include "engine/object/instance_variables.h"
#include "engine/run/active_lists.h"
#include "engine/script/interpreter/code_engine.h"
#include "engine/script/interpreter/vm_breakpoints.h"
#include "engine/script/interpreter/vm_exec.h"
#include "engine/variable/builtin_game_variables.h"
#include "engine/variable/builtin_physics_hooks.h"
#include "engine/variable/instance_directory.h"
#include "engine/variable/variable_builtin_table.h"
#include "tests/object/object_fixture.h"

namespace {

// Marks an access without an array index. For alarm, the one array written here, it means element
// 0.
constexpr int32_t kNone = ARRAY_NO_INDEX;

// Fixture for tests that work on real CObjectInstance objects. It registers the instance variables
// and adds two sprites with small round numbers, so that expected boxes, sizes and frames can be
// worked out by hand.
class InstanceVariables : public ObjectTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the sprites filled in below belong to state
        // inherited from ObjectTest.
        ObjectTest::SetUp();
        Variable_InitBuiltIns(Instance_RegisterVariables);
        SSpriteFacts strip;  // 4 frames of 32 x 16, box (2, 1, 29, 14), origin (16, 8)
        strip.bboxLeft = 2;
        strip.bboxTop = 1;
        strip.bboxRight = 29;
        strip.bboxBottom = 14;
        strip.xorigin = 16;
        strip.yorigin = 8;
        strip.width = 32;
        strip.height = 16;
        strip.frameCount = 4;
        sprites.sprites[2] = strip;
        SSpriteFacts square;  // one frame of 8 x 8 at origin (0, 0)
        square.bboxRight = square.bboxBottom = 7;
        square.width = square.height = 8;
        square.frameCount = 1;
        sprites.sprites[5] = square;
    }

    // Turns a name into its index in the built-in table. An unknown name gives -1, which is
    // reported with the name but does not stop the test.
    static int Id(const char* name) {
        const int id = Variable_FindBuiltIn(name);
        EXPECT_GE(id, 0) << name;
        return id;
    }
    // Passes the setter's own result back, so a test can expect true for an accepted write and
    // false for a refused one. The value is a plain real on the stack and needs no freeing.
    static bool Set(CObjectInstance* instance, const char* name, double value,
                    int32_t index = kNone) {
        VMValue in = Real(value);
        return Variable_SetInstanceVar(instance, Id(name), index, &in);
    }
    // Reports a failed read or a non-real result as a test failure, so it only suits reads that
    // should succeed. Tests that expect a failed read call Variable_GetInstanceVar directly.
    static double Get(CObjectInstance* instance, const char* name, int32_t index = kNone) {
        ReadValue out;
        EXPECT_TRUE(Variable_GetInstanceVar(instance, Id(name), index, &out)) << name;
        EXPECT_EQ(out.value.kind, KIND_REAL) << name;
        return out.Real();
    }
};

// One write, then one read that shows its effect; an optional earlier write sets the scene.
struct SWriteCase {
    // Null skips the earlier write, and givenValue is then ignored.
    const char* given;
    double givenValue;
    const char* name;
    int32_t index;
    double value;
    const char* read;
    // Kept apart from index so that a row can write one element and look at another, as the row
    // does that writes alarm 12 and reads alarm 0.
    int32_t readIndex;
    // Compared exactly. Variables stored as float therefore need the narrowed number here: 10.6
    // reads back as the float nearest to it, not as the double 10.6.
    double expected;
};

TEST_F(InstanceVariables, WritesConvertAndCarryTheirSideEffects) {
    // Angles are in degrees, counter-clockwise, with y growing downwards, so vspeed -3 gives
    // direction 90. Halves round to the even neighbour: sprite_index 2.5 becomes 2 but
    // timeline_index 3.5 becomes 4. Path positions are clamped to 0..1. Choosing sprite 5, which
    // has one frame, resets image_index 3.9 to 0, while the four frames of sprite 2 leave it
    // alone. A blend of -1 comes back as an unsigned 32-bit number.
    const SWriteCase cases[] = {
        // motion: hspeed and vspeed drive direction and speed, and back
        {nullptr, 0, "hspeed", kNone, -1, "direction", kNone, 180},
        {nullptr, 0, "hspeed", kNone, -1, "speed", kNone, 1},
        {nullptr, 0, "vspeed", kNone, -3, "direction", kNone, 90},
        {"speed", 1, "direction", kNone, 90, "vspeed", kNone, -1},
        {"speed", 1, "direction", kNone, 90, "hspeed", kNone, 0},
        {"direction", 0, "speed", kNone, 2.5, "hspeed", kNone, 2.5},
        {nullptr, 0, "direction", kNone, -30, "direction", kNone, 330},
        {nullptr, 0, "direction", kNone, 720, "direction", kNone, 0},
        // floats are narrowed, not rounded
        {nullptr, 0, "x", kNone, 10.6, "x", kNone, static_cast<float>(10.6)},
        {nullptr, 0, "gravity", kNone, 0.1, "gravity", kNone, static_cast<float>(0.1)},
        // alarms: rounded; an index outside 0..11 or none is alarm 0
        {nullptr, 0, "alarm", 3, 5.5, "alarm", 3, 6},
        {nullptr, 0, "alarm", 12, 5, "alarm", 0, 5},
        {nullptr, 0, "alarm", 0, 7, "alarm", kNone, 7},
        {nullptr, 0, "alarm", 11, 2, "alarm", 10, -1},
        // int flags take any non-zero; flags need a value that rounds to 1
        {nullptr, 0, "visible", kNone, -1, "visible", kNone, 1},
        {"solid", 1, "solid", kNone, 0.4, "solid", kNone, 0},
        {"timeline_running", 1, "timeline_running", kNone, -1, "timeline_running", kNone, 0},
        {nullptr, 0, "timeline_loop", kNone, 0.6, "timeline_loop", kNone, 1},
        // image state
        {"image_index", 2, "image_single", kNone, -1, "image_speed", kNone, 1},
        {"image_index", 2, "image_single", kNone, -1, "image_index", kNone, 2},
        {nullptr, 0, "image_single", kNone, 3, "image_speed", kNone, 0},
        {nullptr, 0, "image_single", kNone, 3, "image_single", kNone, 3},
        {nullptr, 0, "image_index", kNone, 3, "image_single", kNone, -1},  // still animating
        {"sprite_index", 2, "image_index", kNone, 7.5, "image_index", kNone, 7.5},  // no wrap
        {"image_index", 3.9, "sprite_index", kNone, 5, "image_index", kNone, 0},    // past frames
        {"image_index", 3.9, "sprite_index", kNone, 2, "image_index", kNone, 3.9f},
        {nullptr, 0, "sprite_index", kNone, 2.5, "sprite_index", kNone, 2},
        {nullptr, 0, "image_blend", kNone, -1, "image_blend", kNone, 4294967295.0},
        {nullptr, 0, "mask_index", kNone, 5.5, "mask_index", kNone, 6},
        // paths and timelines
        {nullptr, 0, "path_position", kNone, 1.5, "path_position", kNone, 1},
        {nullptr, 0, "path_positionprevious", kNone, -0.2, "path_positionprevious", kNone, 0},
        {nullptr, 0, "path_speed", kNone, -4, "path_speed", kNone, -4},
        {nullptr, 0, "path_endaction", kNone, 2.5, "path_endaction", kNone, 2},
        {nullptr, 0, "timeline_index", kNone, 3.5, "timeline_index", kNone, 4},
        {nullptr, 0, "timeline_speed", kNone, 0.5, "timeline_speed", kNone, 0.5},
    };
    for (const SWriteCase& c : cases) {
        // A new instance for each row keeps one row's writes from changing the start values that
        // later rows rely on, such as the alarm that still reads -1 after its neighbour is set.
        CObjectInstance instance(0, 0, 100001, -1, false);
        if (c.given) {
            // A failed preparation ends the whole test, since the row's result would mean nothing;
            // the checks below only report and go on to the next row.
            ASSERT_TRUE(Set(&instance, c.given, c.givenValue)) << c.given;
        }
        EXPECT_TRUE(Set(&instance, c.name, c.value, c.index)) << c.name;
        EXPECT_EQ(Get(&instance, c.read, c.readIndex), c.expected)
            << c.name << " = " << c.value << " then " << c.read;
    }
}

// Reading a bbox variable recomputes the box and clears bboxDirty. Each change below therefore
// comes after such a read; without it the flag would still be set from the step before and would
// prove nothing.
TEST_F(InstanceVariables, PositionAndImageChangesDirtyTheBoxThatBboxReadsRecompute) {
    CObjectInstance instance(100, 50, 100001, -1, false);
    Set(&instance, "sprite_index", 2);
    EXPECT_EQ(Get(&instance, "bbox_left"), 86);  // 100 + (2 - 16)
    EXPECT_FALSE(instance.bboxDirty);
    // The bottom is the last row covered, not the one after it. The top is 50 + 1 - 8 = 43, the
    // box spans rows 1 to 14 of the sprite, so 14 rows, and 43 + 14 - 1 = 56.
    EXPECT_EQ(Get(&instance, "bbox_bottom"), 56);  // 50 + (1 - 8) + 14 - 1

    Set(&instance, "x", 100);  // the same position: the box stays clean
    EXPECT_FALSE(instance.bboxDirty);
    Set(&instance, "x", 110);
    EXPECT_TRUE(instance.bboxDirty);
    EXPECT_EQ(Get(&instance, "bbox_left"), 96);
    EXPECT_EQ(Get(&instance, "y"), 50);  // the other coordinate is kept

    Set(&instance, "image_xscale", -1);
    EXPECT_TRUE(instance.bboxDirty);
    // The box's left edge lies 2 - 16 = -14 from the origin. With a scale of -1 it lands at 110 +
    // 14 = 124, and the last column covered is one less.
    EXPECT_EQ(Get(&instance, "bbox_right"), 123);  // mirrored about the origin

    Set(&instance, "mask_index", 5);  // the mask replaces the sprite's box
    EXPECT_TRUE(instance.bboxDirty);
    // Sprite 5 has its origin at its top edge, so the top is now y itself; with sprite 2 it would
    // be 43.
    EXPECT_EQ(Get(&instance, "bbox_top"), 50);
    EXPECT_EQ(Get(&instance, "bbox_left"), 102);  // 8 wide, flipped: 110 - 8

    Set(&instance, "hspeed", 3);  // motion changes mark it too
    EXPECT_TRUE(instance.bboxDirty);
}

TEST_F(InstanceVariables, SpriteFactsAreScaledAndZeroWithoutASprite) {
    CObjectInstance instance(0, 0, 100001, -1, false);
    Set(&instance, "sprite_index", 2);
    Set(&instance, "image_xscale", -1);
    Set(&instance, "image_yscale", 0.5);
    EXPECT_EQ(Get(&instance, "image_number"), 4);
    // Scales keep their sign, so a mirrored sprite has a negative width and x offset: 32 * -1 =
    // -32 and 16 * -1 = -16. The halved y scale gives 16 * 0.5 = 8 and 8 * 0.5 = 4.
    EXPECT_EQ(Get(&instance, "sprite_width"), -32);
    EXPECT_EQ(Get(&instance, "sprite_height"), 8);
    EXPECT_EQ(Get(&instance, "sprite_xoffset"), -16);
    EXPECT_EQ(Get(&instance, "sprite_yoffset"), 4);
    // The scales are still -1 and 0.5 at this point, so the zeros below come from the missing
    // sprite alone.
    Set(&instance, "sprite_index", -1);
    for (const char* name :
         {"image_number", "sprite_width", "sprite_height", "sprite_xoffset", "sprite_yoffset"})
        EXPECT_EQ(Get(&instance, name), 0) << name;
}

TEST_F(InstanceVariables, DepthChangesAreQueuedOnlyWhenTheFloatDiffers) {
    // The depth is set on the object before the instances are made, so both start at 10 and the
    // first write below changes nothing.
    MakeObject(0)->depth = 10;
    CObjectInstance* deep = Make(0);
    CObjectInstance* shallow = Make(0);
    ASSERT_EQ(room.active.first, deep);

    Set(deep, "depth", 10);
    // Neighbouring floats near 10 are almost 0.000001 apart, so this value narrows to exactly 10.
    Set(deep, "depth", 10.0000001);  // the same float
    EXPECT_TRUE(Run_DepthChanges().Empty());

    Set(deep, "depth", 20);
    // The second write replaces the depth that will be applied but must not add a second entry for
    // the same instance.
    Set(deep, "depth", 30);
    EXPECT_EQ(Run_DepthChanges().Items(), std::vector<CObjectInstance*>{deep});  // once
    EXPECT_EQ(Get(deep, "depth"), 30);
    EXPECT_EQ(room.active.first, deep);  // not moved inside the stage
    // Applies the queued change. The list runs from low depth to high, so the instance at 30 moves
    // behind the one still at 10.
    UpdateActiveLists();
    EXPECT_EQ(room.active.first, shallow);
    EXPECT_EQ(room.active.last, deep);
}

TEST_F(InstanceVariables, IdentityAndReadOnlyVariablesRefuseWrites) {
    MakeObject(3);
    CObjectInstance* instance = Make(3, 4, 4);
    EXPECT_EQ(Get(instance, "id"), instance->id);
    EXPECT_EQ(Get(instance, "object_index"), 3);
    // Refusal shows only as a false result. The reads after the loop check that object_index and
    // path_index did not take the 9.
    for (const char* name : {"id", "object_index", "bbox_left", "bbox_bottom", "image_number",
                             "sprite_width", "sprite_yoffset", "path_index", "phy_mass"})
        EXPECT_FALSE(Set(instance, name, 9)) << name;
    EXPECT_EQ(Get(instance, "object_index"), 3);
    EXPECT_EQ(Get(instance, "path_index"), -1);
    // Without an instance nothing is read or written.
    ReadValue out;
    EXPECT_FALSE(Variable_GetInstanceVar(nullptr, Id("x"), kNone, &out));
    // The arguments are value 1 and alarm index 2; the null instance makes the write fail whatever
    // they are.
    EXPECT_FALSE(Set(nullptr, "alarm", 1, 2));
}

// Code compiled at run time reaches the variables by the ids its names resolve to, on self
// and on the instances a with statement visits.
TEST_F(InstanceVariables, CompiledCodeReadsAndWritesThemOnRealInstances) {
    // The directory is process-wide, so the one in place is remembered here and put back at the
    // end of the test.
    IInstanceDirectory* previousDirectory = Variable_InstanceDirectory();
    Instance_InstallDirectory();
    Variable_InitGlobals();
    Code_Constant_InitBuiltIns(false);
    CodeEngine_Install();
    VM_Init();
    MakeObject(0);
    MakeObject(1);
    CObjectInstance* self = Make(0, 40, 8);
    CObjectInstance* target = Make(1);
    self->SetSpriteIndex(5);
    {
        // direction is written before speed, so speed 2 is split along 90 degrees and gives vspeed
        // -2. The names v and o are not built in and become named variables on self. Inside the
        // with block visible belongs to target, and other outside it is the second instance given
        // to Code_Run.
        CCode code(
            "direction = 90; speed = 2; alarm[3] = 4.5; image_single = 2; with (1) visible = 0; "
            "v = bbox_right; o = other.object_index",
            false);
        // The inner block destroys the code object before the constants and the interpreter's pool
        // are released below.
        ASSERT_TRUE(code.Compile("test")) << CodeErrorState.errorText;
        VMValue result;
        VMValue_SetUndefined(&result);
        ASSERT_TRUE(Code_Run(self, target, &code, &result)) << CodeErrorState.errorText;
        VMValue_Free(&result);
    }
    EXPECT_EQ(self->vspeed, -2.0f);
    EXPECT_EQ(self->hspeed, 0.0f);
    EXPECT_EQ(self->alarm[3], 4);  // 4.5 rounds to even
    // image_single = 2 shows frame 2 and stops the animation by setting the speed to 0.
    EXPECT_EQ(self->imageIndex, 2.0f);
    EXPECT_EQ(self->imageSpeed, 0.0f);
    EXPECT_FALSE(target->visible);
    ReadValue v, o;
    // Code_Variable_Lookup is used rather than Id, since Id only searches the built-in table and
    // would report v and o as missing.
    ASSERT_TRUE(Variable_GetInstanceVar(self, Code_Variable_Lookup("v"), kNone, &v));
    EXPECT_EQ(v.Real(), 47.0);  // an 8-wide box from x = 40
    ASSERT_TRUE(Variable_GetInstanceVar(self, Code_Variable_Lookup("o"), kNone, &o));
    EXPECT_EQ(o.Real(), 1.0);
    Code_Constant_FreeAll();
    VM_Init();
    VM_FreeLocalsPool();
    Variable_SetInstanceDirectory(previousDirectory);
}

// A physics side that gives every instance a body holding the last value written.
class FakePhysics : public IInstancePhysicsVariables {
public:
    // Gives back the last value written, whichever variable is asked for, so a read only makes
    // sense straight after the matching write.
    bool Get(CObjectInstance*, EPhysicsVariable variable, int32_t index, double* value) override {
        reads.push_back({variable, index});
        *value = last;
        return true;
    }
    bool Set(CObjectInstance*, EPhysicsVariable variable, double value) override {
        writes.push_back(variable);
        // Holds the value as it arrives, after any conversion the variable's setter has made,
        // which lets the test see that conversion.
        last = value;
        return true;
    }
    std::vector<std::pair<EPhysicsVariable, int32_t>> reads;
    std::vector<EPhysicsVariable> writes;
    double last = 0;
};

TEST_F(InstanceVariables, PhysicsVariablesFailWithoutABodyAndPassFlagsDecided) {
    CObjectInstance instance(0, 0, 100001, -1, false);
    ReadValue out;
    // No physics side has been set by this test yet. The read fails and leaves the result
    // undefined rather than giving 0.
    EXPECT_FALSE(Variable_GetInstanceVar(&instance, Id("phy_rotation"), kNone, &out));
    EXPECT_EQ(out.value.kind, KIND_UNDEFINED);
    EXPECT_FALSE(Set(&instance, "phy_speed_x", 1));

    FakePhysics physics;
    IInstancePhysicsVariables* previous = Variable_SetPhysicsVariables(&physics);
    struct Case {
        const char* name;
        double value;
        double stored;
    };
    // Flags are rounded before they reach the physics side: 0.5 goes to the even 0 and 0.6 to 1.
    // The damping is a plain number and passes through unchanged.
    for (const Case& c : {Case{"phy_bullet", 0.5, 0}, Case{"phy_active", 0.6, 1},
                          Case{"phy_linear_damping", 0.25, 0.25}}) {
        EXPECT_TRUE(Set(&instance, c.name, c.value)) << c.name;
        EXPECT_EQ(Get(&instance, c.name), c.stored) << c.name;
    }
    EXPECT_EQ(physics.writes,
              (std::vector<EPhysicsVariable>{EPhysicsVariable::kBullet, EPhysicsVariable::kActive,
                                             EPhysicsVariable::kLinearDamping}));
    Get(&instance, "phy_col_normal_y", 7);  // the raw index reaches the physics side
    EXPECT_EQ(physics.reads.back(), std::make_pair(EPhysicsVariable::kNormalY, 7));
    // The fake is a local object, so it has to be unhooked before it goes out of scope or the
    // variables would keep a dangling pointer.
    Variable_SetPhysicsVariables(previous);
}

}  // namespace
