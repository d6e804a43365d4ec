// What the untextured shapes of primitives.h draw with besides their vertices, recorded so that
// a pass of shapes can tell it would draw just what it drew the last time.
#pragma once

#include <array>
#include <cstdint>

struct SShapeState {
    // The render states, the three transforms, the viewport, the 2D view with the projection's
    // kind and range, the half-pixel rule and line offsets, the 3D and perspective modes, the
    // depth, the alpha, the circle precision, the render targets and how many targets are set
    // over one another, each value as its bits: also what a target set and reset makes the view
    // from, and whether the set can be made.
    static constexpr int kWords = 33 + 3 * 16 + 6 + 5 + 3 + 3 + 2 + 1 + 1 + 1 + 4 + 1;
    std::array<uint32_t, kWords> words{};
    // Whether every shape drawn now in the drawing colour and alpha (a rectangle, a circle) sets
    // the pixels it covers without reading what the target held there, and writes nothing but the
    // one target's colours: no blend that reads the target, no depth or stencil, fog, lighting or
    // second target. Shapes so drawn again over what they drew leave the same pixels.
    bool overwrites = false;

    bool operator==(const SShapeState&) const = default;
};

SShapeState Draw_ShapeState();
