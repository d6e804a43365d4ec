// The game group's geometry tests: points and rectangles in rectangles, triangles and
// circles, in floats, with corners taken as given.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/room/game_function_support.h"

namespace {

// Coordinates are floats, as the arguments are read through F, so the tests below run in single
// precision throughout.
struct SPoint {
    float x, y;
};

// All four edges count as inside, so a rectangle shrunk to one point still holds that point. The
// corners must come in ascending order: with x1 = 10 and x2 = 0 no x can satisfy both comparisons.
bool InRectangle(SPoint p, float x1, float y1, float x2, float y2) {
    return x1 <= p.x && p.x <= x2 && y1 <= p.y && p.y <= y2;
}

// Barycentric coordinates from the first corner along the edges to the other two; a point
// on the far edge is outside, and so is every point of a flat triangle.
bool InTriangle(SPoint p, SPoint a, SPoint b, SPoint c) {
    // v0 runs from a to c, v1 from a to b and v2 from a to p, so u below is the share of the way
    // towards c and v the share towards b.
    const float v0x = c.x - a.x, v0y = c.y - a.y;
    const float v1x = b.x - a.x, v1y = b.y - a.y;
    const float v2x = p.x - a.x, v2y = p.y - a.y;
    const float dot00 = v0x * v0x + v0y * v0y, dot01 = v0x * v1x + v0y * v1y;
    const float dot02 = v0x * v2x + v0y * v2y, dot11 = v1x * v1x + v1y * v1y;
    const float dot12 = v1x * v2x + v1y * v2y;
    // The square of twice the triangle's area, so its sign doesn't depend on the corners' winding.
    // With a (0,0), b (4,0), c (0,4) it is 16 * 16 - 0 = 256.
    const float denominator = dot00 * dot11 - dot01 * dot01;
    // Corners on one line give no area, and the two divisions below would be by zero.
    if (denominator == 0.0f) return false;
    const float u = (dot11 * dot02 - dot01 * dot12) / denominator;
    const float v = (dot00 * dot12 - dot01 * dot02) / denominator;
    // In that triangle (1,1) gives u = v = 64 / 256 = 0.25 and is inside, while (2,2) gives 0.5 +
    // 0.5 = 1 and is outside. The two edges that meet at a count as inside, but b and c themselves
    // don't, so it matters which corner is passed first.
    return u >= 0.0f && v >= 0.0f && u + v < 1.0f;
}

// Left squared so that a caller can compare it with a squared radius and spare the root.
float SquaredDistance(SPoint p, float cx, float cy) {
    const float dx = p.x - cx, dy = p.y - cy;
    return dx * dx + dy * dy;
}

// 1 when all four corners pass, 2 when some do, 0 when none does.
template <class Inside>
double CornersInside(float x1, float y1, float x2, float y2, Inside&& inside) {
    // The same four corners come out whichever way round the rectangle was given, so the tested
    // rectangle, unlike the one in InRectangle, needs no ordering.
    const SPoint corners[] = {{x1, y1}, {x2, y1}, {x1, y2}, {x2, y2}};
    const auto count = std::count_if(std::begin(corners), std::end(corners), inside);
    // A rectangle without width or height repeats its corners, and each repeat is counted: a
    // single point yields 4 or 0, never a partial 2.
    return count == 4 ? 1.0 : count > 0 ? 2.0 : 0.0;
}

float F(VMValue* args, int index) {
    return GameArg_Float(args, index);
}

}  // namespace

void F_PointInRectangle(VMValue* result, CObjectInstance*, CObjectInstance*, int argc,
                        VMValue* args) {
    // Returns without writing the result, so it keeps what the caller put there. The other tests
    // here do the same.
    if (argc < 6) return;
    GameResult_Bool(result, InRectangle({F(args, 0), F(args, 1)}, F(args, 2), F(args, 3),
                                        F(args, 4), F(args, 5)));
}

void F_PointInTriangle(VMValue* result, CObjectInstance*, CObjectInstance*, int argc,
                       VMValue* args) {
    if (argc < 8) return;
    GameResult_Bool(result, InTriangle({F(args, 0), F(args, 1)}, {F(args, 2), F(args, 3)},
                                       {F(args, 4), F(args, 5)}, {F(args, 6), F(args, 7)}));
}

void F_PointInCircle(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (argc < 5) return;
    // The root is taken so that the radius is compared with its sign: a negative radius holds no
    // point, and a radius of 0 holds just the centre.
    const float distance =
        std::sqrt(SquaredDistance({F(args, 0), F(args, 1)}, F(args, 2), F(args, 3)));
    GameResult_Bool(result, F(args, 4) >= distance);
}

void F_RectangleInRectangle(VMValue* result, CObjectInstance*, CObjectInstance*, int argc,
                            VMValue* args) {
    if (argc < 8) return;
    // Arguments 0 to 3 are the rectangle whose corners are tested, 4 to 7 the one they must lie
    // in. Only the second needs its corners in ascending order.
    const float dx1 = F(args, 4), dy1 = F(args, 5), dx2 = F(args, 6), dy2 = F(args, 7);
    VMValue_SetReal(result,
                    CornersInside(F(args, 0), F(args, 1), F(args, 2), F(args, 3),
                                  [&](SPoint p) { return InRectangle(p, dx1, dy1, dx2, dy2); }));
}

void F_RectangleInTriangle(VMValue* result, CObjectInstance*, CObjectInstance*, int argc,
                           VMValue* args) {
    if (argc < 10) return;
    // The first corner given becomes a in InTriangle, so it decides which edges count as inside.
    const SPoint a{F(args, 4), F(args, 5)}, b{F(args, 6), F(args, 7)}, c{F(args, 8), F(args, 9)};
    VMValue_SetReal(result, CornersInside(F(args, 0), F(args, 1), F(args, 2), F(args, 3),
                                          [&](SPoint p) { return InTriangle(p, a, b, c); }));
}

void F_RectangleInCircle(VMValue* result, CObjectInstance*, CObjectInstance*, int argc,
                         VMValue* args) {
    if (argc < 7) return;
    const float x1 = F(args, 0), y1 = F(args, 1), x2 = F(args, 2), y2 = F(args, 3);
    const float cx = F(args, 4), cy = F(args, 5), r = F(args, 6);
    const float rr = r * r;
    // The centre clamped to the first corner, then to the second.
    const SPoint nearest{std::min(std::max(cx, x1), x2), std::min(std::max(cy, y1), y2)};
    // Settles the miss before any corner is counted. For the rectangle (0,0)-(10,10) and a circle
    // at (5,12) of radius 3, the nearest point is (5,10): 4 is not above 9, so they touch although
    // no corner is in the circle.
    if (SquaredDistance(nearest, cx, cy) > rr) {
        VMValue_SetReal(result, 0.0);
        return;
    }
    // Past the test above the shapes do meet, so a corner count of none is reported as 2, partial
    // overlap, just like a count of some. Only four corners inside give 1.
    VMValue_SetReal(result,
                    CornersInside(x1, y1, x2, y2,
                                  [&](SPoint p) { return SquaredDistance(p, cx, cy) <= rr; }) == 1.0
                        ? 1.0
                        : 2.0);
}
