// Golden images of 3D drawing under the software device: a cube lit by a point light,
// fogged floor tiles, a textured open cylinder with culling on and off, and a model read
// from a file. DELVANIX_UPDATE_GOLDENS=1 rewrites them.
#include <string>

#include "engine/graphics/d3d/model3d.h"
#include "tests/graphics/d3d/d3d_fixture.h"
#include "tests/test_paths.h"

namespace {

using D3DGoldenTest = D3DTest;

TEST_F(D3DGoldenTest, CubeLitByAPointLight) {
    Begin3D(70, -90, 60);
    Call("d3d_set_lighting", {1});
    Call("d3d_light_define_ambient", {0x302020});
    Call("d3d_light_define_point", {0, 60, -40, 70, 160, 0xFFFFFF});
    Call("d3d_light_enable", {0, 1});
    Draw_SetColour(0x40A0FF);
    Call("d3d_draw_block", {-20, -20, -20, 20, 20, 20, -1, 1, 1});
    const std::vector<uint32_t> frame = Frame();
    EXPECT_GT(Drawn(frame), 300);
    CheckGolden("d3d_cube_point_light", kW, kH);
}

TEST_F(D3DGoldenTest, FloorTilesFadeIntoTheFog) {
    Begin3D(0, -120, 40);
    Call("d3d_set_fog", {1, 0x808080, 60, 260});
    for (int row = 0; row < 8; ++row)
        for (int column = -2; column < 2; ++column) {
            Draw_SetColour(((row + column) & 1) ? 0x20C040 : 0xF0F0F0);
            const double x = column * 30.0, y = row * 30.0 - 60;
            Call("d3d_draw_floor", {x, y, -10, x + 30, y + 30, -10, -1, 1, 1});
        }
    CheckGolden("d3d_fogged_floor", kW, kH);
}

TEST_F(D3DGoldenTest, TexturedCylinderWithCullingOnAndOff) {
    for (bool culling : {false, true}) {
        SCOPED_TRACE(culling ? "culling" : "no culling");
        const int texture = CheckerTexture();
        Begin3D(0, -80, 70);
        Draw_SetColour(0xFFFFFF);
        Call("d3d_set_culling", {culling ? 1.0 : 0.0});
        // Open at both ends: without culling its inside shows through the top.
        Call("d3d_draw_cylinder", {-25, -25, -25, 25, 25, 20, double(texture), 2, 1, 0, 16});
        CheckGolden(culling ? "d3d_cylinder_culled" : "d3d_cylinder_unculled", kW, kH);
        Call("d3d_end", {});
        Texture_Free(texture);
    }
}

TEST_F(D3DGoldenTest, ModelReadFromAFile) {
    const int index = Model3D_Create();
    CModel3D* model = Model3D_Get(index);
    ASSERT_TRUE(model->Load(std::string(DELVANIX_TEST_FIXTURES) + "/graphics/tower.d3d"));
    ASSERT_EQ(model->Commands().size(), 9u);
    Begin3D(60, -90, 50);
    Call("d3d_set_lighting", {1});
    Call("d3d_light_define_ambient", {0x404040});
    Call("d3d_light_define_direction", {0, -1, 1, -1, 0xFFFFFF});
    Call("d3d_light_enable", {0, 1});
    Draw_SetColour(0xC0C0C0);
    Call("d3d_model_draw", {double(index), 0, 0, -10, -1});
    CheckGolden("d3d_model_tower", kW, kH);
}

}  // namespace
