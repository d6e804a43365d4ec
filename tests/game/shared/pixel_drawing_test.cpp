// Pixel-exact rectangles, lines, polylines and circles, read from the primitives they hand to
// the vertex builtins, and one frame checked on the device's pixels.
#include "tests/game/shared/shared_fixture.h"

namespace game_test {
namespace {

using Points = std::vector<std::pair<double, double>>;

// Two fixtures check the same drawing scripts at two levels. This one records the primitive
// builtins after the room has started, and the helpers turn the recorded calls back into
// primitives, rectangles or pixels in drawing order. Recordings pile up, so a test clears them
// before looking at the next shape. The second fixture records nothing and reads real pixels back
// from a surface.
class PixelDrawing : public SharedScriptsTest {
protected:
    void SetUp() override {
        StartRoom();
        Record({"draw_primitive_begin", "draw_vertex", "draw_primitive_end"});
    }
    // Clears the earlier calls first, so the result holds the pixels of this line alone, in the
    // order they were drawn.
    Points Line(std::initializer_list<gm::Value> args) {
        Recorded().clear();
        Run("draw_line_px", self_, args);
        return Pixels();
    }
};

TEST_F(PixelDrawing, RectanglesAreOneTriangleListOrOneTenVertexStrip) {
    Run("draw_rectangle_px", self_, {10, 20, 3, 2, false});
    Run("draw_rectangle_px", self_, {10, 20, 3, 2, true});
    const auto primitives = Primitives();
    ASSERT_EQ(primitives.size(), 2u);
    // Kind 4 is the triangle list and 5 the triangle strip.
    EXPECT_EQ(primitives[0].kind, 4);
    // Width 3 and height 2 from (10, 20) give the far corner (13, 22), which is itself not
    // covered: the pixels are 10 to 12 by 20 to 21.
    EXPECT_EQ(primitives[0].vertices,
              (Points{{10, 20}, {13, 20}, {13, 22}, {10, 20}, {13, 22}, {10, 22}}));
    EXPECT_EQ(primitives[1].kind, 5);
    // The strip alternates between an outer corner and the inner corner one pixel in from it, and
    // the last pair repeats the first to close the frame. At height 2 the upper and lower inner
    // corners meet at y = 21.
    EXPECT_EQ(primitives[1].vertices, (Points{{10, 20},
                                              {11, 21},
                                              {13, 20},
                                              {12, 21},
                                              {13, 22},
                                              {12, 21},
                                              {10, 22},
                                              {11, 21},
                                              {10, 20},
                                              {11, 21}}));
    // Counts the ends separately, so that a primitive begun but not ended would show.
    int ends = 0;
    for (const SBuiltinCall& call : Recorded())
        ends += call.name == "draw_primitive_end";
    EXPECT_EQ(ends, 2);
}

// A straight line is one rectangle; the fifth argument leaves the end pixel out.
TEST_F(PixelDrawing, StraightLinesAreOneRectangle) {
    struct Case {
        std::vector<double> line;
        bool leaveEnd;
        Points rectangle;  // corner and far corner of the filled list
    };
    // The end pixel belongs to the line, so 2 to 6 fills 2 up to 7. Leaving it out drops the pixel
    // at the second point given: right to left that is pixel 2, and the rectangle starts at 3.
    // Fractions are kept: 2.5 + 1 = 3.5.
    const Case cases[] = {
        {{2, 7, 6, 7}, false, {{2, 7}, {7, 8}}},     {{6, 7, 2, 7}, false, {{2, 7}, {7, 8}}},
        {{2, 7, 6, 7}, true, {{2, 7}, {6, 8}}},      {{6, 7, 2, 7}, true, {{3, 7}, {7, 8}}},
        {{3, 1, 3, 4}, false, {{3, 1}, {4, 5}}},     {{3, 4, 3, 1}, false, {{3, 1}, {4, 5}}},
        {{0, 0, 2.5, 0}, false, {{0, 0}, {3.5, 1}}},
    };
    for (const Case& c : cases) {
        Recorded().clear();
        Run("draw_line_px", self_, {c.line[0], c.line[1], c.line[2], c.line[3], c.leaveEnd});
        const auto primitives = Primitives();
        ASSERT_EQ(primitives.size(), 1u) << c.line[0] << "," << c.line[2];
        // Vertices 0 and 2 of the filled list are opposite corners, enough to fix the rectangle.
        EXPECT_EQ(primitives[0].vertices[0], c.rectangle[0]);
        EXPECT_EQ(primitives[0].vertices[2], c.rectangle[1]);
    }
}

TEST_F(PixelDrawing, DiagonalLinesWalkPixelByPixel) {
    // Steps along the longer axis and rounds the other one: y is 1/3 at x = 1, giving 0, and 2/3
    // at x = 2, giving 1.
    EXPECT_EQ(Line({0, 0, 3, 1}), (Points{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
    EXPECT_EQ(Line({0, 0, 3, 1, true}), (Points{{0, 0}, {1, 0}, {2, 1}}));
    EXPECT_EQ(Line({0, 0, 1, 3}), (Points{{0, 0}, {0, 1}, {1, 2}, {1, 3}}));
    EXPECT_EQ(Line({0, 0, 5, 2}), (Points{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}));
    EXPECT_EQ(Line({0, 0, 2, 2}), (Points{{0, 0}, {1, 1}, {2, 2}}));
    // Drawn backwards, the pixels come from the first point given to the second.
    EXPECT_EQ(Line({3, 1, 0, 0}), (Points{{3, 1}, {2, 1}, {1, 0}, {0, 0}}));
    // The walk stops at the last whole step within the length, x = 2, as 3 would pass 2.5.
    EXPECT_EQ(Line({0, 0, 2.5, 1}), (Points{{0, 0}, {1, 0}, {2, 1}}));
    // A line of no length is one pixel, which is also its end, so leaving out the end draws
    // nothing.
    EXPECT_EQ(Line({5, 5, 5, 5}), (Points{{5, 5}}));
    EXPECT_EQ(Line({5, 5, 5, 5, true}), Points{});
}

// Closed: the closing segment first, each segment without its end point.
TEST_F(PixelDrawing, PolylinesCloseOnAnEvenCountAndStayOpenOnAnOddOne) {
    using Rects = std::vector<std::vector<double>>;
    Run("draw_polyline", self_, {0, 0, 2, 0, 2, 1});
    // The closing segment runs from (2, 1) back to (0, 0) and gives the pixels (2, 1) and (1, 0);
    // the other two segments follow. As each segment leaves out its end, every corner is drawn
    // once.
    EXPECT_EQ(Rectangles(), (Rects{{2, 1, 3, 2}, {1, 0, 2, 1}, {0, 0, 2, 1}, {2, 0, 3, 1}}));
    Recorded().clear();
    // The extra value makes the count odd. Without the closing segment nothing draws the last
    // point (2, 1).
    Run("draw_polyline", self_, {0, 0, 2, 0, 2, 1, false});
    EXPECT_EQ(Rectangles(), (Rects{{0, 0, 2, 1}, {2, 0, 3, 1}}));
    Recorded().clear();
    // A single point is no segment, with or without an odd value after it.
    Run("draw_polyline", self_, {4, 4, 9});
    Run("draw_polyline", self_, {4, 4});
    EXPECT_TRUE(Recorded().empty());
}

TEST_F(PixelDrawing, CirclesPlotTheMidpointPixelsInOrder) {
    Run("draw_circle_px", self_, {10, 20, 3, true});
    Points offsets;
    for (const auto& [x, y] : Pixels())
        offsets.emplace_back(x - 10, y - 20);
    // The four points on the axes come first, then eight mirrored pixels for the step (3, 1). The
    // step (2, 2) lies on the diagonal, where the eight mirrors fall together into four: 4 + 8 + 4
    // = 16.
    EXPECT_EQ(offsets, (Points{{-3, 0},
                               {0, -3},
                               {3, 0},
                               {0, 3},
                               {-3, -1},
                               {-1, -3},
                               {3, -1},
                               {1, -3},
                               {-3, 1},
                               {-1, 3},
                               {3, 1},
                               {1, 3},
                               {-2, -2},
                               {2, -2},
                               {2, 2},
                               {-2, 2}}));
    // Indexed by radius. Radius 0 still plots its four axis points, all on the centre.
    const size_t counts[] = {4, 4, 12, 16, 24, 28, 32, 40, 44};
    for (int r = 0; r <= 8; ++r) {
        Recorded().clear();
        Run("draw_circle_px", self_, {0, 0, r, true});
        EXPECT_EQ(Pixels().size(), counts[r]) << "radius " << r;
    }
    Recorded().clear();
    // A negative radius leaves only the axis points, with their sides swapped: the first is at +2
    // instead of -2.
    Run("draw_circle_px", self_, {0, 0, -2, true});
    EXPECT_EQ(Pixels(), (Points{{2, 0}, {0, 2}, {-2, 0}, {0, -2}}));
}

// The same scripts on the software device: every shape covers exactly the pixels it names, a
// frame covers the outer pixels of its filled twin, and a rectangle of width 0 covers none.
class PixelDrawingOnTheDevice : public SharedScriptsTest {
protected:
    void SetUp() override { StartRoom(); }
};

TEST_F(PixelDrawingOnTheDevice, TheDrawnFrameHoldsExactlyThePixelsOfEachShape) {
    // One character per pixel, column x and row y of the 12 x 8 surface drawn below.
    const char* const expected[] = {
        ".......##...",  //
        ".#####...##.",  //
        ".#...#.....#",  //
        ".#...#.###.#",  //
        ".#####.###.#",  //
        "...........#",  //
        "............",  //
        "............",
    };
    const gm::Value surface = gm::Call(self_, self_, "surface_create", {12, 8});
    gm::Call(self_, self_, "surface_set_target", {surface});
    // A new surface may hold leftovers, so it is cleared before the first shape.
    gm::Call(self_, self_, "draw_clear_alpha", {0, 0});
    // Full white at full alpha makes a covered pixel read back as exactly 0xFFFFFF, the value the
    // loop looks for.
    gm::Call(self_, self_, "draw_set_colour", {0xFFFFFF});
    gm::Call(self_, self_, "draw_set_alpha", {1});
    Run("draw_rectangle_px", self_, {1, 1, 5, 4, true});
    Run("draw_line_px", self_, {7, 0, 10, 1});
    Run("draw_rectangle_px", self_, {7, 3, 3, 2, false});
    // Runs from y 2 to 6 without its end, so rows 2 to 5 are marked in the last column.
    Run("draw_line_px", self_, {11, 2, 11, 6, true});
    Run("draw_rectangle_px", self_, {0, 6, 0, 2, false});
    // Drawing has to leave the surface before its pixels are read and it is freed.
    gm::Call(self_, self_, "surface_reset_target");

    for (int y = 0; y < 8; ++y) {
        std::string row;
        for (int x = 0; x < 12; ++x)
            row += gm::Call(self_, self_, "surface_getpixel", {surface, x, y}).Real() == 0xFFFFFF
                       ? '#'
                       : '.';
        EXPECT_EQ(row, expected[y]) << "row " << y;
    }
    gm::Call(self_, self_, "surface_free", {surface});
}

}  // namespace
}  // namespace game_test
