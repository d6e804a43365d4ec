// The dark level's light map: every light source a filled circle in a light colour that the
// level's darkness turns blue and a near red lamp turns red, multiplied onto the picture.
#include "game/scenes/dark_lighting.h"

#include <cmath>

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

}  // namespace

void Scenes_DrawLightMap(CObjectInstance* self, CObjectInstance* other) {
    const Value dark = gm::Get(self, "darkSurf");
    gm::Call(self, other, "surface_set_target", {dark});
    const SSurfaceSize size = SizeOf(self, other, dark);
    gm::Call(self, other, "draw_set_colour", {kBlack});
    gm::Call(self, other, "draw_rectangle",
             {0, 0, gm::Get(self, "screen_w"), gm::Get(self, "screen_h"), false});

    const double darkness = gm::GetOn(res::object::oLevel, "darkness").Real();
    const int view = gm::Global("dp_index").Int();
    const double vx = gm::GetReal(self, "view_xview", view);
    const double vy = gm::GetReal(self, "view_yview", view);
    gm::Call(self, other, "draw_set_colour", {LightColour(self, other, darkness, view)});
    for (const SLight& light : kLights) {
        const double radius = light.radius > 0 ? light.radius : 96 - 64 * darkness;
        gm::With(light.object, self, other, [&](CObjectInstance* source, CObjectInstance*) {
            const double x = gm::GetReal(source, "x") - vx + light.ox;
            const double y = gm::GetReal(source, "y") - vy + light.oy;
            if (!OffSurface(size, x, y, radius))
                gm::Call(self, other, "draw_circle", {x, y, radius, false});
        });
    }
    gm::Call(self, other, "surface_reset_target");

    gm::Call(self, other, "surface_set_target", {gm::Get(self, "screen")});
    gm::Call(self, other, "draw_set_blend_mode_ext", {kBmDestColour, kBmZero});
    gm::Call(self, other, "draw_set_alpha", {1});
    gm::Call(self, other, "draw_surface", {gm::Get(self, "darkSurf"), 0, 0});
    gm::Call(self, other, "draw_set_blend_mode", {0});
    gm::Call(self, other, "surface_reset_target");
}
