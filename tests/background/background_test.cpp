// The background table from the game data's records, the background builtins (queries,
// deletion, drawing, texture values and their page coordinates) and the room fields behind
// the background_ and view_ variables.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/background/background.h"
#include "engine/background/background_functions.h"
#include "engine/code/code_error.h"
#include "engine/code/vm_array.h"
#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/platform/console_log.h"
#include "engine/room/room_data.h"
#include "engine/room/room_draw.h"
#include "engine/room/room_switch.h"
#include "engine/room/room_variable_hooks.h"
#include "engine/texture/texture_table.h"
#include "engine/variable/builtin_game_hooks.h"
#include "tests/graphics/builtin_call.h"

namespace {

// Loads four records from a small image in memory, as game data would supply them, and collects
// console output so that tests can look for error reports.
class Backgrounds : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GR_D3D_Init(nullptr, 64, 64, 0));
        Texture_Init();
        Code_Function_FreeAll();
        Code_Error_Reset();
        Code_Error_SetDisplay(false);
        Background_RegisterFunctions();
        Background_RegisterTextureFunctions();
        // The page size matters: the coordinates expected in the tests are entry positions divided
        // by 1024 and 2048.
        page_ = Texture_CreateEmpty(1024, 2048, false);
        // Slot 1 empty; 0 and 2 share a name; 3 has no page entry.
        Entry(8, TexturePageEntry{108, 1668, 32, 32, 0, 0, 32, 32, 40, 36, int16_t(page_)});
        RecordList<SBackgroundRecord> records(4);
        for (int i : {0, 2, 3})
            records[size_t(i)].present = true;
        // After the name come the transparent, smooth and preload flags, the offset of the page
        // entry in image_, and the size. An offset of 0 means no page entry, which is why the only
        // entry lies at 8.
        records[0].record = {"bgRock", true, false, true, 8, 40, 36};
        records[2].record = {"bgRock", false, false, false, 8, 40, 36};
        records[3].record = {"bgNone", false, true, false, 0, 0, 0};
        // The table points into image_ instead of copying the entry, so the array has to live
        // until Background_Shutdown; as a member it does.
        Background_LoadRecords(records, image_, sizeof image_);
        // SetSink returns the sink it replaces, which is kept for TearDown.
        previousSink_ =
            DebugConsole().SetSink([this](std::string_view line) { console_.append(line); });
    }
    void TearDown() override {
        // Goes first because the sink installed by SetUp captures this fixture and must not be
        // called once it is gone.
        DebugConsole().SetSink(std::move(previousSink_));
        Code_Function_FreeAll();
        Background_Shutdown();
        Texture_Shutdown();
        GR_D3D_Shutdown();
        Code_Error_Reset();
    }
    void Entry(size_t at, const TexturePageEntry& entry) {
        std::memcpy(image_ + at, &entry, sizeof entry);
    }
    // The console text builds up over the whole test and is not cleared. A check that nothing was
    // reported therefore has to stand before the first call that is meant to report something.
    bool ErrorSaid(const char* text) const { return console_.find(text) != std::string::npos; }

    uint8_t image_[64] = {};
    int page_ = -1;
    std::string console_;  // the error reports land here
    TConsole::Sink previousSink_;
};

