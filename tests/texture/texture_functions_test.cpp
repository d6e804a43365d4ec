// The texture builtins: ids are validated on every call and page handles name no texture id;
// sampling stages outside 0..7 are ignored; the real-array result helper.
#include <vector>

#include "engine/code/code_error.h"
#include "engine/code/vm_array.h"
#include "engine/graphics/device/render_state_cache.h"
#include "engine/graphics/graphics_functions.h"
#include "engine/graphics/primitives.h"
#include "engine/run/graphics_group.h"
#include "engine/run/module_wiring.h"
#include "engine/texture/texture_table.h"
#include "tests/graphics/builtin_call.h"
#include "tests/graphics/graphics_fixture.h"

namespace {

// Runs texture builtins by name, as a script would, and checks the results against the texture
// table, the cached sampler states and the draw settings. Each test starts from a small device, a
// fresh texture table and a function table that is emptied and then filled by
// InitGraphicsFunctions, so no ids or settings of builtins are assumed beforehand. Two tests go
// past the builtins and call the C++ helpers directly.
class TextureFunctionsTest : public GraphicsTest {
protected:
    void SetUp() override {
        StartDevice(32, 32);
        Texture_Init();
        Code_Function_FreeAll();
        Code_Error_Reset();
        Code_Error_SetDisplay(false);
        InitGraphicsFunctions(Runner_RoomRegistrars().tileFunctions);
    }
    void TearDown() override {
        Code_Function_FreeAll();
        // The table is emptied before the base class's own teardown, the reverse of the order in
        // SetUp.
        Texture_Shutdown();
        GraphicsTest::TearDown();
    }
};

TEST_F(TextureFunctionsTest, IdsAreCheckedAndPageHandlesAreNotIds) {
    int id = Texture_CreateEmpty(100, 50, false);
    // The entry's last field names a live texture, so the 0 for its handle below cannot come from
    // a missing page.
    TexturePageEntry e{0, 0, 4, 4, 0, 0, 4, 4, 4, 4, static_cast<int16_t>(id)};
    const double handle = static_cast<double>(TexturePage_Handle(&e));
    EXPECT_EQ(CallBuiltinReal("texture_exists", {static_cast<double>(id)}), 1);
    EXPECT_EQ(CallBuiltinReal("texture_exists", {handle}), 0);
    EXPECT_EQ(CallBuiltinReal("texture_exists", {-1}), 0);
    // The 100 texels lie in a device texture 128 wide, and 100 / 128 = 0.78125.
    EXPECT_EQ(CallBuiltinReal("texture_get_width", {static_cast<double>(id)}), 0.78125);
    // Anything that is not a live id reports a size of 1, so the handle does not give its page's
    // 0.78125.
    EXPECT_EQ(CallBuiltinReal("texture_get_width", {handle}), 1);
    EXPECT_EQ(CallBuiltinReal("texture_get_height", {12345}), 1);
    CallBuiltin("texture_preload", {999});  // outside the table: nothing happens
    // As scripts get it from sprite_get_texture: a pointer value holding the handle.
    VMValue pointer;
    VMValue_SetPointer(&pointer, reinterpret_cast<void*>(static_cast<intptr_t>(handle)));
    // The leading :: picks the overload taking VMValue pointers, so the argument stays a pointer
    // instead of becoming a real.
    VMValue exists = ::CallBuiltin("texture_exists", std::vector<VMValue*>{&pointer});
    EXPECT_EQ(exists.real, 0);
    VMValue width = ::CallBuiltin("texture_get_width", std::vector<VMValue*>{&pointer});
    EXPECT_EQ(width.real, 1);
}

TEST_F(TextureFunctionsTest, RenderTargetsCoverTheirWholeTexture) {
    const double plain = Texture_CreateEmpty(100, 50, false);
    // Same size as the plain texture; the last argument alone makes the covered part 1 instead of
    // 100 / 128.
    const double surface = Texture_CreateEmpty(100, 50, true);
    EXPECT_EQ(CallBuiltinReal("texture_get_width", {plain}), 0.78125);
    EXPECT_EQ(CallBuiltinReal("texture_get_width", {surface}), 1);
    EXPECT_EQ(CallBuiltinReal("texture_get_height", {surface}), 1);
}

TEST_F(TextureFunctionsTest, SamplingStagesOutsideTheEightAreIgnored) {
    // Flattens the samplers so that stage s, kind k sits at index s * 4 + k, 32 values in all.
    auto samplers = [] {
        std::vector<int32_t> all;
        for (int stage = 0; stage < 8; ++stage)
            for (int kind = 0; kind < 4; ++kind)
                all.push_back(RenderStateCache().GetSampler(stage, kind));
        return all;
    };
    // Both settings start off, so a stray write of 1 below can show up as a difference.
    CallBuiltin("texture_set_interpolation", {0});
    CallBuiltin("texture_set_repeat", {0});
    const std::vector<int32_t> before = samplers();
    for (const char* name : {"texture_set_interpolation_ext", "texture_set_repeat_ext"})
        for (double stage : {8.0, -1.0, 8.5})
            CallBuiltin(name, {stage, 1});
    EXPECT_EQ(samplers(), before);
    EXPECT_FALSE(Draw_GetInterpolation());
    // Stage 3.9 is floored to 3: only its filter samplers change.
    CallBuiltin("texture_set_interpolation_ext", {3.9, 1});
    std::vector<int32_t> want = before;
    // Indices 12 and 13 are stage 3, kinds 0 and 1; kinds 2 and 3 must keep their values.
    want[3 * 4 + 0] = want[3 * 4 + 1] = 0;
    EXPECT_EQ(samplers(), want);
    // A real counts as true from 0.5 upwards, so 0.5 turns repeat on and 0.49 turns it off.
    CallBuiltin("texture_set_repeat", {0.5});
    EXPECT_TRUE(Draw_GetRepeat());
    CallBuiltin("texture_set_repeat", {0.49});
    EXPECT_FALSE(Draw_GetRepeat());
}

TEST_F(TextureFunctionsTest, RealArrayIsOneRowOfReals) {
    VMValue v;
    VMValue_SetUndefined(&v);
    const double values[4] = {0.25, 0.5, 0.75, 1};
    Graphics_ReturnRealArray(&v, 4, values);
    // These checks abort the test on failure, because the lines after them read through arr and
    // index its row.
    ASSERT_EQ(v.Kind(), KIND_ARRAY);
    ASSERT_EQ(v.arr->rowCount, 1);
    ASSERT_EQ(v.arr->rows[0].length, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v.arr->rows[0].elements[i].Kind(), KIND_REAL);
        EXPECT_EQ(v.arr->rows[0].elements[i].real, values[i]);
    }
    VMValue_Free(&v);
}

TEST_F(TextureFunctionsTest, PrimitiveListRefusesUnknownTextures) {
    EXPECT_FALSE(Draw_PrimitiveBegin(4, 12));
    // Unlike 12, which names no entry in the fresh table, -1 is accepted without any texture
    // existing.
    EXPECT_TRUE(Draw_PrimitiveBegin(4, -1));
    int id = Texture_CreateEmpty(8, 8, false);
    EXPECT_TRUE(Draw_PrimitiveBegin(4, id));
    EXPECT_FALSE(Draw_PrimitiveBegin(4, 20000));  // a large number that is no handle
}

}  // namespace
