// CMotionPath: points, straight and smooth polylines, lengths and position lookup.
#include "engine/path/motion_path.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/code/value_rules.h"

namespace {

// Turns a path's points into a polyline with cumulative lengths and finds positions on it by
// fraction of the total length. Edits change the points or a setting and then call Recompute,
// which rebuilds the nodes from scratch and measures them afterwards. Position lookup and the
// drawing strip read only those nodes and the length, so a change that skipped Recompute would not
// show. Speed is averaged and interpolated along with the coordinates.
constexpr float kPiFloat = 3.14159265358979323846f;
// Smooth pieces stop splitting once a leg is no longer than 4 pixels.
constexpr float kMinLegSquared = 16.0f;

SPathPoint Midpoint(const SPathPoint& a, const SPathPoint& b) {
    return {(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f, (a.speed + b.speed) / 2.0f};
}

// Left squared to save the root; it is compared with 16, the square of 4 pixels.
float LegSquared(const SPathPoint& a, const SPathPoint& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Copied bytewise because the record need not be aligned for a direct read.
int32_t ReadInt32(const uint8_t* p) {
    int32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

float ReadFloat(const uint8_t* p) {
    float v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

}  // namespace

// Resets the settings as well as the points, whereas Clear keeps kind, closed and precision.
void CMotionPath::Init() {
    points_.clear();
    nodes_.clear();
    kind_ = kPathKindStraight;
    closed_ = true;
    precision_ = 4;
    length_ = 0.0f;
}

// The header holds kind at byte 4, closed at 8, precision at 12 and the point count at 16; points
// of three floats follow from byte 20.
bool CMotionPath::LoadFromChunk(const uint8_t* record, size_t available) {
    Init();
    constexpr size_t kHeader = 20;
    constexpr size_t kPointSize = 12;
    if (record == nullptr || available < kHeader) return false;
    const int32_t count = ReadInt32(record + 16);
    // Dividing the available bytes avoids an overflow that multiplying the count could cause. With
    // 44 bytes, (44 - 20) / 12 leaves room for 2 points.
    if (count < 0 || static_cast<size_t>(count) > (available - kHeader) / kPointSize) return false;
    SetKind(ReadInt32(record + 4));
    closed_ = ReadInt32(record + 8) != 0;
    // Clamped like SetPrecision: a huge depth from a damaged file would explode the polyline.
    precision_ = std::clamp(ReadInt32(record + 12), 0, kPathMaxPrecision);
    points_.resize(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t* p = record + kHeader + static_cast<size_t>(i) * kPointSize;
        points_[static_cast<size_t>(i)] = {ReadFloat(p), ReadFloat(p + 4), ReadFloat(p + 8)};
    }
    // The fields above were written directly, so the nodes are built here once all points are in.
    Recompute();
    return true;
}

// The nodes are rebuilt from the copied points rather than copied themselves.
void CMotionPath::Assign(const CMotionPath& other) {
    if (&other == this) return;
    kind_ = other.kind_;
    closed_ = other.closed_;
    precision_ = other.precision_;
    points_ = other.points_;
    Recompute();
}

void CMotionPath::Clear() {
    points_.clear();
    points_.shrink_to_fit();
    nodes_.clear();
    nodes_.shrink_to_fit();
    Recompute();
}

int CMotionPath::AddPoint(float x, float y, float speed) {
    InsertPoint(GetNumber(), x, y, speed);
    return GetNumber() - 1;
}

// An index equal to the number of points is allowed and appends, which AddPoint relies on. Each
// insertion rebuilds the whole polyline.
void CMotionPath::InsertPoint(int index, float x, float y, float speed) {
    if (index < 0 || index > GetNumber()) return;
    points_.insert(points_.begin() + index, SPathPoint{x, y, speed});
    Recompute();
}

void CMotionPath::ChangePoint(int index, float x, float y, float speed) {
    if (index < 0 || index >= GetNumber()) return;
    points_[static_cast<size_t>(index)] = {x, y, speed};
    Recompute();
}

void CMotionPath::DeletePoint(int index) {
    if (index < 0 || index >= GetNumber()) return;
    points_.erase(points_.begin() + index);
    Recompute();
}

SPathPoint CMotionPath::GetPoint(int index) const {
    if (index < 0 || index >= GetNumber()) return {};
    return points_[static_cast<size_t>(index)];
}

void CMotionPath::Append(const CMotionPath& other) {
    // Copied first: appending a path to itself doubles its points.
    const std::vector<SPathPoint> added = other.points_;
    points_.insert(points_.end(), added.begin(), added.end());
    Recompute();
}

// A closed path then starts at what was its last point.
void CMotionPath::Reverse() {
    std::reverse(points_.begin(), points_.end());
    Recompute();
}

void CMotionPath::Shift(float dx, float dy) {
    for (SPathPoint& p : points_) {
        p.x += dx;
        p.y += dy;
    }
    Recompute();
}

// The centre is taken once before the loop, as moving points would shift it. It is that of the
// points, not of the smoothed nodes. Being defined here, the template can only be used by the
// transforms in this file.
template <typename Transform>
void CMotionPath::TransformAboutCentre(Transform transform) {
    float cx;
    float cy;
    GetCentre(&cx, &cy);
    for (SPathPoint& p : points_) {
        float x = p.x - cx;
        float y = p.y - cy;
        transform(&x, &y);
        p.x = x + cx;
        p.y = y + cy;
    }
    Recompute();
}

// With points at x 0 and 10 the centre is 5, so the two swap places.
void CMotionPath::Mirror() {
    TransformAboutCentre([](float* x, float*) { *x = -*x; });
}

void CMotionPath::Flip() {
    TransformAboutCentre([](float*, float* y) { *y = -*y; });
}

// Turns counter-clockwise on a screen whose y grows downward: at 90 degrees an offset of (1, 0)
// becomes (0, -1).
void CMotionPath::Rotate(float degrees) {
    const float r = degrees * kPiFloat / 180.0f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    TransformAboutCentre([c, s](float* x, float* y) {
        const float nx = c * *x + s * *y;
        const float ny = c * *y - s * *x;
        *x = nx;
        *y = ny;
    });
}

void CMotionPath::Rescale(float xscale, float yscale) {
    TransformAboutCentre([xscale, yscale](float* x, float* y) {
        *x *= xscale;
        *y *= yscale;
    });
}

// Any value other than smooth counts as straight.
void CMotionPath::SetKind(int kind) {
    kind_ = (kind == kPathKindSmooth) ? kPathKindSmooth : kPathKindStraight;
    Recompute();
}

void CMotionPath::SetClosed(bool closed) {
    closed_ = closed;
    Recompute();
}

// Matters only for smooth paths, where a piece yields at most 2^precision - 1 nodes: 15 at 4 and
// 255 at 8.
void CMotionPath::SetPrecision(int precision) {
    precision_ = std::clamp(precision, 0, kPathMaxPrecision);
    Recompute();
}

void CMotionPath::GetCentre(float* x, float* y) const {
    // Without points the opposite starting values cancel out and the centre is (0, 0).
    float minX = 1e8f;
    float maxX = -1e8f;
    float minY = 1e8f;
    float maxY = -1e8f;
    for (const SPathPoint& p : points_) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    *x = (minX + maxX) / 2.0f;
    *y = (minY + maxY) / 2.0f;
}

void CMotionPath::Recompute() {
    nodes_.clear();
    if (kind_ == kPathKindSmooth) {
        ComputeSmooth();
    } else {
        ComputeStraight();
    }
    ComputeLength();
}

// The distance stays 0 until ComputeLength fills it in.
void CMotionPath::AddNode(const SPathPoint& p) {
    nodes_.push_back({p.x, p.y, p.speed, 0.0f});
}

void CMotionPath::ComputeStraight() {
    for (const SPathPoint& p : points_)
        AddNode(p);
    // Repeating the first point makes the closing leg part of the length.
    if (closed_ && !points_.empty()) AddNode(points_.front());
}

// Each piece is a quadratic curve from midpoint to midpoint, with the point between them as its
// control, so the line passes near that point instead of through it.
void CMotionPath::ComputeSmooth() {
    const int n = GetNumber();
    if (n == 0) return;
    const auto at = [this, n](int i) { return points_[static_cast<size_t>(i % n)]; };
    if (!closed_) AddNode(points_.front());
    // With 4 points a closed path has pieces around 1, 2, 3 and, through the wrapping index, 0. An
    // open one has them around 1 and 2 only, and with two points it is just a straight line.
    const int last = closed_ ? n : n - 2;
    for (int i = 1; i <= last; ++i) {
        Subdivide(precision_, Midpoint(at(i - 1), at(i)), at(i), Midpoint(at(i), at(i + 1)));
    }
    if (closed_) {
        // Precision 0 emits nothing to close with: the closed path stays without nodes.
        if (!nodes_.empty()) nodes_.push_back(nodes_.front());
    } else {
        // The first and last points of an open path are nodes themselves, joined to the curve by
        // straight legs.
        AddNode(points_.back());
    }
}

// Halves the curve at its middle point m and emits the left half, m and the right half, so nodes
// come in path order. For (0, 0), (8, 0), (8, 8), m is (6, 2); both halves split once more and
// then stop, giving 3 nodes if depth allows. The ends a and c are not emitted.
void CMotionPath::Subdivide(int depth, SPathPoint a, SPathPoint b, SPathPoint c) {
    if (depth == 0) return;
    const SPathPoint m{(a.x + 2.0f * b.x + c.x) / 4.0f, (a.y + 2.0f * b.y + c.y) / 4.0f,
                       (a.speed + 2.0f * b.speed + c.speed) / 4.0f};
    if (LegSquared(a, b) > kMinLegSquared) Subdivide(depth - 1, a, Midpoint(a, b), m);
    AddNode(m);
    if (LegSquared(b, c) > kMinLegSquared) Subdivide(depth - 1, m, Midpoint(b, c), c);
}

// The distances never decrease from node to node, which the search in GetPosition depends on.
void CMotionPath::ComputeLength() {
    length_ = 0.0f;
    if (nodes_.empty()) return;
    nodes_.front().l = 0.0f;
    for (size_t i = 1; i < nodes_.size(); ++i) {
        const double dx = static_cast<double>(nodes_[i].x) - nodes_[i - 1].x;
        const double dy = static_cast<double>(nodes_[i].y) - nodes_[i - 1].y;
        const float sum = static_cast<float>(dx * dx + dy * dy);
        const float distance = static_cast<float>(std::sqrt(static_cast<double>(sum)));
        nodes_[i].l = nodes_[i - 1].l + distance;
    }
    length_ = nodes_.back().l;
}

SPathPoint CMotionPath::GetPosition(float t) const {
    if (nodes_.empty()) return {0.0f, 0.0f, 100.0f};
    const SPathNode& first = nodes_.front();
    // NaN counts as the start.
    if (nodes_.size() == 1 || length_ == 0.0f || !(t > 0.0f))
        return {first.x, first.y, first.speed};
    const SPathNode& last = nodes_.back();
    if (t >= 1.0f) return {last.x, last.y, last.speed};
    const float d = length_ * t;
    for (size_t i = 0; i + 1 < nodes_.size(); ++i) {
        const SPathNode& a = nodes_[i];
        const SPathNode& b = nodes_[i + 1];
        // Finds the first node beyond d, which also skips legs of no length. With distances 0, 10,
        // 30 and t = 0.5, d is 15 and the point lies a quarter along the second leg.
        if (b.l <= d) continue;
        const float span = b.l - a.l;
        if (span == 0.0f) return {a.x, a.y, a.speed};
        const float f = (d - a.l) / span;
        return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.speed + (b.speed - a.speed) * f};
    }
    // d reached the end through float rounding of length * t.
    return {last.x, last.y, last.speed};
}

std::vector<SPathPoint> CMotionPath::DrawVertices(float x, float y, bool absolute) const {
    std::vector<SPathPoint> strip;
    const SPathPoint start = GetPosition(0.0f);
    // Absolute adds (x, y) to the path's own coordinates; otherwise the start is moved onto (x,
    // y).
    const float ox = absolute ? x : x - start.x;
    const float oy = absolute ? y : y - start.y;
    // Ties to even: a path of length 2 gives 0 and draws nothing.
    const double k = Real_RoundHalfEven(static_cast<double>(length_) / 4.0);
    if (k <= 0.0) return strip;
    // Capped before the cast so that the value fits an int. Length 10 gives 2.5, rounded to 2
    // steps and so 3 vertices.
    const int steps = static_cast<int>(std::min(k, 1e6));
    strip.reserve(static_cast<size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        // There is at least one step here, so the division is sound, and the last fraction is
        // exactly 1, which returns the end node itself.
        SPathPoint p = GetPosition(static_cast<float>(i) / static_cast<float>(steps));
        p.x += ox;
        p.y += oy;
        strip.push_back(p);
    }
    return strip;
}