// Slots 0 and 2 share a name, and slot 1 is empty although it counts towards the 4.
TEST_F(Backgrounds, TableLooksUpByIndexAndName) {
    EXPECT_EQ(Background_Count(), 4);
    EXPECT_EQ(Background_Find("bgRock"), 0) << "the lower of two equal names";
    EXPECT_EQ(Background_Find("bgrock"), -1) << "names match case-sensitively";
    EXPECT_EQ(Background_GetName(1), "<undefined>");
    EXPECT_EQ(Background_Data(3)->GetWidth(), 0) << "no page entry, no size";
    // For an empty slot (1) or an index outside the table (7, 9), background_exists answers 0
    // while the getters answer -1.
    struct SQuery {
        const char* name;
        double index, want;
    } queries[] = {
        {"background_exists", 0, 1},          {"background_exists", 1, 0},
        {"background_exists", 9, 0},          {"background_get_width", 0, 40},
        {"background_get_height", 2, 36},     {"background_get_width", 1, -1},
        {"background_get_transparent", 0, 1}, {"background_get_smooth", 3, 1},
        {"background_get_preload", 0, 1},     {"background_get_preload", 7, -1},
        {"background_add_background", 0, -1},
    };
    for (const SQuery& q : queries)
        EXPECT_EQ(CallBuiltinReal(q.name, {q.index}), q.want) << q.name << " " << q.index;
    VMValue name = CallBuiltin("background_get_name", {2});
    EXPECT_STREQ(name.str, "bgRock");
    VMValue_Free(&name);

    // Deleting the second bgRock leaves the name findable at index 0. Deleting the same index
    // again returns 0 and reports an error.
    EXPECT_EQ(CallBuiltinReal("background_delete", {2}), 1);
    EXPECT_EQ(CallBuiltinReal("background_exists", {2}), 0);
    EXPECT_EQ(Background_Find("bgRock"), 0);
    EXPECT_FALSE(ErrorSaid("non-existing"));
    EXPECT_EQ(CallBuiltinReal("background_delete", {2}), 0);
    EXPECT_TRUE(ErrorSaid("Trying to delete non-existing background."));
}

TEST_F(Backgrounds, TextureValueAndPageCoordinates) {
    VMValue texture = CallBuiltin("background_get_texture", {0.9});  // floored to 0
    ASSERT_EQ(texture.Kind(), KIND_PTR);
    // The handle leads to the entry inside image_ itself, not to a copy.
    EXPECT_EQ(TexturePage_FromHandle(reinterpret_cast<intptr_t>(texture.ptr)),
              reinterpret_cast<TexturePageEntry*>(image_ + 8));

    VMValue uvs = CallBuiltin("background_get_uvs", {0, 0});
    ASSERT_EQ(uvs.Kind(), KIND_ARRAY);
    // The entry lies at (108, 1668) and is 32 by 32, so left is 108 / 1024, top 1668 / 2048, right
    // 140 / 1024 and bottom 1700 / 2048. These are exact in binary, so plain equality works.
    const double want[4] = {0.10546875, 0.814453125, 0.13671875, 0.830078125};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(uvs.arr->rows[0].elements[i].real, want[i]) << i;
    VMValue_Free(&uvs);

    // Without a page entry: the texture id, whose coordinates are the whole texture.
    VMValue whole = CallBuiltin("background_get_uvs", {3, 0});
    ASSERT_EQ(whole.Kind(), KIND_ARRAY);
    EXPECT_EQ(whole.arr->rows[0].elements[2].real, 1);
    VMValue_Free(&whole);

    // The index passes through a 32-bit float before it is floored: 2.99999999 is 3 there.
    VMValue nearThree = CallBuiltin("background_get_texture", {2.99999999});
    // Just below 3, floats are about 0.00000024 apart, so a value only 0.00000001 short of 3
    // rounds up to it.
    VMValue three = CallBuiltin("background_get_texture", {3});
    ASSERT_EQ(nearThree.Kind(), KIND_PTR);
    EXPECT_EQ(nearThree.ptr, three.ptr);

    EXPECT_FALSE(ErrorSaid("non-existing"));
    VMValue none = CallBuiltin("background_get_texture", {1});
    EXPECT_NE(none.Kind(), KIND_PTR);
    EXPECT_TRUE(ErrorSaid("Trying to get texture from non-existing background."));
}

TEST_F(Backgrounds, DrawingBuiltinsDrawExistingBackgroundsOnly) {
    // Drawn vertices wait in the batch until it is flushed, so a pending count above 0 shows that
    // something was drawn.
    int kind = 0;
    CallBuiltin("draw_background_part", {0, 0, 0, 16, 16, 4, 4});
    EXPECT_GT(GR_D3D_PendingVertexCount(&kind), 0);
    // Empties the batch, so the counts below start from 0.
    GR_D3D_FlushBatch();
    CallBuiltin("draw_background_stretched", {0, 0, 0, 0, 10});  // zero width: nothing
    EXPECT_EQ(GR_D3D_PendingVertexCount(&kind), 0);
    EXPECT_FALSE(ErrorSaid("non-existing"));
    CallBuiltin("draw_background", {1, 0, 0});
    EXPECT_TRUE(ErrorSaid("Trying to draw non-existing background."));
    EXPECT_EQ(GR_D3D_PendingVertexCount(&kind), 0);
}

