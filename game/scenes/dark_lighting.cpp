// The dark level's light map: every light source a filled circle in a light colour that the
// level's darkness turns blue and a near red lamp turns red, multiplied onto the picture.
#include "game/scenes/dark_lighting.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/code/value_rules.h"
#include "engine/graphics/shape_state.h"
#include "engine/graphics/surface.h"
#include "game/resource_index.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

constexpr double kBlack = 0, kLampRed = 6316287, kFar = 2147483647, kLampReach = 96;
constexpr int kBmZero = 1, kBmDestColour = 9;

struct SLight {
    int object;
    double ox, oy, radius;  // a radius of 0 is the players' own, which darkness shrinks
};

constexpr SLight kLights[] = {
    {res::object::oPlayer, 0, 0, 0},
    {res::object::oFlare, 0, 0, 96},
    {res::object::oFlareCrate, 0, 0, 96},
    {res::object::oLamp, 8, 8, 96},
    {res::object::oLampItem, 0, -4, 96},
    {res::object::oArrowTrapLeftLit, 8, 8, 32},
    {res::object::oArrowTrapRightLit, 8, 8, 32},
    {res::object::oTikiTorch, 8, 8, 32},
    {res::object::oFireFrog, 8, 8, 32},
    {res::object::oSpearTrapLit, 8, 8, 32},
    {res::object::oSmashTrapLit, 8, 8, 32},
    {res::object::oExplosion, 0, 0, 96},
    {res::object::oLava, 8, 8, 32},
    {res::object::oScarab, 8, 8, 16},
    {res::object::oGhost, 16, 16, 64},
};

// The light surface's size, or 0 by 0 when it has none (then no light is passed over).
struct SSurfaceSize {
    double w = 0, h = 0;
};

SSurfaceSize SizeOf(CObjectInstance* self, CObjectInstance* other, const Value& surface) {
    const double w = gm::Call(self, other, "surface_get_width", {surface}).Real();
    const double h = gm::Call(self, other, "surface_get_height", {surface}).Real();
    if (!(w > 0 && h > 0)) return {};
    return {w, h};
}

// A circle wholly off the surface lights none of its pixels, so drawing it changes nothing.
// The margin takes in the half-pixel offsets and the float rounding on the way to the device.
bool OffSurface(const SSurfaceSize& surface, double x, double y, double radius) {
    constexpr double kMargin = 4;
    if (surface.w <= 0 || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(radius))
        return false;
    const double r = std::fabs(radius) + kMargin;
    return x + r < 0 || y + r < 0 || x - r > surface.w || y - r > surface.h;
}

// The light colour, red-tinted as the followed instance comes near a red lamp.
Value LightColour(CObjectInstance* self, CObjectInstance* other, double darkness, int view) {
    const double c = double(Real_ToInt64(255 - 240 * darkness));
    Value colour = gm::Call(self, other, "make_colour_rgb", {c, c, 255});
    const Value followed = gm::Get(self, "view_object", view);
    Value d = kFar;
    gm::With(res::object::oLampRed, self, other, [&](CObjectInstance* lamp, CObjectInstance*) {
        const Value to = gm::Call(lamp, self, "distance_to_object", {followed});
        d = gm::Call(lamp, self, "min", {d, to});
    });
    if (Real_CompiledLt(d.Real(), kLampReach))
        colour =
            gm::Call(self, other, "merge_color", {colour, kLampRed, 1 - d.Real() / kLampReach});
    return colour;
}

// Everything a light map's pixels come from: the surface, the drawing state its target is set
// from, the surface's size, the black cover's corner, the light colour and each circle's
// centre and radius as passed.
struct SLightPass {
    int surface = -1;
    SShapeState state;
    std::vector<double> numbers;

    bool operator==(const SLightPass& o) const {
        return surface == o.surface && state == o.state && numbers.size() == o.numbers.size() &&
               std::memcmp(numbers.data(), o.numbers.data(), numbers.size() * sizeof(double)) == 0;
    }
};

