// The player's distance to the nearest light source, some sources counted nearer or farther
// than they are; it only fades (grows by 4 a step) while the player is dead or out of play.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

namespace obj = res::object;

constexpr double kAlot = 2147483647;

struct SLight {
    int object;
    double farther;  // added to the measured distance
};

// After the explosion, which is examined first.
constexpr SLight kLights[] = {
    {obj::oScarab, 48},
    {obj::oFlare, 0},
    {obj::oLava, 0},
    {obj::oLamp, 0},
    {obj::oLampItem, 0},
    {obj::oFlareCrate, 0},
    {obj::oTikiTorch, 0},
    {obj::oArrowTrapLeftLit, 48},
    {obj::oArrowTrapRightLit, 48},
    {obj::oSpearTrapLit, 48},
    {obj::oSmashTrapLit, 48},
    {obj::oShotgunBlastLeft, 0},
    {obj::oShotgunBlastRight, 0},
};

VMValue* PlayerLights(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                      VMValue**) {
    if (gm::Get(self, "dead").Truth() || Real_CompiledLt(gm::GetReal(self, "active"), 1)) {
        gm::Increase(self, "distToNearestLightSource", 4);
        return result;
    }
    const gm::Value x = gm::Get(self, "x"), y = gm::Get(self, "y");
    // The nearest instance's gap, or none when the object has no instance.
    auto measure = [&](int object, gm::Value* nearest) {
        if (!gm::Call(self, other, "instance_exists", {object}).Truth()) return false;
        *nearest = gm::Call(self, other, "instance_nearest", {x, y, object});
        return true;
    };
    double dist = kAlot;
    gm::Value n;
    // An explosion shines brighter over its first three frames, then fades by 16 a frame.
    if (measure(obj::oExplosion, &n)) {
        const double d = gm::Call(self, other, "distance_to_object", {n}).Real();
        const double i = gm::GetOn(n.Int(), "image_index").Real();
        const double e = Real_CompiledLe(i, 3) ? d - 16 * i : d + 16 * (i - 3);
        if (Real_CompiledLt(e, dist)) dist = e;
    }
    for (const SLight& light : kLights)
        if (measure(light.object, &n)) {
            const double d = gm::Call(self, other, "distance_to_object", {n}).Real();
            dist = gm::Call(self, other, "min", {dist, d + light.farther}).Real();
        }
    gm::Set(self, "distToNearestLightSource", dist);
    return result;
}

}  // namespace

void Player_RegisterLights(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrPlayerLights", PlayerLights);
}
