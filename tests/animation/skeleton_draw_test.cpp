// Attachments made from sprite frames, skeletons drawn at a time in seconds, and the bounding
// outlines drawn through the builtin, each against its golden image and a few pixels.
#include "tests/animation/skeleton_sprite_fixture.h"

namespace {

using namespace skeleton_test;

constexpr uint32_t kRed = 0xFFFF0000u, kYellow = 0xFFFFFF00u, kBlack = 0xFF000000u;

class SkeletonDraw : public SkeletonSprite {
protected:
    static uint32_t PixelAt(int x, int y) {
        return TargetPixel(x, y) | 0xFF000000u;  // the cleared target's alpha is not compared
    }
    // draw_skeleton's eleven arguments, or draw_skeleton_time's with a time for the frame.
    double DrawAt(const char* builtin, int sprite, double frameOrTime, double angle) {
        return Real(builtin,
                    {Number(sprite), Text("turn"), Text("default"), Number(frameOrTime), Number(20),
                     Number(20), Number(1), Number(1), Number(angle), Number(0xFFFFFF), Number(1)});
    }
};

TEST_F(SkeletonDraw, AnAttachmentMadeFromASpriteFrameDrawsThatFrameWhereItIsPlaced) {
    loader_test::CLogCapture log;
    // Frame 3 of the two-frame strip is frame 1, yellow; 6 along the arm, twice as tall.
    EXPECT_EQ(
        Real("skeleton_attachment_create", {Text("plate"), Number(kStrip), Number(3), Number(6),
                                            Number(0), Number(1), Number(2), Number(0)}),
        1);
    EXPECT_EQ(Real("skeleton_attachment_set", {Text("hand"), Text("plate")}), 1);
    EXPECT_EQ(String("skeleton_attachment_get", {Text("hand"), Number(0)}), "plate");
    Draw_Clear(0);
    instance_->imageIndex = 0;
    F_DrawSelf_Direct(instance_.get());
    CheckGolden("skeleton_attachment_plate", 40, 40);
    // The plate is 8 x 8 about (26, 20), over the red body (12 to 28).
    EXPECT_EQ(PixelAt(23, 17), kYellow);
    EXPECT_EQ(PixelAt(29, 23), kYellow);
    EXPECT_EQ(PixelAt(20, 20), kRed);
    EXPECT_EQ(PixelAt(29, 14), kBlack);
    EXPECT_EQ(PixelAt(31, 20), kBlack);

    // What makes nothing: a sprite that does not exist or a negative frame (1 and no error),
    // a sprite without page entries (its console line), a wrong count, no state.
    CodeErrorState.lastError.clear();
    const auto create = [&](const char* name, double sprite, double frame) {
        return Real("skeleton_attachment_create",
                    {Text(name), Number(sprite), Number(frame), Number(0), Number(0), Number(1),
                     Number(1), Number(0)});
    };
    EXPECT_EQ(create("ghost", 999, 0), 1);
    EXPECT_EQ(create("ghost", kStrip, -1), 1);
    EXPECT_TRUE(CodeErrorState.lastError.empty()) << CodeErrorState.lastError;
    EXPECT_EQ(Real("skeleton_attachment_set", {Text("hand"), Text("ghost")}), 1);
    EXPECT_EQ(String("skeleton_attachment_get", {Text("hand"), Number(0)}), "plate")
        << "no ghost was made";
    EXPECT_EQ(create("hero", kSkeletal, 0), 1);
    EXPECT_TRUE(log.Has("ERROR: Sprite 'sHero' is not valid for use as an attachment\n"));
    EXPECT_EQ(Real("skeleton_attachment_create", {Text("plate"), Number(kStrip)}), -1);
    EXPECT_TRUE(Reported("skeleton_attachment_create: Illegal argument count"));
    instance_->SetSpriteIndex(kStrip);
    EXPECT_EQ(create("plate2", kStrip, 0), -1);
}

TEST_F(SkeletonDraw, ATimeInSecondsDrawsTheFrameItFallsOn) {
    // 0.5 s of the 1 s turn at 30 frames a second is frame 15, 1 s is frame 30, the start again.
    struct SCase {
        double seconds;
        const char* golden;
    };
    for (const SCase& c : {SCase{0.5, "skeleton_frame_15"}, SCase{1.0, "skeleton_frame_0"},
                           SCase{0.49, "skeleton_frame_15"}}) {
        Draw_Clear(0);
        EXPECT_EQ(DrawAt("draw_skeleton_time", kSkeletal, c.seconds, 0), -1);
        CheckGolden(c.golden, 40, 40);
    }
    // The same frames through draw_skeleton.
    Draw_Clear(0);
    EXPECT_EQ(DrawAt("draw_skeleton", kSkeletal, 15, 0), -1);
    CheckGolden("skeleton_frame_15", 40, 40);
    EXPECT_EQ(Real("draw_skeleton_time", {Number(kSkeletal), Text("turn")}), -1);
    EXPECT_TRUE(Reported("draw_skeleton: Illegal argument count"));
    // A bitmap sprite draws nothing and reports nothing.
    CodeErrorState.lastError.clear();
    GR_D3D_FlushBatch();
    EXPECT_EQ(DrawAt("draw_skeleton_time", kStrip, 0.5, 0), -1);
    int kind = -1;
    EXPECT_EQ(GR_D3D_PendingVertexCount(&kind), 0);
    EXPECT_TRUE(CodeErrorState.lastError.empty());
}

TEST_F(SkeletonDraw, TheCollisionOutlinesTakeTheDrawingColourNotTheArgument) {
    Draw_SetColour(0x00FF00);  // green
    const auto outline = [&](int sprite, double angle) {
        return Real("draw_skeleton_collision",
                    {Number(sprite), Text("turn"), Number(0), Number(20), Number(20), Number(1),
                     Number(1), Number(angle), Number(0x0000FF)});
    };
    for (double angle : {0.0, 45.0}) {
        Draw_Clear(0);
        EXPECT_EQ(outline(kGuarded, angle), -1);
        CheckGolden("skeleton_collision_" + std::to_string(int(angle)), 40, 40);
    }
    // Unturned, the box and the polygon are the same square, 12 to 28: its sides are green
    // (one pixel down and right, as every line is drawn), its inside and outside black.
    Draw_Clear(0);
    outline(kGuarded, 0);
    EXPECT_EQ(PixelAt(20, 13), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(13, 20), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(29, 29), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(20, 20), kBlack);
    EXPECT_EQ(PixelAt(20, 8), kBlack);
    EXPECT_EQ(Real("draw_skeleton_collision", {Number(kGuarded)}), -1);
    EXPECT_TRUE(Reported("draw_skeleton_collision: Illegal argument count"));
}

}  // namespace
