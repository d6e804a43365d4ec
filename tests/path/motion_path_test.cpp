// Path polylines, lengths, position lookup and edits.
#include "engine/path/motion_path.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Builds paths point by point and checks the node polyline, its length and the positions looked up
// along it. Points are what the caller edits; nodes are derived from them by kind, closedness and
// precision, and lengths and lookups rest on the nodes. The tests therefore change a point or a
// setting and read the derived values straight afterwards, with no separate rebuild call. Later
// tests cover transforms, copying, drawing strips and loading records.
CMotionPath MakePath(std::initializer_list<SPathPoint> points, int kind, bool closed) {
    CMotionPath path;
    path.SetKind(kind);
    path.SetClosed(closed);
    for (const SPathPoint& p : points)
        path.AddPoint(p.x, p.y, p.speed);
    return path;
}

TEST(MotionPath, NewPathIsEmptyClosedStraightPrecisionFour) {
    CMotionPath path;
    EXPECT_EQ(path.GetNumber(), 0);
    EXPECT_EQ(path.GetKind(), kPathKindStraight);
    EXPECT_TRUE(path.GetClosed());
    EXPECT_EQ(path.GetPrecision(), 4);
    EXPECT_EQ(path.GetLength(), 0.0f);
    // With no nodes to look up, the answer is the origin at speed 100, not speed 0.
    const SPathPoint p = path.GetPosition(0.5f);
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_EQ(p.speed, 100.0f);
}

TEST(MotionPath, ClosedStraightTriangleHasFourNodesAndItsPerimeter) {
    const CMotionPath path =
        MakePath({{0, 0, 100}, {100, 0, 100}, {100, 100, 100}}, kPathKindStraight, true);
    // Closing adds a fourth node that repeats the first point, so the way back is an ordinary
    // segment.
    ASSERT_EQ(path.Nodes().size(), 4u);
    EXPECT_EQ(path.Nodes().back().x, 0.0f);
    EXPECT_EQ(path.Nodes().back().y, 0.0f);
    // Two sides of 100 and a diagonal of 141.42.
    EXPECT_NEAR(path.GetLength(), 341.42f, 0.005f);
    // Each node's l is the distance from the start: 100 + 100 at the third node.
    EXPECT_FLOAT_EQ(path.Nodes()[2].l, 200.0f);
}

TEST(MotionPath, OpenSmoothTwoPointsKeepsOnlyTheEnds) {
    const CMotionPath path = MakePath({{0, 0, 100}, {100, 0, 50}}, kPathKindSmooth, false);
    // A curve piece needs a corner between two neighbours, and two open points have none.
    ASSERT_EQ(path.Nodes().size(), 2u);
    EXPECT_EQ(path.Nodes()[1].x, 100.0f);
    EXPECT_EQ(path.Nodes()[1].speed, 50.0f);
}

TEST(MotionPath, OpenSmoothCornerSubdividesOnePiece) {
    const CMotionPath path =
        MakePath({{0, 0, 100}, {100, 0, 100}, {100, 100, 100}}, kPathKindSmooth, false);
    const std::vector<SPathNode>& nodes = path.Nodes();
    // Two ends plus the 15 nodes that precision 4 yields for the single corner (2^4 - 1).
    ASSERT_EQ(nodes.size(), 17u);
    EXPECT_EQ(nodes.front().x, 0.0f);
    EXPECT_EQ(nodes.front().y, 0.0f);
    EXPECT_EQ(nodes.back().x, 100.0f);
    EXPECT_EQ(nodes.back().y, 100.0f);
    // The piece's middle node is emitted eighth of its fifteen.
    EXPECT_FLOAT_EQ(nodes[8].x, 87.5f);
    // The piece bends from the midpoint (50, 0) to the midpoint (100, 50) with the corner (100, 0)
    // as control point. Halfway, x is 50/4 + 100/2 + 100/4 = 87.5 and y is 0 + 0 + 50/4 = 12.5.
    EXPECT_FLOAT_EQ(nodes[8].y, 12.5f);
}

TEST(MotionPath, SmoothPrecisionZero) {
    CMotionPath open =
        MakePath({{0, 0, 100}, {50, 50, 100}, {100, 0, 100}}, kPathKindSmooth, false);
    open.SetPrecision(0);
    // At precision 0 the corner emits no nodes, but an open path still adds its two ends.
    ASSERT_EQ(open.Nodes().size(), 2u);
    EXPECT_EQ(open.Nodes()[1].x, 100.0f);
    // Closed with nothing emitted: no nodes at all, so lookups give the empty-path answer.
    CMotionPath closed =
        MakePath({{0, 0, 100}, {50, 50, 100}, {100, 0, 100}}, kPathKindSmooth, true);
    closed.SetPrecision(0);
    EXPECT_TRUE(closed.Nodes().empty());
    EXPECT_EQ(closed.GetPosition(0.3f).speed, 100.0f);
}

