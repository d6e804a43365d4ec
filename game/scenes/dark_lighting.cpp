// The dark level's light map: every light source a filled circle in a light colour that the
// level's darkness turns blue and a near red lamp turns red, multiplied onto the picture.
#include "game/scenes/dark_lighting.h"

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
    gm::Call(self, other, "surface_set_target", {gm::Get(self, "darkSurf")});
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
            gm::Call(self, other, "draw_circle",
                     {gm::GetReal(source, "x") - vx + light.ox,
                      gm::GetReal(source, "y") - vy + light.oy, radius, false});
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