// The last light map drawn, the drawing state its target's reset left, and its surface's write
// stamp after it (0 when the pass could not tell what it left). Stamps are never handed out
// twice, so no other surface or game matches.
struct SLastLightMap {
    SLightPass pass;
    SShapeState left;
    uint64_t stamp = 0;
} g_last;

// Whether the pass would draw what its surface holds, and the target's set and reset would
// leave the drawing state as it is: nobody has written the surface since the last pass, whose
// shapes only overwrite, it is drawn from the same numbers in the same state, and the last reset
// left that state.
bool Repeats(const SLightPass& pass, uint64_t stamp) {
    return stamp != 0 && stamp == g_last.stamp && pass.state.overwrites && pass == g_last.pass &&
           pass.state == g_last.left;
}

}  // namespace

// Most frames light the same places as the frame before; a light map that would come out as it
// is stays as it is, its surface not even set as the target (which would have it copied again).
void Scenes_DrawLightMap(CObjectInstance* self, CObjectInstance* other) {
    const Value dark = gm::Get(self, "darkSurf");
    SLightPass pass;
    pass.surface = Real_RoundToInt32(dark.Real());
    const uint64_t stamp = Surface_WriteStamp(pass.surface);
    pass.state = Draw_ShapeState();
    const SSurfaceSize size = SizeOf(self, other, dark);
    const Value w = gm::Get(self, "screen_w"), h = gm::Get(self, "screen_h");
    pass.numbers = {size.w, size.h, w.Real(), h.Real()};

    const double darkness = gm::GetOn(res::object::oLevel, "darkness").Real();
    const int view = gm::Global("dp_index").Int();
    const double vx = gm::GetReal(self, "view_xview", view);
    const double vy = gm::GetReal(self, "view_yview", view);
    const Value colour = LightColour(self, other, darkness, view);
    pass.numbers.push_back(colour.Real());
    const size_t firstCircle = pass.numbers.size();
    for (const SLight& light : kLights) {
        const double radius = light.radius > 0 ? light.radius : 96 - 64 * darkness;
        gm::With(light.object, self, other, [&](CObjectInstance* source, CObjectInstance*) {
            const double x = gm::GetReal(source, "x") - vx + light.ox;
            const double y = gm::GetReal(source, "y") - vy + light.oy;
            if (!OffSurface(size, x, y, radius))
                pass.numbers.insert(pass.numbers.end(), {x, y, radius});
        });
    }

    if (Repeats(pass, stamp)) {
        gm::Call(self, other, "draw_set_colour", {colour});  // as the drawing leaves it
    } else {
        gm::Call(self, other, "surface_set_target", {dark});
        const bool onDark = stamp != 0 && Surface_CurrentTarget(0) == pass.surface;
        gm::Call(self, other, "draw_set_colour", {kBlack});
        gm::Call(self, other, "draw_rectangle", {0, 0, w, h, false});
        gm::Call(self, other, "draw_set_colour", {colour});
        for (size_t k = firstCircle; k < pass.numbers.size(); k += 3)
            gm::Call(self, other, "draw_circle",
                     {pass.numbers[k], pass.numbers[k + 1], pass.numbers[k + 2], false});
        gm::Call(self, other, "surface_reset_target");
        const bool known = onDark && pass.state.overwrites;
        g_last.stamp = known ? Surface_WriteStamp(pass.surface) : 0;
        g_last.left = Draw_ShapeState();
        g_last.pass = std::move(pass);
    }

    gm::Call(self, other, "surface_set_target", {gm::Get(self, "screen")});
    gm::Call(self, other, "draw_set_blend_mode_ext", {kBmDestColour, kBmZero});
    gm::Call(self, other, "draw_set_alpha", {1});
    gm::Call(self, other, "draw_surface", {gm::Get(self, "darkSurf"), 0, 0});
    gm::Call(self, other, "draw_set_blend_mode", {0});
    gm::Call(self, other, "surface_reset_target");
}
