// oSpiderHang and oGiantSpiderHang: spiders waiting on the ceiling that drop as free spiders,
// keeping their hit points, once their block is gone or a player passes below (the giant one
// also once it is hurt).
#include <cmath>

#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;

// Upper limit on the gap between the boxes of player and spider, so a player far down the shaft
// does not bring the spider down.
constexpr double kDropReach = 90;
// Serves both as the starting hit points and as the mark below which the giant one counts as hurt,
// so the two change together.
constexpr double kGiantHp = 10;

// How the two hanging kinds differ.
struct SHanging {
    // The margin handed to Seen; the spider does nothing outside it.
    double margin;
    // Offset from the origin to a point inside the body; a solid at that point kills the spider.
    double crushDx, crushDy;
    double columnDx, column;  // the player column: |player x - (x + columnDx)| below column
    int drops;                // the free spider it becomes
};
// With x at 100, the small spider watches for a player between 100 and 116, the giant one between
// 104 and 128, both ends excluded.
constexpr SHanging kSmall{20, 8, 4, 8, 8, res::object::oSpider};
constexpr SHanging kGiant{32, 16, 8, 16, 12, res::object::oGiantSpider};

void HangingCreate(CObjectInstance* self, CObjectInstance* other, double hp,
                   std::initializer_list<gm::Value> box) {
    Begin(self, other, box);
    SetAll(self, {{"IDLE", 0},
                  {"BOUNCE", 1},
                  {"RECOVER", 2},
                  {"WALK", 3},
                  {"status", 0},
                  {"xVel", 0},
                  {"yVel", 0},
                  {"yDelta", -0.4},
                  {"image_speed", 0.4},
                  {"hp", hp},
                  {"invincible", 0},
                  {"bounceCounter", 0},
                  {"shakeCounter", 0}});
}

void SpiderHangCreate(CObjectInstance* self, CObjectInstance* other) {
    HangingCreate(self, other, 1, {4, 0, 12, 12});
}

// The giant one hangs between two webs.
void GiantSpiderHangCreate(CObjectInstance* self, CObjectInstance* other) {
    HangingCreate(self, other, kGiantHp, {0, 0, 32, 16});
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // The webs' ids are not kept, and Drop does nothing to them.
    Make(self, other, x, y + 16, res::object::oWeb);
    Make(self, other, x + 16, y + 16, res::object::oWeb);
}

bool PlayerBelow(CObjectInstance* self, CObjectInstance* other, const SHanging& kind) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    bool below = false;
    gm::With(res::object::oPlayer, self, other, [&](CObjectInstance* p, CObjectInstance*) {
        // y grows downward, so a greater y is a lower player. One player who passes all three
        // tests is enough.
        if (Real_CompiledGt(gm::GetReal(p, "y"), y) &&
            Real_CompiledLt(std::fabs(gm::GetReal(p, "x") - (x + kind.columnDx)), kind.column) &&
            Real_CompiledLt(gm::Call(p, self, "distance_to_object", {gm::Id(self)}).Real(),
                            kDropReach))
            below = true;
    });
    return below;
}

void Drop(CObjectInstance* self, CObjectInstance* other, const SHanging& kind, bool hurt) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // Looks for the block one tile, 16 pixels, above the origin; with it gone there is nothing to
    // hang from.
    bool drops = hurt || !SolidAt(self, other, x, y - 16);
    if (PlayerBelow(self, other, kind)) drops = true;
    if (!drops) return;
    const gm::Value spider = Make(self, other, x, y, kind.drops);
    gm::Set(self, "spider", spider);
    // Has to follow Make, since the new spider's create event fills in its own hit points: a giant
    // one hurt down to 7 would otherwise drop with 10.
    gm::SetOn(spider.Int(), "hp", gm::Get(self, "hp"));
    // Comes last, after the position and hit points have been passed on.
    Destroy(self, other);
}

// Returns false when it has died: the step ends there.
bool Survives(CObjectInstance* self, CObjectInstance* other, const SHanging& kind) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // Being crushed is turned into having no hit points, so both kinds of death leave through the
    // same test.
    if (SolidAt(self, other, x + kind.crushDx, y + kind.crushDy)) gm::Set(self, "hp", 0);
    return !Below(self, "hp", 1);
}

void SpiderHangStep(CObjectInstance* self, CObjectInstance* other) {
    if (!Seen(self, other, kSmall.margin)) return;
    // Death is settled before Drop, so a spider that has just been killed does not also fall as a
    // live one.
    if (!Survives(self, other, kSmall)) {
        const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
        Bleed(self, other, x + 8, y + 8, 3);
        // Counted whatever `countsAsKill` says.
        BookKill(self, other, kSpiderKill, "spiders");
        Destroy(self, other);
        return;
    }
    // Never dropped for being hurt: with a single hit point, any whole point of damage has already
    // killed it above.
    Drop(self, other, kSmall, false);
}

void GiantSpiderHangStep(CObjectInstance* self, CObjectInstance* other) {
    if (!Seen(self, other, kGiant.margin)) return;
    if (!Survives(self, other, kGiant)) {
        // Ends the step, so remains and a dropped spider cannot both come from one death.
        GiantSpiderRemains(self, other);
        return;
    }
    // Any loss counts: at 9 hit points it drops in its next active step, even with its block in
    // place and nobody below.
    Drop(self, other, kGiant, Below(self, "hp", kGiantHp));
}

}  // namespace

void Creatures_RegisterHangingSpiders(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oSpiderHang_Create_0", SpiderHangCreate);
    table.AddEvent("qvs_Object_oSpiderHang_Step_0", SpiderHangStep);
    table.AddEvent("qvs_Object_oGiantSpiderHang_Create_0", GiantSpiderHangCreate);
    table.AddEvent("qvs_Object_oGiantSpiderHang_Step_0", GiantSpiderHangStep);
}