TEST(RoomVariableHooks, FieldsOfTheCurrentRoomReadAndWrite) {
    CRoomData room;
    // The current room is only a pointer to this local, so it is set back to null before the test
    // ends.
    SetCurrentRoom(&room);
    // A reference to the process-wide hooks, not a copy: installing changes what it shows, and the
    // assignment on the last line puts the earlier hooks back.
    SGameVariableHooks& hooks = Variable_GameHooks();
    const SGameVariableHooks before = hooks;  // a game run of the process installed its own
    Room_InstallVariableHooks();
    // The element picks one background or view, up to 7 here. The colour 4294967295 would not fit
    // a signed 32-bit integer, so it also checks that the value passes through unsigned.
    struct SField {
        ERoomVariable field;
        int element;
        double value;
    } fields[] = {
        {ERoomVariable::kBackgroundX, 2, 5.5},
        {ERoomVariable::kBackgroundHTiled, 1, 0},
        {ERoomVariable::kBackgroundBlend, 7, 255},
        {ERoomVariable::kBackgroundColour, 0, 4294967295.0},
        {ERoomVariable::kViewX, 3, -320},
        {ERoomVariable::kPortW, 3, 800},
        {ERoomVariable::kViewObject, 0, 100001},
        {ERoomVariable::kViewSurface, 5, 4},
        {ERoomVariable::kViewsEnabled, 0, 1},
        {ERoomVariable::kWidth, 0, 1000},
    };
    for (const SField& f : fields) {
        hooks.setRoomValue(f.field, f.element, f.value);
        // None of the expected values is -99, so a hook that returns true without writing is
        // noticed.
        double read = -99;
        ASSERT_TRUE(hooks.roomValue(f.field, f.element, &read));
        EXPECT_EQ(read, f.value) << static_cast<int>(f.field);
    }
    // Reading the struct directly shows that the values reached the right fields; the loop alone
    // would also pass if setter and getter agreed on a wrong one.
    EXPECT_FLOAT_EQ(room.layers.backgrounds[2].x, 5.5f);
    EXPECT_FALSE(room.layers.backgrounds[1].htiled);
    EXPECT_EQ(room.layers.views[5].surfaceId, 4);
    EXPECT_EQ(room.colour, 0xffffffffu);
    hooks.setRoomCaption("Level 1");
    EXPECT_EQ(hooks.roomCaption(), "Level 1");
    SetCurrentRoom(nullptr);
    double read = 0;
    EXPECT_FALSE(hooks.roomValue(ERoomVariable::kWidth, 0, &read)) << "no room, no fields";
    hooks = before;
}

TEST(RoomFitWindow, GameSizeIsTheRoomOrTheExtentOfItsVisiblePorts) {
    ASSERT_TRUE(GR_D3D_Init(nullptr, 320, 240, 0));
    CRoomData room;
    room.width = 400;
    room.height = 300;
    // Views are still disabled, so the size is the room's own 400 by 300.
    Room_FitWindow(room);
    int width, height;
    GR_D3D_GetScreenSize(width, height);
    EXPECT_EQ(width, 400);
    EXPECT_EQ(height, 300);
    // With views enabled the room's size no longer counts. The one visible port reaches 100 + 540
    // = 640 across and only 4 down, which is raised to 8. View 2 would give 2000 but is not
    // visible.
    room.layers.viewsEnabled = true;
    room.layers.views[1].visible = true;
    room.layers.views[1].xport = 100;
    room.layers.views[1].wport = 540;
    room.layers.views[1].hport = 4;
    room.layers.views[2].wport = 2000;  // invisible
    Room_FitWindow(room);
    GR_D3D_GetScreenSize(width, height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 8) << "at least 8";
    GR_D3D_Shutdown();
}

}  // namespace
