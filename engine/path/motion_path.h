// A path resource: its points, the polyline made from them with cumulative lengths, the
// position lookup by fraction of the length, and the edits and transforms scripts apply.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One point as given: position and a speed factor in percent (100 = normal).
struct SPathPoint {
    float x = 0.0f;
    float y = 0.0f;
    float speed = 0.0f;
};

// One polyline node: a point plus its distance along the polyline from the first node.
struct SPathNode {
    float x = 0.0f;
    float y = 0.0f;
    float speed = 0.0f;
    float l = 0.0f;
};

inline constexpr int kPathKindStraight = 0;
inline constexpr int kPathKindSmooth = 1;
inline constexpr int kPathMaxPrecision = 8;

class CMotionPath {
public:
    CMotionPath() { Init(); }

    // A new path: no points, straight, closed, precision 4.
    void Init();
    // Reads a path record of the game data (kind, closed, precision, points); false when the
    // record does not fit in the bytes available, leaving the path empty.
    bool LoadFromChunk(const uint8_t* record, size_t available);
    void Assign(const CMotionPath& other);
    void Clear();

    int AddPoint(float x, float y, float speed);
    void InsertPoint(int index, float x, float y, float speed);
    void ChangePoint(int index, float x, float y, float speed);
    void DeletePoint(int index);
    // A zero point outside the points.
    SPathPoint GetPoint(int index) const;

    void Append(const CMotionPath& other);
    void Reverse();
    void Shift(float dx, float dy);
    // Mirror negates x, Flip negates y; both, like Rotate and Rescale, act about the centre.
    void Mirror();
    void Flip();
    void Rotate(float degrees);
    void Rescale(float xscale, float yscale);

    void SetKind(int kind);
    void SetClosed(bool closed);
    void SetPrecision(int precision);

    float GetLength() const { return length_; }
    int GetNumber() const { return static_cast<int>(points_.size()); }
    int GetKind() const { return kind_; }
    bool GetClosed() const { return closed_; }
    int GetPrecision() const { return precision_; }

    // Position at fraction t of the length; (0, 0, 100) for a path without nodes.
    SPathPoint GetPosition(float t) const;
    float GetX(float t) const { return GetPosition(t).x; }
    float GetY(float t) const { return GetPosition(t).y; }
    float GetSpeed(float t) const { return GetPosition(t).speed; }
    // Centre of the points' bounding box.
    void GetCentre(float* x, float* y) const;

    // The line strip draw_path draws: the positions at k + 1 even fractions, k being the
    // length / 4 rounded half to even, offset so that the start lies at (x, y) unless
    // absolute. Empty when k is 0.
    std::vector<SPathPoint> DrawVertices(float x, float y, bool absolute) const;
    // Draws that strip as an untextured primitive list in the draw colour and alpha.
    void Draw(float x, float y, bool absolute) const;

    const std::vector<SPathNode>& Nodes() const { return nodes_; }
    const std::vector<SPathPoint>& Points() const { return points_; }

private:
    void Recompute();
    void ComputeStraight();
    void ComputeSmooth();
    void Subdivide(int depth, SPathPoint a, SPathPoint b, SPathPoint c);
    void AddNode(const SPathPoint& p);
    void ComputeLength();
    template <typename Transform>
    void TransformAboutCentre(Transform transform);

    std::vector<SPathPoint> points_;
    std::vector<SPathNode> nodes_;
    int kind_ = kPathKindStraight;
    bool closed_ = true;
    int precision_ = 4;
    float length_ = 0.0f;
};