TEST(MotionPath, ClosedSmoothEndsOnItsFirstNode) {
    const CMotionPath path =
        MakePath({{0, 0, 100}, {100, 0, 100}, {100, 100, 100}}, kPathKindSmooth, true);
    ASSERT_GT(path.Nodes().size(), 3u);
    EXPECT_EQ(path.Nodes().front().x, path.Nodes().back().x);
    EXPECT_EQ(path.Nodes().front().y, path.Nodes().back().y);
}

TEST(MotionPath, PositionAtHalfOpenAndClosed) {
    CMotionPath path = MakePath({{0, 0, 100}, {100, 0, 50}}, kPathKindStraight, false);
    SPathPoint p = path.GetPosition(0.5f);
    EXPECT_FLOAT_EQ(p.x, 50.0f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    // Speed is interpolated like the position: halfway between 100 and 50.
    EXPECT_FLOAT_EQ(p.speed, 75.0f);
    path.SetClosed(true);
    EXPECT_FLOAT_EQ(path.GetLength(), 200.0f);
    p = path.GetPosition(0.5f);
    // Closing adds the return leg and doubles the length, so half of 200 is now the second point.
    EXPECT_FLOAT_EQ(p.x, 100.0f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
}

TEST(MotionPath, PositionOutsideTheRangeGivesTheEnds) {
    const CMotionPath path = MakePath({{10, 0, 100}, {20, 0, 100}}, kPathKindStraight, false);
    EXPECT_EQ(path.GetX(-1.0f), 10.0f);
    EXPECT_EQ(path.GetX(0.0f), 10.0f);
    EXPECT_EQ(path.GetX(1.0f), 20.0f);
    EXPECT_EQ(path.GetX(7.0f), 20.0f);
    // A zero-length segment gives its first node.
    const CMotionPath still = MakePath({{5, 5, 100}, {5, 5, 100}}, kPathKindStraight, false);
    EXPECT_EQ(still.GetX(0.5f), 5.0f);
}

TEST(MotionPath, KindPrecisionAndIndexGuards) {
    CMotionPath path = MakePath({{0, 0, 100}}, kPathKindSmooth, false);
    // The path starts out smooth, so this shows that an unknown kind falls back to straight
    // instead of being ignored.
    path.SetKind(2);
    EXPECT_EQ(path.GetKind(), kPathKindStraight);
    path.SetKind(-1);
    EXPECT_EQ(path.GetKind(), kPathKindStraight);
    path.SetPrecision(12);
    EXPECT_EQ(path.GetPrecision(), 8);
    path.SetPrecision(-3);
    EXPECT_EQ(path.GetPrecision(), 0);

    path.InsertPoint(5, 1, 1, 100);  // past the end: ignored
    // Index 1 equals the point count, which makes it the first invalid index for a change.
    path.ChangePoint(1, 1, 1, 100);
    path.DeletePoint(-1);
    EXPECT_EQ(path.GetNumber(), 1);
    const SPathPoint outside = path.GetPoint(3);
    EXPECT_EQ(outside.x, 0.0f);
    // A missing point is all zero, speed included, unlike a lookup on an empty path, which gives
    // speed 100.
    EXPECT_EQ(outside.speed, 0.0f);

    path.InsertPoint(0, 7, 8, 9);
    EXPECT_EQ(path.GetPoint(0).x, 7.0f);
    EXPECT_EQ(path.GetPoint(1).x, 0.0f);
    // AddPoint returns the index of the new point, here after the two already present.
    EXPECT_EQ(path.AddPoint(3, 3, 100), 2);
    path.DeletePoint(0);
    EXPECT_EQ(path.GetPoint(0).x, 0.0f);
    EXPECT_EQ(path.GetNumber(), 2);
}

TEST(MotionPath, TransformsActAboutTheCentre) {
    CMotionPath path =
        MakePath({{0, 0, 100}, {100, 0, 100}, {100, 50, 100}}, kPathKindStraight, false);
    float cx;
    float cy;
    path.GetCentre(&cx, &cy);
    // The centre is that of the bounding box, (0 + 100)/2 and (0 + 50)/2. The mean of the points
    // would be near (66.7, 16.7).
    EXPECT_EQ(cx, 50.0f);
    EXPECT_EQ(cy, 25.0f);

    // Mirroring reflects x about 50, so 0 becomes 100; flipping reflects y about 25, so 50 becomes
    // 0.
    path.Mirror();
    EXPECT_EQ(path.GetPoint(0).x, 100.0f);
    EXPECT_EQ(path.GetPoint(2).x, 0.0f);
    path.Flip();
    EXPECT_EQ(path.GetPoint(2).y, 0.0f);
    path.Rescale(2.0f, 1.0f);
    // Scaling doubles the distance from the centre: 50 + (100 - 50) * 2 = 150, and 50 + (0 - 50) *
    // 2 = -50.
    EXPECT_EQ(path.GetPoint(0).x, 150.0f);
    EXPECT_EQ(path.GetPoint(2).x, -50.0f);

    // A positive angle turns counter-clockwise on screen (y down): +x goes to -y.
    CMotionPath bar = MakePath({{-10, 0, 100}, {10, 0, 100}}, kPathKindStraight, false);
    bar.Rotate(90.0f);
    EXPECT_NEAR(bar.GetPoint(1).x, 0.0f, 1e-5);
    EXPECT_NEAR(bar.GetPoint(1).y, -10.0f, 1e-5);

    bar.Shift(5, 5);
    EXPECT_NEAR(bar.GetPoint(1).x, 5.0f, 1e-5);
    bar.Reverse();
    // After the shift the turned end lies at (5, -5), and reversing makes it the first point.
    EXPECT_NEAR(bar.GetPoint(0).y, -5.0f, 1e-5);
}

TEST(MotionPath, AppendAssignAndClear) {
    CMotionPath a = MakePath({{0, 0, 100}, {10, 0, 100}}, kPathKindStraight, false);
    // Source and target are the same object, so the copy must stop at the two original points and
    // not follow the growing list.
    a.Append(a);
    EXPECT_EQ(a.GetNumber(), 4);
    CMotionPath b;
    b.Assign(a);
    EXPECT_EQ(b.GetNumber(), 4);
    // A new path is closed, so the open state must have come from the assignment.
    EXPECT_FALSE(b.GetClosed());
    EXPECT_EQ(b.GetLength(), a.GetLength());
    b.Clear();
    EXPECT_EQ(b.GetNumber(), 0);
    EXPECT_EQ(b.GetLength(), 0.0f);
    EXPECT_TRUE(b.Nodes().empty());
}

TEST(MotionPath, DrawStripHasLengthOverFourSegments) {
    const CMotionPath tiny = MakePath({{0, 0, 100}, {2, 0, 100}}, kPathKindStraight, false);
    EXPECT_TRUE(tiny.DrawVertices(0, 0, false).empty());  // 2 / 4 rounds to even 0

    const CMotionPath path = MakePath({{10, 10, 100}, {50, 10, 100}}, kPathKindStraight, false);
    const std::vector<SPathPoint> relative = path.DrawVertices(100, 200, false);
    // Length 40 over 4 gives 10 segments, hence 11 vertices.
    ASSERT_EQ(relative.size(), 11u);
    // The relative form moves the path so that its first point lands on the given position; its
    // end is then 100 + 40 = 140.
    EXPECT_EQ(relative.front().x, 100.0f);
    EXPECT_EQ(relative.front().y, 200.0f);
    EXPECT_EQ(relative.back().x, 140.0f);
    const std::vector<SPathPoint> absolute = path.DrawVertices(100, 200, true);
    // The absolute form adds the position to the path's own coordinates: 10 + 100 and 10 + 200.
    EXPECT_EQ(absolute.front().x, 110.0f);
    EXPECT_EQ(absolute.front().y, 210.0f);
}

TEST(MotionPath, LoadsRecordAndRefusesShortOnes) {
    // A header of five 4-byte fields, then three floats for each point.
    std::vector<uint8_t> record(20 + 2 * 12);
    const int32_t header[5] = {0, 1, 0, 30, 2};  // name, smooth, open, precision 30, 2 points
    std::memcpy(record.data(), header, sizeof header);
    const float points[6] = {0, 0, 100, 40, 0, 100};
    std::memcpy(record.data() + 20, points, sizeof points);

    CMotionPath path;
    ASSERT_TRUE(path.LoadFromChunk(record.data(), record.size()));
    EXPECT_EQ(path.GetKind(), kPathKindSmooth);
    EXPECT_FALSE(path.GetClosed());
    // The stored precision of 30 is clamped to 8, as in the setter.
    EXPECT_EQ(path.GetPrecision(), 8);
    EXPECT_EQ(path.GetNumber(), 2);
    EXPECT_FLOAT_EQ(path.GetLength(), 40.0f);

    EXPECT_FALSE(path.LoadFromChunk(record.data(), record.size() - 1));
    // A refused record leaves the path empty: the two points loaded before are gone.
    EXPECT_EQ(path.GetNumber(), 0);
    const int32_t negative = -1;
    // Offset 16 is the fifth header field, the point count.
    std::memcpy(record.data() + 16, &negative, 4);
    EXPECT_FALSE(path.LoadFromChunk(record.data(), record.size()));
}

}  // namespace
