// Reading the room's instances onto the walk grid by their boxes, and the player's body.
#include "tests/game/autoplay/level_view.h"

#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/autoplay/hazards.h"

namespace autoplay {

walk::Grid ReadLevel(CObjectInstance* self, int columns, int rows) {
    using namespace res::object;
    walk::Grid grid(columns, rows);
    grid.area = int(gm::GlobalReal("levelType"));
    const auto mark = [&](int object, auto flagOf) {
        gm::With(object, self, self, [&](CObjectInstance* i, CObjectInstance*) {
            double left = gm::GetReal(i, "bbox_left"), top = gm::GetReal(i, "bbox_top");
            double right = gm::GetReal(i, "bbox_right"), bottom = gm::GetReal(i, "bbox_bottom");
            if (right - left < 3 || bottom - top < 3) {  // no mask: its own tile
                left = gm::GetReal(i, "x");
                top = gm::GetReal(i, "y");
                right = left + 15;
                bottom = top + 15;
            }
            grid.Mark(left, top, right, bottom, flagOf(i));
        });
    };
    mark(oSolid, [](CObjectInstance* i) -> uint8_t {
        const int object = int(gm::GetReal(i, "object_index"));
        if (object == oSmashTrap || object == oSmashTrapLit || object == oThwompTrap) return 0;
        return object == oPushBlock ? walk::kPush : object == oTree ? walk::kTree : walk::kSolid;
    });
    mark(oPlatform, [](CObjectInstance*) -> uint8_t { return walk::kPlatform; });
    mark(oLadder, [](CObjectInstance*) -> uint8_t { return walk::kClimb; });
    mark(oLadderTop, [](CObjectInstance*) -> uint8_t { return walk::kClimb; });
    mark(oWater, [](CObjectInstance* i) -> uint8_t {
        const bool lava =
            int(gm::GetReal(i, "object_index")) == oLava || gm::Get(i, "type").Is("Lava");
        return lava ? walk::kLava : walk::kWater;
    });
    mark(oSpikes, [](CObjectInstance*) -> uint8_t { return kSpikes; });
    // A spring pad flings a body on the ground crossing its middle far up, to land who knows
    // where: its tile is kept clear as if it were lava. A body in the air passes over it, as over
    // spikes, whose mark it takes too (no lava has it).
    gm::With(oSpringTrap, self, self, [&](CObjectInstance* i, CObjectInstance*) {
        const int c = int(gm::GetReal(i, "x") + 8) / 16, r = int(gm::GetReal(i, "y") + 8) / 16;
        grid.Set(c, r, uint8_t(grid.At(c, r) | walk::kLava | kSpikes));
    });
    MarkHazards(grid, ReadHazards(self));
    return grid;
}

Body BodyOf(CObjectInstance* p) {
    Body b;
    if (!p) return b;
    b.present = true;
    b.dead = gm::GetReal(p, "dead") > 0.5;
    b.x = gm::GetReal(p, "x");
    b.y = gm::GetReal(p, "y");
    b.xVel = gm::GetReal(p, "xVel");
    b.yVel = gm::GetReal(p, "yVel");
    b.state = int(gm::GetReal(p, "state"));
    const gm::Value index = gm::Get(p, "index");
    b.life = int(gm::Script(p, p, res::script::scrPlayerLife, {index}).Real());
    b.bombs = int(gm::Script(p, p, res::script::scrPlayerBombs, {index}).Real());
    b.ropes = int(gm::Script(p, p, res::script::scrPlayerRopes, {index}).Real());
    b.swimming = gm::GetReal(p, "swimming") > 0.5;
    b.stunned = gm::GetReal(p, "stunned") > 0.5;
    b.onIce = gm::GetReal(p, "colIceBot") > 0.5;  // the ice block under its feet, or none (-4)
    const double facing = gm::GetReal(p, "facing");
    b.facing = facing == gm::GetReal(p, "LEFT") ? -1 : facing == gm::GetReal(p, "RIGHT") ? 1 : 0;
    return b;
}

}  // namespace autoplay
